// The unit's port goes away while the program runs and comes back under the
// same name (the simulated unit killed and started again on its link, as an
// adapter pulled out and plugged back): the main window's status bar names
// the port's reason while it is away, and the online window and Read carry
// on by themselves once it is back, without the port being chosen again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "files/day_file_log.h"
#include "integration/support/sim_process.h"
#include "online/online_windows.h"
#include "serial/posix_serial_port.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

TEST(PortReturn, WindowsCarryOnOnceTheUnitIsBackOnItsLink)
{
    EditorFixture f{std::string(), std::make_unique<PosixSerialPort>()};
    const std::string link = f.folder_.file("ttyQTR");
    const std::vector<std::string> sim_options{"--link", link, "--firmware", "635", "--sensor-type", "0"};
    auto sim = std::make_unique<SimProcess>(sim_options);
    ASSERT_TRUE(sim->ok());
    f.window().fill_ports({QString::fromStdString(link)}, QString::fromStdString(link));
    f.window().set_com();
    QLabel* reason = f.ui().label("stb_stat_3");
    QPushButton* read = f.ui().button("cmd_read");
    read->click();
    ASSERT_TRUE(f.user.errors().empty());
    EXPECT_EQ(reason->text(), "");

    LocalLogClock clock;
    DayFileLog day_files;
    DataLogger logger{clock, day_files};
    gui::QtrOnline3 online{f.session(), logger, &f.window()};
    OnlineTickSettings settings;
    settings.decimal_separator = '.';
    online.prepare({"[t/h]", "t", "m3", false}, settings);
    online.show();
    QApplication::processEvents();
    QLabel* state = online.controls().label("stb_status");
    online.tick();
    EXPECT_EQ(state->text(), "Schnittstellenstatus: Verbunden");

    kill_leaving_dangling_link(sim, link);
    online.tick();
    EXPECT_EQ(state->text(), "Schnittstellenstatus: Keine Verbindung!");
    EXPECT_EQ(reason->text(), "Schnittstelle nicht gefunden.") << "the status bar says the port has gone";
    EXPECT_EQ(f.ui().widget("cmb_com")->toolTip(), reason->text());
    online.tick();
    EXPECT_EQ(reason->text(), "Schnittstelle nicht gefunden.");

    sim = std::make_unique<SimProcess>(sim_options);
    ASSERT_TRUE(sim->ok());
    online.tick();
    EXPECT_EQ(state->text(), "Schnittstellenstatus: Verbunden") << "the poll opened the port again";
    EXPECT_EQ(reason->text(), "");
    online.close();
    QApplication::processEvents();

    // The unit goes once more; Read says so, and works once it is back.
    kill_leaving_dangling_link(sim, link);
    f.user.shown.clear();
    EXPECT_TRUE(read->isEnabled()) << "Read stays at hand to try again";
    read->click();
    EXPECT_EQ(f.user.errors().size(), 1u);
    EXPECT_EQ(reason->text(), "Schnittstelle nicht gefunden.");
    sim = std::make_unique<SimProcess>(sim_options);
    ASSERT_TRUE(sim->ok());
    f.user.shown.clear();
    read->click();
    EXPECT_TRUE(f.user.errors().empty());
    EXPECT_EQ(f.user.infos(), std::vector<std::string>{"Parameter eingelesen."});
    EXPECT_EQ(reason->text(), "");
    EXPECT_EQ(f.ui().combo("cmb_com")->currentText().toStdString(), link);
}

}  // namespace
}  // namespace gnx::test
