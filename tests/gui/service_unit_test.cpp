// The service tab's buttons against the simulated unit: Refresh, Sensor
// Dump and the speed sensor's set-address buttons, with the requests the
// unit saw from its trace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "unit/unit_commands.h"
#include "integration/support/sim_process.h"
#include "integration/support/sim_trace.h"
#include "serial/posix_serial_port.h"
#include "support/editor_fixture.h"
#include "support/layout_checks.h"

namespace gnx::test {
namespace {

// Gives an empty string when the file cannot be opened, so a trace not yet written reads as no
// requests. Binary mode keeps the CR LF pairs that the dump test splits on.
std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ties a simulated unit to an editor connected to it over a real serial device. Check ok() before
// using anything else: if the simulator does not start, f stays null.
class ServiceWithUnit {
public:
    explicit ServiceWithUnit(std::vector<std::string> options)
    {
        // The folder and trace members are already set here, as their initialisers run before the
        // constructor's body.
        options.insert(options.end(), {"--trace", trace});
        sim = std::make_unique<SimProcess>(options);
        if (!sim->ok()) return;
        f = std::make_unique<EditorFixture>(std::string(), std::make_unique<PosixSerialPort>());
        // The device's path comes from the running simulator, so the editor can be connected only
        // after it has started.
        const QString device = QString::fromStdString(sim->device_path());
        f->window().fill_ports({device}, device);
        f->window().set_com();
    }
    bool ok() const { return f && f->session().PortOpen; }
    const gui::Controls& ui() { return f->ui(); }
    // The requests the unit has seen since the last call.
    std::vector<TracedRequest> requests()
    {
        // The whole trace is parsed again on each call and the part already returned is skipped:
        // with seen at 3 and five requests in the file, the last two come back.
        std::vector<TracedRequest> all = parse_trace(file_text(trace));
        // The min keeps the start within the list if the trace should ever hold fewer requests
        // than before.
        std::vector<TracedRequest> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    // Uses up requests just as requests() does, so what one of them has returned the other will
    // not return again.
    std::vector<std::string> heads()
    {
        std::vector<std::string> h;
        for (const TracedRequest& r : requests()) h.push_back(r.head());
        return h;
    }

    // Members are destroyed in reverse order, so the editor goes first, then the simulator, and
    // the folder holding the trace last. Keep this order when adding members.
    TempFolder folder;
    std::string trace = folder.file("trace.txt");
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<EditorFixture> f;
    std::size_t seen = 0;
};

// Sensor 2 reports "DISC" and is in use; sensors 1 and 3 not both.
const std::vector<std::string> speed_unit = {"--sensor-type", "3", "--firmware", "635", "--set", "1066=2",
                                             "--set", "1067=1", "--set", "1068=1", "--set", "3005=3"};

TEST(ServiceRefresh, SpeedUnitShowsItsSensorAndTheUsableAddressButtons)
{
    ServiceWithUnit u(speed_unit);
    ASSERT_TRUE(u.ok());
    u.ui().button("cmd_srv_refresh")->click();
    EXPECT_TRUE(u.f->user.shown.empty()) << "a refresh says nothing when it works";
    const std::vector<std::string> heads = u.heads();
    // Guards the end() - 3 below, which would be invalid on a shorter list.
    ASSERT_GE(heads.size(), 3u);
    // The first two reads join up: 1000 + 125 is 1125, and 34 more words reach 1158. The speed
    // sensor's block at 600 follows as the last read.
    EXPECT_EQ(std::vector<std::string>(heads.end() - 3, heads.end()),
              (std::vector<std::string>{"read 1000 125", "read 1125 34", "read 600 59"}));
    EXPECT_TRUE(u.ui().shown("tab_sens_stat_speed"));
    EXPECT_EQ(u.ui().text("pnl_s4_fw"), "40");
    EXPECT_EQ(u.ui().text("txt_s4_nr"), "250001");
    // All three buttons appear together, but each is enabled by its own sensor's state.
    for (const char* b : {"cmd_set_addr_1", "cmd_set_addr_2", "cmd_set_addr_3"}) EXPECT_TRUE(u.ui().shown(b)) << b;
    EXPECT_FALSE(u.ui().widget("cmd_set_addr_1")->isEnabled()) << "not disconnected";
    EXPECT_TRUE(u.ui().widget("cmd_set_addr_2")->isEnabled());
    EXPECT_FALSE(u.ui().widget("cmd_set_addr_3")->isEnabled()) << "not in use";

    // The page stays when the user goes to another page and back.
    u.f->window().findChild<QTabWidget*>("pagecontrol1")->setCurrentIndex(0);
    EXPECT_TRUE(u.ui().shown("tab_sens_stat_speed"));
}

TEST(ServiceRefresh, SpeedBlockThatDoesNotAnswerOnlyHidesItsPage)
{
    // A copy, because speed_unit is shared by the other tests.
    std::vector<std::string> options = speed_unit;
    options.insert(options.end(), {"--fault", "exception at 600"});
    ServiceWithUnit u(options);
    ASSERT_TRUE(u.ok());
    // Button1 starts the same refresh as cmd_srv_refresh, so this test covers the second button as
    // well.
    u.ui().button("Button1")->click();
    EXPECT_TRUE(u.f->user.shown.empty());
    EXPECT_FALSE(u.ui().shown("tab_sens_stat_speed"));
    EXPECT_EQ(u.ui().text("txt_s1_nr"), "240101") << "the rest of the unit answered";
    // The block was asked for, and nothing else was sent after it failed.
    EXPECT_EQ(u.heads().back(), "read 600 59");
}

// The service pages after a refresh of a speed unit, as the engineer sees
// them: captions whole, nothing overlapping. With GNX_SERVICE_SHOTS set the
// pictures are kept there (NAME.png) to be looked at.
TEST(ServiceRefresh, PagesAfterARefreshAreWholeAndApart)
{
    ServiceWithUnit u(speed_unit);
    ASSERT_TRUE(u.ok());
    gui::MainWindow& w = u.f->window();
    // A fixed size makes the layout check independent of the screen the test runs on.
    w.resize(1366, 768);
    w.show();
    auto* pages = w.findChild<QTabWidget*>("pagecontrol1");
    pages->setCurrentWidget(u.ui().widget("tab_service"));
    u.ui().button("cmd_srv_refresh")->click();
    auto* service = w.findChild<QTabWidget*>("pg_service");
    for (const char* page : {"tab_sens_stat_std", "tab_sens_stat_speed"}) {
        service->setCurrentWidget(u.ui().widget(page));
        // Lets the newly chosen page be laid out before it is pictured and measured.
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("GNX_SERVICE_SHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(w.grab().save(dir + "/" + page + ".png"));
        }
        expect_whole_and_apart(u.ui().widget(page), 10);
    }
    w.hide();
}

TEST(SetAddress, Address2GoesBehindTheGuardWordsAndTheSensorTakesIt)
{
    ServiceWithUnit u(speed_unit);
    ASSERT_TRUE(u.ok());
    u.ui().button("cmd_srv_refresh")->click();
    // A click on a disabled button does nothing, so this must hold for the rest to mean anything.
    ASSERT_TRUE(u.ui().widget("cmd_set_addr_2")->isEnabled());
    // Drops the refresh's requests, so that the next call returns just what the click sent.
    u.requests();
    u.ui().button("cmd_set_addr_2")->click();
    const std::vector<TracedRequest> sent = u.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].head(), "write 631 3");
    // One write fills 631 to 633: the two guard words, then 522 for address 2.
    EXPECT_EQ(sent[0].values, (std::vector<std::uint16_t>{unit_command::address_guard_first,
                                                          unit_command::address_guard_second, 522}));
    EXPECT_TRUE(u.f->user.shown.empty()) << "no message on success";
    std::int32_t address = 0;
    // Asks the unit itself, so the new address is known to have been taken and not just sent.
    ASSERT_EQ(u.f->session().master().read_registers(601, 1, &address), LinkResult::link_ok);
    EXPECT_EQ(address, 2);
}

TEST(SensorDump, UnitAnsweringBelow400GivesFortyLinesOfValuesAndFortyOfDashes)
{
    ServiceWithUnit u({"--fault", "answer-below=400"});
    ASSERT_TRUE(u.ok());
    const QString before = QDir::currentPath();
    // The dump goes to the current folder, which belongs to the whole process. It is put back
    // right after the click, before any check that could leave the test early.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(u.folder.file(""))));
    QProgressBar* bar = u.ui().bar("pgb_main");
    // The highest value is kept as the bar moves, since its value after the dump need not be the
    // last step reached.
    int highest = -1;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { highest = std::max(highest, v); });
    u.ui().button("cmd_sensor_dump")->click();
    const std::string text = file_text(u.folder.file("sensor_dump.txt"));
    QDir::setCurrent(before);

    EXPECT_EQ(highest, 16);
    EXPECT_EQ(bar->maximum(), 16);
    EXPECT_FALSE(u.ui().shown("pgb_main"));
    EXPECT_TRUE(u.f->user.shown.empty());
    std::vector<std::string> lines;
    // Counts only text closed by CR LF, so a last line without its ending would be missing from
    // the total.
    for (std::size_t from = 0, at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    // Two heading lines and 80 rows of ten registers, from 0 to 790.
    ASSERT_EQ(lines.size(), 82u);
    EXPECT_EQ(lines[0], "Sensor Dump");
    int values = 0, dashes = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, lines[i].find(';')), std::to_string(10 * (i - 2)));
        if (lines[i].find("----") != std::string::npos) ++dashes; else ++values;
    }
    EXPECT_EQ(values, 40);
    EXPECT_EQ(dashes, 40);
    // The 80 rows came from 16 requests, five rows a block, and the blocks that failed were not
    // asked for again.
    EXPECT_EQ(u.heads().size(), 16u) << "one attempt a block";
}

TEST(SensorDump, FileThatCannotBeWrittenSaysWhy)
{
    ServiceWithUnit u({});
    ASSERT_TRUE(u.ok());
    const std::string folder = u.folder.file("locked");
    std::filesystem::create_directory(folder);
    // A folder of that name cannot be opened for writing by any user, whereas a write-protected
    // folder would not stop root.
    std::filesystem::create_directory(folder + "/sensor_dump.txt");  // a folder where the file should go
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder)));
    u.ui().button("cmd_sensor_dump")->click();
    QDir::setCurrent(before);
    ASSERT_EQ(u.f->user.errors().size(), 1u);
    EXPECT_NE(u.f->user.errors()[0].find("sensor_dump.txt"), std::string::npos);
    // The progress bar is hidden after a failure too, not just after a finished dump.
    EXPECT_FALSE(u.ui().shown("pgb_main"));
}

}  // namespace
}  // namespace gnx::test
