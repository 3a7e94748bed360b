// Ended from outside (SIGTERM from a desktop logging out or kill, SIGINT
// from Ctrl+C, SIGHUP from a closed terminal): the program closes as its
// window's close button closes it, not where it stands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <filesystem>

#include "files/day_file_log.h"
#include "integration/support/sim_process.h"
#include "online/online_windows.h"
#include "serial/posix_exclusive_open.h"
#include "serial/posix_serial_port.h"
#include "support/calibration_fixture.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// Waits (bounded) until path exists.
bool appears(const QString& path)
{
    for (int i = 0; i < 3000 && !QFileInfo::exists(path); ++i) QThread::msleep(10);
    return QFileInfo::exists(path);
}

// The program itself on the simulated unit, ended by each signal: a normal
// exit, the settings written where it started, the port given back.
TEST(EndedFromOutside, EachStopSignalEndsTheProgramAsClosingItsWindowDoes)
{
    TempFolder folder;
    const std::string link = folder.file("ttyQTR");
    SimProcess sim({"--link", link});
    ASSERT_TRUE(sim.ok());
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const QString run = QString::fromStdString(folder.file("run" + std::to_string(signal)));
        QDir().mkpath(run);
        QProcess program;
        program.setWorkingDirectory(run);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(QString::fromStdString(bin_path("granexcfg")),
                      {"--port", QString::fromStdString(link), "--dump-form", run + "/form.json"});
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(appears(run + "/form.json")) << "the window was shown";
        ASSERT_EQ(open_exclusive(link).error, OpenError::busy) << "the program holds the port";

        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(QFileInfo::exists(run + "/GNX_CONFIG.CFG")) << "settings written as at a close";
        const ExclusiveOpen again = open_exclusive(link);
        EXPECT_GE(again.fd, 0) << "the port is free";
        close_exclusive(again.fd);
    }
}

// With the output trim running, the unit leaves output-calibration mode
// before the port closes; unsaved edits are not asked about, nobody may be
// there to answer.
TEST(EndedFromOutside, TrimRunningIsEndedAndTheModeSwitchedOff)
{
    CalibrationFixture c({"--sensor-type", "0", "--firmware", "635"});
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    c.f->type_and_leave("txt_mes_end", "123");
    c.f->user.shown.clear();
    ASSERT_TRUE(c.click_with_dialog("cmd_calib_4ma_1", *c.out, [&] {
        EXPECT_TRUE(c.f->session().output_mode_on);
        c.requests();
        c.f->window().end_from_outside();
        EXPECT_FALSE(c.out->isVisible());
    }));
    QApplication::processEvents();
    EXPECT_FALSE(c.f->window().isVisible());
    EXPECT_EQ(c.requests(), std::vector<std::string>{"write 1035 1 = 0"});
    EXPECT_FALSE(c.f->session().output_mode_on);
    EXPECT_FALSE(c.f->session().port().is_open());
    EXPECT_TRUE(std::filesystem::exists(c.f->settings_path()));
    EXPECT_TRUE(c.f->user.shown.empty());
}

// Ended while the question about unsaved edits is open: the question goes
// unanswered and the window closes all the same.
TEST(EndedFromOutside, WhileTheCloseQuestionIsOpen)
{
    EditorFixture f;
    f.type_and_leave("txt_mes_end", "123");
    f.user.on_confirm = [&] { f.window().end_from_outside(); };
    EXPECT_FALSE(f.window().close());
    QApplication::processEvents();
    EXPECT_EQ(f.user.questions().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(f.settings_path())) << "closed after all";
}

// With the online window logging, the logger is switched off without its
// question and the window closes with the program.
TEST(EndedFromOutside, OnlineWindowLoggingIsClosedWithoutAQuestion)
{
    SimProcess sim({"--firmware", "635", "--sensor-type", "0"});
    ASSERT_TRUE(sim.ok());
    EditorFixture f{std::string(), std::make_unique<PosixSerialPort>()};
    const QString device = QString::fromStdString(sim.device_path());
    f.window().fill_ports({device}, device);
    f.window().set_com();
    LocalLogClock clock;
    DayFileLog day_files;
    DataLogger logger{clock, day_files};
    gui::QtrOnline3 multi{f.session(), logger, &f.window()};
    gui::BrontisOnline density{f.session(), logger, &f.window()};
    f.window().set_online_windows(&multi, &density);
    f.ed().settings.LogFileName = f.folder_.file("log.csv");

    bool was_logging = false;
    QTimer::singleShot(200, [&] {
        multi.controls().check("chk_datalogger")->click();
        was_logging = logger.switched_on();
        f.window().end_from_outside();
    });
    f.ui().button("cmd_online")->click();
    QApplication::processEvents();
    EXPECT_TRUE(was_logging);
    EXPECT_FALSE(logger.switched_on());
    EXPECT_FALSE(multi.isVisible());
    EXPECT_FALSE(f.window().isVisible());
    EXPECT_FALSE(f.session().port().is_open());
    EXPECT_TRUE(f.user.questions().empty());
}

}  // namespace
}  // namespace gnx::test
