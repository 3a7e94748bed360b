// The editor against the simulated unit: Read fills the fields, an edit and
// Write reach the unit's registers, Save and Load give the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "files/config_file.h"
#include "files/sealed_file.h"
#include "integration/support/sim_process.h"
#include "serial/posix_serial_port.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// Asks the unit through the command line program, independently of the editor's own reading. The
// tests close the window first so that its port is released. The answer is the address and the
// value, as in "2016 1234" with a newline; the exit status is not looked at, so a failed call
// shows up as a text mismatch.
std::string unit_register(const std::string& device, int address)
{
    const CommandResult r =
        run_command({bin_path("granexcfg-cli"), "--port", device, "registers", "read", std::to_string(address), "1"});
    return r.out;
}

// Gives each test its own simulator and an editor connected to it, so a register written by one
// test does not reach the next. Nothing has been read yet when the test body starts.
class WithUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.ok());
        f = std::make_unique<EditorFixture>(std::string(), std::make_unique<PosixSerialPort>());
        const QString device = QString::fromStdString(sim.device_path());
        f->window().fill_ports({device}, device);
        f->window().set_com();
        ASSERT_TRUE(f->session().PortOpen);
    }

    // Must stay ahead of the editor: members are destroyed in reverse order, so the simulator
    // outlasts the port connected to it.
    SimProcess sim{{"--firmware", "635", "--sensor-type", "0"}};
    std::unique_ptr<EditorFixture> f;
};

TEST_F(WithUnit, ReadEditWrite)
{
    EditorFixture& e = *f;
    ASSERT_TRUE(e.ui().widget("cmd_read")->isEnabled());
    EXPECT_FALSE(e.ui().widget("cmd_write")->isEnabled());
    e.ui().button("cmd_read")->click();
    ASSERT_EQ(e.user.infos(), std::vector<std::string>{"Parameter eingelesen."});
    EXPECT_TRUE(e.user.errors().empty());
    EXPECT_TRUE(e.image().ConfigPresent);
    EXPECT_EQ(e.ui().text("txt_mes_end"), "1000");
    EXPECT_EQ(e.ui().label("stb_stat_1")->text(), "Gerätesoftwareversion: 6.35");
    EXPECT_FALSE(e.ui().check("chk_init_scr")->isChecked());
    EXPECT_EQ(e.image().ParamBlock[param::init_screen], 0);
    EXPECT_TRUE(e.ui().widget("cmd_write")->isEnabled());

    e.type_and_leave("txt_mes_end", "1234");
    e.ui().button("cmd_write")->click();
    // The question says how many values the write changes: the one edited.
    ASSERT_EQ(e.user.questions(), std::vector<std::string>{"Bestehende Parameter werden überschrieben. Trotzdem fortfahren ?\n\n"
                                                           "Werte, die sich im Gerät ändern: 1"});
    EXPECT_EQ(e.user.infos().back(), "Parameter wurden übertragen.");
    e.window().form_close();  // releases the port
    EXPECT_EQ(unit_register(sim.device_path(), 2016), "2016 1234\n");
}

TEST_F(WithUnit, StatusBarNamesTheBlockOnTheWireDuringATransfer)
{
    std::int32_t values[87] = {};
    // Set by hand so that a request made directly on the link is announced like one belonging to a
    // transfer. The text names the first and last register: 2000 + 87 - 1 = 2086.
    f->ed().transfer_active = true;
    ASSERT_TRUE(f->session().master().read_registers_retry(2000, 87, values));
    EXPECT_EQ(f->ui().label("stb_stat_3")->text(), "Lesen: Register 2000..2086");
    f->ui().button("cmd_read")->click();
    EXPECT_EQ(f->ui().label("stb_stat_3")->text(), "");
    // Requests outside a Read or Write (an online window's poll) are not announced.
    ASSERT_TRUE(f->session().master().read_registers_retry(1000, 9, values));
    EXPECT_EQ(f->ui().label("stb_stat_3")->text(), "");
}

TEST_F(WithUnit, DeclinedWriteSendsNothing)
{
    EditorFixture& e = *f;
    e.ui().button("cmd_read")->click();
    e.type_and_leave("txt_mes_end", "77");
    e.user.default_answer = false;
    e.ui().button("cmd_write")->click();
    // The one message is the Read's own. A second would be the Write reporting success although
    // the user said no.
    EXPECT_EQ(e.user.infos().size(), 1u);
    e.window().form_close();
    // The register still has the simulator's 1000, not the 77 left in the field.
    EXPECT_EQ(unit_register(sim.device_path(), 2016), "2016 1000\n");
}

TEST_F(WithUnit, SaveAndLoadGiveTheSameFile)
{
    EditorFixture& e = *f;
    e.ui().button("cmd_read")->click();
    e.type_and_leave("txt_mes_anf", "-1");  // refused: the range starts at 0
    e.type_and_leave("txt_filter", "2.5");
    const std::string first = e.folder_.file("unit");  // typed without extension
    const std::string second = e.folder_.file("again.vae");
    e.files.answers << QString::fromStdString(first);
    e.ui().button("cmd_save")->click();
    ASSERT_TRUE(std::filesystem::exists(first + ".vae"));

    e.type_and_leave("txt_filter", "9");
    e.files.answers << QString::fromStdString(first + ".vae");
    e.user.choices = {0};  // the typed 9 is discarded
    e.ui().button("cmd_Load")->click();
    EXPECT_EQ(e.ui().text("txt_filter"), "2.5");
    e.files.answers << QString::fromStdString(second);
    e.ui().button("cmd_save")->click();
    EXPECT_EQ(bytes_of(first + ".vae"), bytes_of(second));
    EXPECT_EQ(e.files.titles, (QStringList{"Konfiguration speichern", "Konfiguration laden", "Konfiguration speichern"}));
}

// Write cut off by the unit: after the link's message the window says what
// the unit may now hold of each group and that writing again completes it,
// and reports no success. Falling silent at the second range of the
// measurement calibration leaves that group possibly written; damaged
// replies to every attempt of the first parameter request leave the
// parameters possibly written (the unit did take them) and the rest not
// written.
TEST(WriteCutOff, WindowSaysWhatTheUnitHolds)
{
    struct Case {
        const char* fault;
        const char* link;
        const char* groups;
    } cases[] = {
        {"silent at 3191 after 2", "Verbindung zum Gerät kann nicht aufgebaut werden (Time-Out). Funktion abgebrochen.",
         "Parameter: übertragen\nMesswertkalibrierung: möglicherweise übertragen (nicht bestätigt)"},
        {"crc at 2000 after 2", "Verbindung zum Gerät kann nicht aufgebaut werden (CRC). Funktion abgebrochen.",
         "Parameter: möglicherweise übertragen (nicht bestätigt)\n"
         "Messwertkalibrierung: nicht übertragen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SimProcess sim{{"--firmware", "635", "--sensor-type", "0", "--fault", c.fault}};
        ASSERT_TRUE(sim.ok());
        EditorFixture e(std::string(), std::make_unique<PosixSerialPort>());
        const QString device = QString::fromStdString(sim.device_path());
        e.window().fill_ports({device}, device);
        e.window().set_com();
        ASSERT_TRUE(e.session().PortOpen);
        e.ui().button("cmd_read")->click();  // the first request covering the register
        ASSERT_TRUE(e.user.errors().empty());
        e.ui().check("chk_ovr_calib")->setChecked(true);
        e.ui().button("cmd_write")->click();
        EXPECT_EQ(e.user.errors(),
                  (std::vector<std::string>{c.link, std::string("Das Programmieren wurde abgebrochen. Stand im Gerät:\n") +
                                                        c.groups +
                                                        "\nErneut programmieren, um die Übertragung abzuschließen."}));
        EXPECT_EQ(e.user.infos(), std::vector<std::string>{"Parameter eingelesen."});
    }
}

// A file the window cannot look at (two symbolic links naming each other):
// Load and Save name it with the system's reason and change nothing.
TEST(FileWithoutUnit, SymbolicLinkLoopIsNamedOnLoadAndSave)
{
    EditorFixture e;
    const std::string loop = e.folder_.file("loop.vae");
    // The first link is made while its target does not exist yet, which is allowed; the second one
    // closes the loop.
    std::filesystem::create_symlink(e.folder_.file("back.vae"), loop);
    std::filesystem::create_symlink(loop, e.folder_.file("back.vae"));
    const std::string reason = loop + ": Too many levels of symbolic links";
    e.files.answers << QString::fromStdString(loop);
    e.ui().button("cmd_Load")->click();
    ASSERT_FALSE(e.user.errors().empty());
    EXPECT_EQ(e.user.errors().front(), reason);
    EXPECT_FALSE(e.image().ConfigPresent);
    // Forgets the messages of the Load, so the reason found below can only come from the Save.
    e.user.shown.clear();
    e.files.answers << QString::fromStdString(loop);
    e.ui().button("cmd_save")->click();
    const auto errors = e.user.errors();
    // Searched for anywhere in the list, so that further messages from the Save do not matter.
    EXPECT_NE(std::find(errors.begin(), errors.end(), reason), errors.end());
    // The Save must not have replaced the link with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(loop));
}

TEST(FileWithoutUnit, DamagedFileLeavesEverythingAsItWas)
{
    EditorFixture e;
    const std::string path = e.folder_.file("bad.vae");
    std::string sealed = seal_text("1|2|3|");
    // Changes the last character whatever it was: a '0' becomes '1', anything else becomes '0'.
    // The rest of the sealed text stays intact, so a single wrong character has to be enough for
    // refusal.
    sealed.back() = sealed.back() == '0' ? '1' : '0';
    put_bytes(path, sealed);
    // A copy taken before the Load, to show afterwards that neither block was partly overwritten.
    const DeviceImage before = e.image();
    e.files.answers << QString::fromStdString(path);
    e.ui().button("cmd_Load")->click();
    EXPECT_EQ(e.user.errors(),
              std::vector<std::string>{"Die ausgewählte Datei ist beschädigt oder ist keine Vantrel AE Konfigurationsdatei"});
    EXPECT_EQ(e.image().ParamBlock, before.ParamBlock);
    EXPECT_EQ(e.image().CalibBlock, before.CalibBlock);
    EXPECT_FALSE(e.image().ConfigPresent);
}

// A file whose seal is right but whose values cannot go to 16-bit registers
// as they are: Load names the registers, and the form, the image and the
// Write button stay as they were.
TEST(FileWithoutUnit, FileWithValuesThatDoNotFitTheirRegistersIsRefused)
{
    EditorFixture e;
    const std::string path = e.folder_.file("wide.vae");
    std::string body;
    for (int k = 0; k < config_value_count; ++k) body += "0|";
    body.replace(0, 2, "70000|");  // register 2000
    put_bytes(path, seal_text(body));
    e.type_and_leave("txt_filter", "2.5");
    const DeviceImage before = e.image();
    e.files.answers << QString::fromStdString(path);
    e.ui().button("cmd_Load")->click();
    EXPECT_EQ(e.user.errors(), std::vector<std::string>{"Die Datei enthält Werte, die nicht in ihre 16-Bit-Register "
                                                        "passen (-32768..65535), und wurde nicht geladen:\n"
                                                        "2000 unit_text: 70000"});
    EXPECT_EQ(e.image().ParamBlock, before.ParamBlock);
    EXPECT_EQ(e.image().CalibBlock, before.CalibBlock);
    EXPECT_FALSE(e.image().ConfigPresent);
    EXPECT_EQ(e.ui().text("txt_filter"), "2.5");
    EXPECT_FALSE(e.ui().button("cmd_write")->isEnabled());
}

TEST(FileWithoutUnit, CompareAndDefaultTablesFillTheMemo)
{
    EditorFixture e;
    const std::string path = e.folder_.file("same.vae");
    e.files.answers << QString::fromStdString(path);
    e.ui().button("cmd_save")->click();
    e.files.answers << QString::fromStdString(path);
    e.ui().button("cmd_cfg_comp")->click();
    auto* memo = e.ui().widget("mem_default");
    // Comparing the image with the file just saved from it finds no difference, and the memo stays
    // empty.
    EXPECT_EQ(memo->property("plainText").toString(), "");
    e.type_and_leave("txt_mes_end", "1500");
    e.files.answers << QString::fromStdString(path);
    e.ui().button("cmd_cfg_comp")->click();
    // One changed parameter gives one line: its index in the block, the editor's value, then the
    // file's. Index 16 fits register 2016, counted from 2000.
    EXPECT_EQ(memo->property("plainText").toString(), "P:16   1500 / 1000");
    e.ui().button("cmd_default_cal")->click();
    // The table has to start the memo, so it replaces the comparison line instead of following it.
    EXPECT_TRUE(memo->property("plainText").toString().startsWith("// Mode: Granex\n"));
}

}  // namespace
}  // namespace gnx::test
