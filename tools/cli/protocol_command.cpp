// granexcfg-cli protocol: the configuration protocol of a file, the same
// bytes the window's Save writes beside it. The protocol is what the editor
// shows: the core's form state is started as the window starts (with the
// window's saved settings of the current folder, which are not written),
// shows the file as Load does and, with --firmware, as the firmware menu
// does; no port is opened.
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "files/atomic_file_writer.h"
#include "files/config_file.h"
#include "online/logger_record.h"
#include "files/latin1_text.h"
#include "files/output_file.h"
#include "files/sealed_file.h"
#include "files/settings_file.h"
#include "form/editor_form.h"
#include "reports/protocol.h"
#include "system_locale.h"

namespace gnx::cli {

bool load_editor_form(const Options& options, const std::string& file, const std::string& named, UserPort& user,
                      const Catalogue& texts, LoadedEditor& out)
{
    if (sealed_file_missing(file)) {
        user.show_error(std::string(texts(MsgId::MsgFileNotExists)) + " " + named);
        return false;
    }
    std::error_code error;
    const std::filesystem::path settings_path = std::filesystem::absolute(std::string(settings_file_name), error);
    const ProgramSettings settings =
        read_settings_file(settings_path.string(), user, static_cast<int>(log_rate_items().size()));
    out.language = static_cast<int>(options.language);
    out.sep = system_decimal_separator();
    out.form = start_editor_form(out.image,
                                 EditorSettings{settings.LanguageIndex, out.sep, settings.SensorType, settings.parity_index});
    DeviceImage loaded = out.image;
    if (!load_configuration_file(loaded, file, user, texts)) return false;
    out.image = loaded;
    show_loaded_configuration(out.form, out.image, out.language, out.sep);
    if (options.firmware != 0) choose_firmware(out.form, out.image, options.firmware, out.language, out.sep);
    return true;
}

std::string protocol_bytes(const LoadedEditor& editor)
{
    const std::string header = editor_titles(editor.image, editor.language).ProtocolHeader;
    return utf8_to_latin1(build_protocol(editor.form, header, system_date_text()));
}

int run_protocol(const Options& options, UserPort& user)
{
    const auto& a = options.arguments;
    if (a.empty() || a.size() > 2) return usage_error("protocol FILE.vae [OUT.csv]");
    // Paths mean the folder the tool started in.
    std::error_code error;
    const std::string file = std::filesystem::absolute(a[0], error).string();
    if (error) {
        user.show_error(system_error_text(a[0], error.value()));
        return exit_file;
    }
    const bool to_file = a.size() == 2;
    const std::string out = to_file && !a[1].empty() ? std::filesystem::absolute(a[1], error).string() : std::string();
    if (error) {
        user.show_error(system_error_text(a[1], error.value()));
        return exit_file;
    }
    // The output is looked at before anything is built: a FIFO, a folder or
    // the configuration file itself is refused with its reason.
    if (to_file) {
        if (const auto refusal = examine_output(out, file).refusal) {
            user.show_error(*refusal);
            return exit_file;
        }
    }

    const Catalogue texts(options.language);
    LoadedEditor editor;
    if (!load_editor_form(options, file, a[0], user, texts, editor)) return exit_file;

    const std::string bytes = protocol_bytes(editor);
    if (!to_file) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
            user.show_error(system_error_text("standard output", errno));
            return exit_file;
        }
        return exit_ok;
    }
    if (const auto error = write_file_atomically(out, bytes, file)) {
        user.show_error(*error);
        return exit_file;
    }
    return exit_ok;
}

}  // namespace gnx::cli
