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
#include <optional>

#include "calibration/calibration_dialogs.h"
#include "common/file_chooser.h"
#include "common/form_dump.h"
#include "common/form_dumper.h"
#include "common/qt_user_port.h"
#include "common/stop_signals.h"
#include "device/session.h"
#include "editor/actions.h"
#include "editor/main_window.h"
#include "reports/printout.h"
#include "files/data_logger.h"
#include "files/settings_file.h"
#include "online/online_windows.h"
#include "serial/port_factory.h"
#include "viewer/log_viewer.h"

using namespace gnx;
using namespace gnx::gui;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setApplicationName("Vantrel - AE Konfigurationsprogramm");
    // The installed desktop entry and icon: the desktop shows the windows
    // under the program's own entry and icon.
    QGuiApplication::setDesktopFileName("granexcfg");
    QApplication::setWindowIcon(QIcon::fromTheme("granexcfg"));

    QCommandLineParser args;
    args.addHelpOption();
    args.addPositionalArgument("file", "Configuration file (.vae) to load at start.");
    QCommandLineOption open(QStringLiteral("open"), "Configuration file (.vae) to load at start.", "file");
    QCommandLineOption dump(QStringLiteral("dump-form"), "Write a JSON description of each window's controls when it is shown, "
                                           "polled, changes page and closes (PATH, PATH with the window's name before "
                                           "the extension), and the message boxes to PATH.messages.jsonl.", "path");
    QCommandLineOption shots(QStringLiteral("screenshot-pages"), "Render every editor page the layout shows to DIR/NAME.png, then exit.",
                             "dir");
    QCommandLineOption port(QStringLiteral("port"), "Serial port to select at start instead of the saved one.", "path");
    QCommandLineOption pdf(QStringLiteral("print-pdf"), "Render the printout of the configuration to a PDF file, then exit.",
                           "path");
    QCommandLineOption view_log(QStringLiteral("view-log"), "Show the data logger's day file(s) FILE (further files follow "
                                "as arguments) in the viewer instead of the main window.", "file");
    QCommandLineOption export_png(QStringLiteral("export-png"), "With --view-log: render the plot to a PNG file, then exit.",
                                  "path");
    QCommandLineOption columns(QStringLiteral("columns"), "With --view-log: the columns to plot, by header name, "
                               "separated by commas (default: the measured value).", "names");
    QCommandLineOption language(QStringLiteral("language"), "With --view-log: the viewer's language, de, en or fr "
                                "(default: the saved one).", "code");
    args.addOptions({open, port, dump, shots, pdf, view_log, export_png, columns, language});
    args.process(app);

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
            QtUserPort quiet;
            quiet.set_unattended(true);
            const int saved = read_settings_file(std::string(settings_file_name), quiet, log_rate_count).LanguageIndex;
            run.language = static_cast<Language>(saved >= 0 && saved < 3 ? saved : 0);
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
    DataLogger logger(log_clock);  // one logger for both online windows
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
    const QString pdf_path = args.isSet(pdf) ? QFileInfo(args.value(pdf)).absoluteFilePath() : QString();
    const QString shots_dir = args.isSet(shots) ? QFileInfo(args.value(shots)).absoluteFilePath() : QString();
    const QString dump_path = args.isSet(dump) ? QFileInfo(args.value(dump)).absoluteFilePath() : QString();
    QString file = args.value(open);
    if (file.isEmpty() && !args.positionalArguments().isEmpty()) file = args.positionalArguments().first();
    if (!file.isEmpty() && !load_configuration_from(main_window.editor(), QFileInfo(file).absoluteFilePath()) &&
        (args.isSet(shots) || args.isSet(pdf))) {
        return 1;  // the pages of another configuration would mislead
    }
    if (args.isSet(pdf)) return save_printout_pdf(main_window.editor(), pdf_path) ? 0 : 1;

    // Declared after the windows: it stops watching before they go.
    std::optional<FormDumper> dumper;
    if (!dump_path.isEmpty()) {
        dumper.emplace(dump_path, &main_window);
        user.set_message_record([&dumper](const QString& text, const QString& button) {
            dumper->record_message(text, button);
        });
    }

    main_window.show();

    if (args.isSet(shots)) {
        QTimer::singleShot(0, &main_window, [&] {
            const QStringList pages = render_pages(main_window.findChild<QTabWidget*>("pagecontrol1"), shots_dir);
            std::printf("%lld pages rendered\n", static_cast<long long>(pages.size()));
            app.quit();
        });
    }
    const int result = app.exec();
    user.set_message_record({});  // the dumper goes before the user port
    return result;
}
