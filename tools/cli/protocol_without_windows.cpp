// granexcfg-cli protocol in a build without the windows (the Windows build
// of the tool): the protocol is what the main window shows, so it needs them.
#include "commands.h"

namespace gnx::cli {

int run_protocol(const Options&, UserPort& user)
{
    user.show_error("protocol: this build of granexcfg-cli has no windows to build the protocol from; "
                    "use granexcfg or the Linux build of granexcfg-cli");
    return exit_usage;
}

}  // namespace gnx::cli
