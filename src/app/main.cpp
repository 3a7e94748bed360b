// granexcfg: the configuration and commissioning program for QTR 500 units.
//
//   granexcfg [FILE.vae | --open FILE.vae] [--port PATH] [--dump-form PATH] [--screenshot-pages DIR] [--print-pdf OUT.pdf]
//   granexcfg --view-log FILE... [--export-png OUT.png] [--columns A,B] [--language de|en|fr]
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "calibration/calibration_dialogs.h"
#include "common/file_chooser.h"
#include "common/form_dump.h"
#include "common/form_dumper.h"
#include "common/qt_user_port.h"
#include "common/stop_signals.h"
#include "unit/session.h"
#include "main_window/actions.h"
#include "main_window/main_window.h"
#include "reports/printout.h"
#include "files/day_file_log.h"
#include "files/settings_file.h"
#include "texts/language.h"
#include "texts/messages.h"
#include "online/online_windows.h"
#include "serial/port_factory.h"
#include "online/log_viewer.h"

using namespace gnx;
using namespace gnx::gui;

namespace {

struct Arguments {
    QCommandLineParser parser;
    QCommandLineOption open{QStringLiteral("open"), "Configuration file (.vae) to load at start.", "file"};
    QCommandLineOption dump{QStringLiteral("dump-form"),
                            "Write a JSON description of each window's controls when it is shown, "
                            "polled, changes page and closes (PATH, PATH with the window's name before "
                            "the extension), and the message boxes to PATH.messages.jsonl.",
                            "path"};
    QCommandLineOption shots{QStringLiteral("screenshot-pages"),
                             "Render every editor page the layout shows to DIR/NAME.png, then exit.", "dir"};
    QCommandLineOption port{QStringLiteral("port"), "Serial port to select at start instead of the saved one.", "path"};
    QCommandLineOption pdf{QStringLiteral("print-pdf"),
                           "Render the printout of the configuration to a PDF file, then exit.", "path"};
    QCommandLineOption view_log{QStringLiteral("view-log"),
                                "Show the data logger's day file(s) FILE (further files follow "
                                "as arguments) in the viewer instead of the main window.",
                                "file"};
    QCommandLineOption export_png{QStringLiteral("export-png"),
                                  "With --view-log: render the plot to a PNG file, then exit.", "path"};
    QCommandLineOption columns{QStringLiteral("columns"),
                               "With --view-log: the columns to plot, by header name, "
                               "separated by commas (default: the measured value).",
                               "names"};
    QCommandLineOption language{QStringLiteral("language"),
                                "With --view-log: the viewer's language, de, en or fr "
                                "(default: the saved one).",
                                "code"};

    Arguments()
    {
        parser.addHelpOption();
        parser.addPositionalArgument("file", "Configuration file (.vae) to load at start.");
        parser.addOptions({open, port, dump, shots, pdf, view_log, export_png, columns, language});
    }
};

// Whether Qt has a screen to open: a display, or a platform named by the
// environment or by -platform on the command line (such as offscreen).
bool display_available(int argc, char** argv)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    return false;
}

// The language the program would start in: the one kept in the settings.
Language saved_language()
{
    SilentUserPort quiet;
    const int index = read_settings_file(std::string(settings_file_name), quiet, 1).LanguageIndex;
    return valid_language_index(index) ? static_cast<Language>(index) : Language::german;
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!display_available(argc, argv)) {
        // Without a screen the windows' application cannot start: --help and
        // a wrong option are answered without it, any other start says why.
        QCoreApplication before_windows(argc, argv);
        QCoreApplication::setApplicationName("Vantrel - AE Konfigurationsprogramm");
        arguments.parser.process(before_windows);
        std::fprintf(stderr, "granexcfg: %s\n", std::string(message_text(MsgId::MsgNoDisplay, saved_language())).c_str());
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setApplicationName("Vantrel - AE Konfigurationsprogramm");
    // The installed desktop entry and icon: the desktop shows the windows
    // under the program's own entry and icon.
    QGuiApplication::setDesktopFileName("granexcfg");
    QApplication::setWindowIcon(QIcon::fromTheme("granexcfg"));

    QCommandLineParser& args = arguments.parser;
    args.process(app);
    const QCommandLineOption& open = arguments.open;
    const QCommandLineOption& port = arguments.port;
    const QCommandLineOption& dump = arguments.dump;
    const QCommandLineOption& shots = arguments.shots;
    const QCommandLineOption& pdf = arguments.pdf;
    const QCommandLineOption& view_log = arguments.view_log;
    const QCommandLineOption& export_png = arguments.export_png;
    const QCommandLineOption& columns = arguments.columns;
    const QCommandLineOption& language = arguments.language;

    if (args.isSet(view_log)) {
        LogViewerRun run;
        run.files = args.values(view_log) + args.positionalArguments();
        run.png = args.value(export_png);
        if (args.isSet(columns)) run.columns = args.value(columns).split(',', Qt::SkipEmptyParts);
        const QStringList codes{"de", "en", "fr"};
        if (args.isSet(language)) {
            if (!codes.contains(args.value(language))) {
                std::fprintf(stderr, "granexcfg: --language takes de, en or fr\n");
                return 1;
            }
            run.language = static_cast<Language>(codes.indexOf(args.value(language)));
        } else {
            run.language = saved_language();
        }
        run.decimal_separator = locale_decimal_separator();
        return run_log_viewer(run);
    }

    QtUserPort user;
    // Rendering pages runs without anybody to answer a message box.
    user.set_unattended(args.isSet(shots) || args.isSet(pdf));
    Session session(make_serial_port(), user);
    QtFileChooser chooser;

    // The seven windows, in the order the program has always created them.
    MainWindowOptions options;
    options.port = args.value(port);
    options.keep_settings_file = args.isSet(shots) || args.isSet(pdf);
    options.ask_before_losing_edits = !options.keep_settings_file;
    MainWindow main_window(session, chooser, options);
    user.set_parent(&main_window);
    chooser.set_parent(&main_window);
    QObject dialogs_holder;
    dialogs_holder.setObjectName("TDP_Util");
    CalibOut calib_out(&main_window);
    LocalLogClock log_clock;
    DayFileLog day_files;
    DataLogger logger(log_clock, day_files);  // one logger for both online windows
    QtrOnline3 online3(session, logger, &main_window);
    CalibFull calib_full(session, &main_window);
    CalibLumio calib_lumio(session, &main_window);
    BrontisOnline brontis_online(session, logger, &main_window);
    main_window.set_online_windows(&online3, &brontis_online);
    main_window.set_calibration_dialogs(&calib_out, &calib_full, &calib_lumio);
    // Ended from outside, the program closes as its window does.
    StopSignals stop_signals;
    QObject::connect(&stop_signals, &StopSignals::stop_requested, &main_window, [&main_window] {
        main_window.end_from_outside();
    });

    // Paths given on the command line mean the folder the program started in,
    // whatever folder a Load makes current.
    // An empty path stays empty, and is refused as no file, not taken for
    // the folder.
    const auto absolute = [](const QString& path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); };
    const QString pdf_path = absolute(args.value(pdf));
    const QString shots_dir = absolute(args.value(shots));
    const QString dump_path = absolute(args.value(dump));
    // A dump that cannot be written at all (a FIFO, a folder, a block
    // device) ends the start with its reason.
    if (args.isSet(dump)) {
        if (const auto refusal = FormDumper::refusal(dump_path)) {
            std::fprintf(stderr, "form dump: cannot write %s\n", refusal->c_str());
            return 1;
        }
    }
    QString file = args.value(open);
    if (file.isEmpty() && !args.positionalArguments().isEmpty()) file = args.positionalArguments().first();
    if (!file.isEmpty() && !load_configuration_from(main_window.editor(), QFileInfo(file).absoluteFilePath()) &&
        (args.isSet(shots) || args.isSet(pdf))) {
        return 1;  // the pages of another configuration would mislead
    }
    if (args.isSet(pdf)) return save_printout_pdf(main_window.editor(), pdf_path) ? 0 : 1;

    // Declared after the windows: it stops watching before they go.
    std::optional<FormDumper> dumper;
    if (args.isSet(dump)) {
        dumper.emplace(dump_path, &main_window);
        user.set_message_record([&dumper](const QString& text, const QString& button) {
            dumper->record_message(text, button);
        });
    }

    main_window.show();

    if (args.isSet(shots)) {
        QTimer::singleShot(0, &main_window, [&] {
            const RenderedPages pages = render_pages(main_window.findChild<QTabWidget*>("pagecontrol1"), shots_dir);
            if (pages.error) {
                std::fprintf(stderr, "--screenshot-pages: %s\n", pages.error->c_str());
                app.exit(1);
                return;
            }
            std::printf("%lld pages rendered\n", static_cast<long long>(pages.written.size()));
            app.quit();
        });
    }
    int result = app.exec();
    user.set_message_record({});  // the dumper goes before the user port
    // A dump that could not be written (told on stderr) fails the run.
    if (result == 0 && dumper && dumper->write_failed()) result = 1;
    return result;
}
