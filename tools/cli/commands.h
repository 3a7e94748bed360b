#pragma once
// The commands of granexcfg-cli. Each returns the tool's exit status.
#include <string>

#include "cli_options.h"
#include "form/form_state.h"
#include "model/device_image.h"
#include "unit/session.h"

namespace gnx::cli {

int run_ports();
// Looks for units on the port given or on every port the probe lists.
int run_find(Session& session, const Options& options);

// Commands that talk to the unit get a session whose port is open.
int run_registers(Session& session, const Options& options);
int run_info(Session& session);
int run_read(Session& session, const Options& options);
int run_write(Session& session, const Options& options);
int run_dump(Session& session, const Options& options);
// Logs the live values like the online window's data logger until the
// record count is reached or SIGINT/SIGTERM comes.
int run_log(Session& session, const Options& options);

// compare with one file reads the unit first; with two it needs no port.
bool compare_needs_unit(const Options& options);
int run_compare(Session& session, const Options& options);
int run_defaults_text(Session& session, const Options& options);
// The configuration protocol of a file, as the window's Save writes it.
int run_protocol(const Options& options, UserPort& user);

// Scripted edits of a configuration file with the editor's checks, saved as
// Save saves it (--out: to another file), its protocol beside it.
int run_edit(const Options& options, UserPort& user);

// The editor's form of a configuration file as the window shows it after
// its start and a Load (and the firmware menu's --firmware), in the tool's
// language and the locale's decimal separator. False after the reason has
// been shown (named: the file as the user gave it).
struct LoadedEditor {
    DeviceImage image;
    FormState form;
    int language = 0;
    char sep = '.';
};
bool load_editor_form(const Options& options, const std::string& file, const std::string& named, UserPort& user,
                      const Catalogue& texts, LoadedEditor& out);
// The protocol of the editor's form with today's date, one byte per character.
std::string protocol_bytes(const LoadedEditor& editor);

}  // namespace gnx::cli
