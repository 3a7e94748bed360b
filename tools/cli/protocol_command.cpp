// granexcfg-cli protocol: the configuration protocol of a file, the same
// bytes the window's Save writes beside it. The protocol is what the editor
// shows, so the main window is built offscreen, loads the file as Load does
// and hands its controls' facts to the core's builder; no port is opened and
// no settings file is written.
#include <QApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "common/file_chooser.h"
#include "main_window/actions.h"
#include "main_window/main_window.h"
#include "serial/closed_serial_port.h"
#include "files/atomic_file_writer.h"
#include "files/latin1_text.h"
#include "files/output_file.h"
#include "files/sealed_file.h"
#include "reports/window_protocol.h"

namespace gnx::cli {
namespace {


// Nobody answers a file dialog here.
class NoFileChooser : public gui::FileChooser {
public:
    QString choose_save_path(const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString choose_open_path(const QString&, const QString&, const QString&, const QString&) override { return {}; }
};

}  // namespace

int run_protocol(const Options& options, UserPort& user)
{
    const auto& a = options.arguments;
    if (a.empty() || a.size() > 2) return usage_error("protocol FILE.vae [OUT.csv]");
    // Paths mean the folder the tool started in; loading changes the current folder.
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

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "granexcfg-cli";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    Session session(std::make_unique<ClosedSerialPort>(), user);
    session.texts.set_language(options.language);
    if (sealed_file_missing(file)) {
        user.show_error(std::string(session.texts(MsgId::MsgFileNotExists)) + " " + a[0]);
        return exit_file;
    }
    NoFileChooser chooser;
    gui::MainWindowOptions window_options;
    window_options.probe_ports = false;
    window_options.keep_settings_file = true;
    gui::MainWindow window(session, chooser, window_options);
    gui::Editor& ed = window.editor();
    ed.LanguageIndex = static_cast<int>(options.language);
    // The window starts in its own language; what the load says is said in the tool's.
    session.texts.set_language(options.language);
    if (!gui::load_configuration_from(ed, QString::fromStdString(file))) return exit_file;

    const std::string bytes = utf8_to_latin1(gui::window_protocol(ed, gui::protocol_date_text()));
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
