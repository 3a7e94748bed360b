// The communication log against the simulated unit: opened by its entry, it
// shows the frames of a Read as they pass; Pause holds the list, Clear
// empties it, "Save as text" writes the lines; closed, the link records
// nothing and nothing is kept. A scripted unit behind a fake port fills it
// past its 10000 frames. With GNX_TRAFFIC_SHOTS set, the window after a Read
// is kept there in each language (TTraffic_Log_LANG.png) to be looked at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "common/form_dumper.h"
#include "link/traffic_window.h"
#include <QRegularExpression>
#include "integration/support/sim_process.h"
#include "serial/posix_serial_port.h"
#include "support/editor_fixture.h"
#include "support/fake_serial_port.h"
#include "support/fake_unit.h"
#include "support/layout_checks.h"

namespace gnx::test {
namespace {

// Reads through the table's model, so a test compares the text the view shows. Rows count from 0;
// column 0 holds the time, 1 the direction, 2 the bytes and 3 the meaning.
QString cell(gui::TrafficWindow& log, int row, int column)
{
    auto* table = log.findChild<QTableView*>("tbl_traffic");
    return table->model()->index(row, column).data().toString();
}

class TrafficLog : public ::testing::Test {
protected:
    // Puts the simulated unit's device into the port box and opens it through the window, as a
    // user would. A failed ASSERT here keeps the test body from running, so the tests may rely on
    // an open port and a set log pointer.
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        f = std::make_unique<EditorFixture>(std::string(), std::make_unique<PosixSerialPort>());
        const QString device = QString::fromStdString(sim.device_path());
        f->window().fill_ports({device}, device);
        f->window().set_com();
        ASSERT_TRUE(f->session().PortOpen);
        log = f->window().traffic_log();
    }

    // Opens the log through its menu entry, not by calling the window, so the entry and its
    // shortcut are checked on the way. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void open_by_entry()
    {
        auto* entry = f->window().findChild<QAction*>("men_traffic_log");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->shortcut(), QKeySequence("Ctrl+L"));
        entry->trigger();
        ASSERT_TRUE(log->isVisible());
    }

    // One request and its reply, so two more frames. The read goes straight to the link without
    // the Read button, and refresh() brings the frames into the list without waiting for the event
    // loop.
    void one_read()
    {
        std::int32_t value = 0;
        ASSERT_EQ(f->session().master().read_registers(2016, 1, &value), LinkResult::link_ok);
        log->refresh();
    }

    // Declared before f, so it is destroyed after it: the editor and its port are gone before the
    // simulated unit ends.
    SimProcess sim{{"--firmware", "635", "--sensor-type", "0"}};
    std::unique_ptr<EditorFixture> f;
    gui::TrafficWindow* log = nullptr;
};

TEST_F(TrafficLog, ShowsTheFramesOfAReadLive)
{
    EXPECT_EQ(f->session().master().traffic(), nullptr) << "nothing recorded before it opens";
    open_by_entry();
    EXPECT_EQ(log->objectName(), "TTraffic_Log");
    EXPECT_EQ(log->windowTitle(), "Kommunikationsprotokoll");
    f->ui().button("cmd_read")->click();
    log->refresh();
    // Eight rows are four requests with their replies.
    ASSERT_GE(log->shown_rows(), 8) << "identification, parameters and calibration in several requests";
    EXPECT_EQ(log->shown_rows() % 2, 0) << "a reply to every request";
    EXPECT_EQ(cell(*log, 0, 1), "->");
    // The Modbus request byte by byte: unit 01, function 03 (read holding registers), start 03 E8
    // = 1000, count 00 7D = 125. Only the start is compared because the checksum follows.
    EXPECT_TRUE(cell(*log, 0, 2).startsWith("01 03 03 E8 00 7D")) << cell(*log, 0, 2).toStdString();
    EXPECT_EQ(cell(*log, 0, 3), "Lesen 1000 family_code, Anzahl 125");
    EXPECT_EQ(cell(*log, 1, 1), "<-");
    // A reply repeats the meaning of its request and adds the values read; 635 is the firmware the
    // simulator was started with.
    EXPECT_TRUE(cell(*log, 1, 3).startsWith("Lesen 1000 family_code, Anzahl 125: 555 635 ")) << cell(*log, 1, 3).toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^\d\d:\d\d:\d\d\.\d{3}$)").match(cell(*log, 1, 0)).hasMatch());
    EXPECT_EQ(log->lines().size(), log->shown_rows());
    EXPECT_EQ(log->findChild<QLabel*>("lbl_traffic_state")->text(), QString("%1 Telegramme").arg(log->shown_rows()));

    // The language switch takes the captions and the meanings along.
    f->window().set_language(1);
    EXPECT_EQ(log->windowTitle(), "Communication log");
    EXPECT_EQ(log->findChild<QPushButton*>("cmd_traffic_save")->text(), "Save as text");
    // No refresh() since the switch: rows already listed must change their language too, not only
    // new ones.
    EXPECT_EQ(cell(*log, 0, 3), "read 1000 family_code, count 125");
    auto* table = log->findChild<QTableView*>("tbl_traffic");
    EXPECT_EQ(table->model()->headerData(3, Qt::Horizontal).toString(), "Meaning");
}

TEST_F(TrafficLog, PauseHoldsTheListAndClearEmptiesIt)
{
    open_by_entry();
    one_read();
    ASSERT_EQ(log->shown_rows(), 2);
    auto* pause = log->findChild<QPushButton*>("cmd_traffic_pause");
    pause->click();
    EXPECT_EQ(pause->text(), "Fortsetzen");
    // one_read() calls refresh() itself, so the count staying at 2 shows that a refresh respects
    // the pause.
    one_read();
    one_read();
    EXPECT_EQ(log->shown_rows(), 2) << "held";
    // The two reads made while held are 4 frames. They are counted as new here, while lines()
    // already has all 2 + 4 = 6.
    EXPECT_EQ(log->findChild<QLabel*>("lbl_traffic_state")->text(), "2 Telegramme, angehalten, 4 neue");
    EXPECT_EQ(log->lines().size(), 6) << "still recorded while held";
    pause->click();
    EXPECT_EQ(pause->text(), "Anhalten");
    // Releasing the pause brings the held frames into the list by itself; no refresh() is called
    // in between.
    EXPECT_EQ(log->shown_rows(), 6);

    log->findChild<QPushButton*>("cmd_traffic_clear")->click();
    EXPECT_EQ(log->shown_rows(), 0);
    EXPECT_TRUE(log->lines().isEmpty());
    one_read();
    EXPECT_EQ(log->shown_rows(), 2);
    // Row 0 is now the request of the read made after Clear, so numbering starts over.
    EXPECT_EQ(cell(*log, 0, 3), "Lesen 2016 range_end, Anzahl 1");
}

TEST_F(TrafficLog, SaveAsTextWritesTheLinesAndNamesAFileItCannotWrite)
{
    open_by_entry();
    one_read();
    const std::string path = f->folder_.file("trace.txt");
    f->files.answers << QString::fromStdString(path);
    log->findChild<QPushButton*>("cmd_traffic_save")->click();
    EXPECT_EQ(f->files.titles.back(), "Als Text speichern");
    const std::string written = bytes_of(path);
    // The file is exactly the lines of the log, each ended by a newline, the last one included.
    EXPECT_EQ(written, (log->lines().join('\n') + '\n').toStdString());
    // 07 E0 is register 2016 and 00 01 the count of one.
    EXPECT_NE(written.find("  ->  01 03 07 E0 00 01 "), std::string::npos) << written;
    EXPECT_NE(written.find("|  Lesen 2016 range_end, Anzahl 1: "), std::string::npos) << written;
    EXPECT_TRUE(f->user.errors().empty());

    const std::string unwritable = f->folder_.file("no-such-folder/trace.txt");
    f->files.answers << QString::fromStdString(unwritable);
    // Called directly, without the button, to see the result. The folder does not exist, so the
    // write fails and the one error must name the path.
    EXPECT_FALSE(log->save_as_text());
    ASSERT_EQ(f->user.errors().size(), 1u);
    EXPECT_NE(f->user.errors()[0].find(unwritable), std::string::npos) << f->user.errors()[0];
    EXPECT_EQ(bytes_of(path), written) << "the earlier file stays";

    // An empty answer is a cancelled dialog, which returns false just as a failed write does.
    f->files.answers << QString();
    EXPECT_FALSE(log->save_as_text()) << "cancelled";
}

TEST_F(TrafficLog, TheFormDumpDescribesIt)
{
    const std::string path = f->folder_.file("form.json");
    // The dumper exists before the log opens, and opening the log is all it takes to get its dump.
    // The file takes the window's object name before the extension: form.json becomes
    // form.TTraffic_Log.json.
    gui::FormDumper dumper(QString::fromStdString(path), &f->window());
    open_by_entry();
    const std::string dump = bytes_of(f->folder_.file("form.TTraffic_Log.json"));
    for (const char* name : {"cmd_traffic_pause", "cmd_traffic_clear", "cmd_traffic_save", "lbl_traffic_state", "tbl_traffic"})
        EXPECT_NE(dump.find(std::string("\"") + name + "\""), std::string::npos) << name;
}

TEST_F(TrafficLog, ClosedItRecordsNothingAndKeepsNothing)
{
    open_by_entry();
    one_read();
    log->close();
    EXPECT_EQ(f->session().master().traffic(), nullptr);
    std::int32_t value = 0;
    // Passes while the log is closed. After reopening, neither these two frames nor the two from
    // before the close may show up.
    ASSERT_EQ(f->session().master().read_registers(2016, 1, &value), LinkResult::link_ok);
    open_by_entry();
    log->refresh();
    EXPECT_EQ(log->shown_rows(), 0);
    EXPECT_TRUE(log->lines().isEmpty());
}

TEST_F(TrafficLog, AfterAReadInEachLanguageCaptionsAreWholeAndApart)
{
    open_by_entry();
    f->ui().button("cmd_read")->click();
    const char* languages[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(languages[language]);
        f->window().set_language(language);
        log->refresh();
        // Lets the layout settle after the new captions, since the check below compares the
        // geometry of the widgets.
        QApplication::processEvents();
        expect_whole_and_apart(log, 4);
        const QString dir = qEnvironmentVariable("GNX_TRAFFIC_SHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(log->grab().save(dir + "/TTraffic_Log_" + languages[language] + ".png"));
        }
    }
}

TEST(TrafficLogFull, KeepsTheLast10000Frames)
{
    FakeClock clock;
    auto port = std::make_unique<FakeSerialPort>(clock);
    // Taken before the port is moved into the fixture. The move hands over ownership but leaves
    // the object where it is, so the reference and the unit built on it stay valid.
    FakeSerialPort& fake = *port;
    FakeUnit unit(fake);
    EditorFixture e(std::string(), std::move(port));
    e.window().fill_ports({"/dev/fake"}, "/dev/fake");
    e.window().set_com();
    gui::TrafficWindow& log = *e.window().traffic_log();
    log.open();
    std::int32_t value = 0;
    // 5003 reads make 10006 frames, 6 more than are kept. The frames of reads 0, 1 and 2 drop out,
    // and the oldest one left is the request of read 3.
    for (int k = 0; k < 5003; ++k) {
        // Each reply carries the number of its read, so the checks below can tell which frames
        // were kept.
        unit.registers[2016] = static_cast<std::uint16_t>(k);
        ASSERT_EQ(e.session().master().read_registers(2016, 1, &value), LinkResult::link_ok);
        // Puts the first 22 frames into the list before the log is full, so the last refresh must
        // also remove rows that are already shown, not just add new ones.
        if (k == 10) log.refresh();
    }
    log.refresh();
    EXPECT_EQ(log.shown_rows(), 10000);
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 10000);
    EXPECT_TRUE(lines.front().endsWith("Anzahl 1")) << "the request of read 3";
    EXPECT_TRUE(lines[1].endsWith(": 3")) << lines[1].toStdString();
    EXPECT_TRUE(lines.back().endsWith(": 5002")) << lines.back().toStdString();
    // The table must agree with lines() at both ends: row 9999 is the last reply, row 1 the reply
    // of read 3.
    EXPECT_TRUE(cell(log, 9999, 3).endsWith(": 5002"));
    EXPECT_TRUE(cell(log, 1, 3).endsWith(": 3"));
}

}  // namespace
}  // namespace gnx::test
