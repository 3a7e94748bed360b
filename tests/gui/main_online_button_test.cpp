// The Online button reads the configuration and opens the window of the
// unit's sensor type.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "files/day_file_log.h"
#include "integration/support/sim_process.h"
#include "online/online_windows.h"
#include "serial/posix_serial_port.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// The main window on the simulated unit, with both online windows behind
// its Online button.
struct WithOnlineWindows {
    // The members exist before this body runs, so the simulated unit's device path is known. The
    // port is put in the list before set_com() is called, and the windows are attached last.
    explicit WithOnlineWindows(const std::vector<std::string>& sim_options) : sim(sim_options)
    {
        const QString device = QString::fromStdString(sim.device_path());
        f.window().fill_ports({device}, device);
        f.window().set_com();
        f.window().set_online_windows(&multi, &density);
    }

    // The order of the members matters. The logger takes the clock and the day files, and both
    // windows take the session and the logger. Destruction runs backwards, so the windows go
    // before their parent and the simulated unit goes last.
    SimProcess sim;
    EditorFixture f{std::string(), std::make_unique<PosixSerialPort>()};
    LocalLogClock clock;
    DayFileLog day_files;
    DataLogger logger{clock, day_files};
    gui::QtrOnline3 multi{f.session(), logger, &f.window()};
    gui::BrontisOnline density{f.session(), logger, &f.window()};
};

struct ButtonCase {
    // Kept as text because it goes straight onto the simulator's command line; the test converts
    // it where it needs the number.
    const char* type;
    const char* opened;  // object name of the window that must open
};

class OnlineButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(OnlineButton, OpensTheWindowOfTheSensorType)
{
    const ButtonCase& c = GetParam();
    WithOnlineWindows u({"--firmware", "635", "--sensor-type", c.type});
    ASSERT_TRUE(u.sim.ok());
    EditorFixture& f = u.f;
    gui::QtrOnline3& multi = u.multi;
    gui::BrontisOnline& density = u.density;

    QString shown;
    // Set up before the click, which does not return while the opened window runs its modal loop.
    // Both windows are looked at, so a wrong one is closed too and fails by its name instead of
    // blocking the test.
    QTimer::singleShot(300, [&] {
        for (QDialog* w : {static_cast<QDialog*>(&multi), static_cast<QDialog*>(&density)}) {
            if (w->isVisible()) {
                shown = w->objectName();
                w->close();
            }
        }
    });
    f.ui().button("cmd_online")->click();
    EXPECT_EQ(shown, c.opened);
    EXPECT_TRUE(f.user.errors().empty());
    // The editor shows the configuration just read.
    EXPECT_EQ(f.image().sensor_type(), std::stoi(c.type));
    EXPECT_EQ(f.ui().combo("cmb_sens_mode")->currentIndex(), std::stoi(c.type));
    // Closing the window must also have ended its cyclic reading.
    EXPECT_FALSE(multi.timer()->isActive());
    EXPECT_FALSE(density.timer()->isActive());
}

INSTANTIATE_TEST_SUITE_P(Types, OnlineButton,
                         ::testing::Values(ButtonCase{"0", "TQTR_Online3"}, ButtonCase{"5", "TBrontis_Online"},
                                           ButtonCase{"6", "TBrontis_Online"}, ButtonCase{"12", "TQTR_Online3"}),
                         [](const auto& info) { return std::string("type") + info.param.type; });

TEST(OnlineButtonWithoutUnit, ShowsTheLinkMessageAndOpensNothing)
{
    // The simulator runs but does not answer, so ok() still holds.
    WithOnlineWindows u({"--fault", "silent"});
    ASSERT_TRUE(u.sim.ok());
    EditorFixture& f = u.f;
    gui::QtrOnline3& multi = u.multi;
    gui::BrontisOnline& density = u.density;
    // No timer closes anything here: the click has to come back by itself.
    f.ui().button("cmd_online")->click();
    EXPECT_EQ(f.user.errors(),
              std::vector<std::string>{"Verbindung zum Gerät kann nicht aufgebaut werden (Time-Out). Funktion abgebrochen."});
    EXPECT_FALSE(multi.isVisible());
    EXPECT_FALSE(density.isVisible());
}

}  // namespace
}  // namespace gnx::test
