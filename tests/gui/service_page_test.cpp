// The service tab without a unit: the status pages' edge cases, the access
// code of the process-correction tab, and the external program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "unit/service_operations.h"
#include "editor/presentation.h"
#include "service/service_status.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// ---- Buttons at start -------------------------------------------------------

TEST(ServiceButtons, AtHandFromTheStartTheAddressButtonsOnlyAfterARefresh)
{
    EditorFixture f;
    // These six can be used on a fresh editor that has not yet read anything from a unit.
    for (const char* b : {"cmd_srv_refresh", "cmd_srv_refresh_1", "Button1", "cmd_sensor_dump", "cmd_exec", "cmd_open_exec"})
        EXPECT_TRUE(f.ui().widget(b)->isEnabled()) << b;
    // The check is shown() and not isEnabled(), because the address buttons are absent at the
    // start, not merely greyed out.
    for (const char* b : {"cmd_set_addr_1", "cmd_set_addr_2", "cmd_set_addr_3"}) EXPECT_FALSE(f.ui().shown(b)) << b;
    EXPECT_TRUE(f.ui().edit("txt_file_exec")->isReadOnly());
}

// ---- Status pages ---------------------------------------------------------

struct StatusCase {
    // The instantiation uses this as the test's name suffix, so it must be unique and hold
    // letters, digits and underscores alone.
    const char* name;
    int type;
    int firmware;
    // Runs after the type and firmware are set and before the image is presented, so it can change
    // any word the pages read.
    std::function<void(DeviceImage&)> set;
    // An empty text is a real expectation: the field must be blank. A field that is not listed is
    // not checked.
    std::vector<std::pair<const char*, QString>> texts;   // field, text
    std::vector<std::pair<const char*, bool>> ticks;      // check box, checked
    // GoogleTest finds this by argument lookup and prints the case's name in failures instead of
    // the raw bytes of the struct.
    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
};

class StatusPages : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusPages, ShowWhatTheUnitReports)
{
    const StatusCase& c = GetParam();
    EditorFixture f;
    // The image is complete before present_image runs, since that call carries its words into the
    // controls checked below.
    f.image().set_sensor_type(c.type);
    f.image().set_firmware_version(c.firmware);
    c.set(f.image());
    gui::present_image(f.ed());
    for (const auto& [field, text] : c.texts) EXPECT_EQ(f.ui().text(field), text) << field;
    for (const auto& [box, checked] : c.ticks) EXPECT_EQ(f.ui().check(box)->isChecked(), checked) << box;
}

// 0x0222 is 0x0200 + 0x0020 + 0x0002, so for type 0 exactly those three of the listed boxes are
// ticked.
void system_word_0222(DeviceImage& image) { image.IdentBlock[9] = 0x0222; }
void serials_all_ones(DeviceImage& image)
{
    // Two all-ones words make 0xFFFFFFFF. Sensor 1 shows that unsigned, as 4294967295, while the
    // fourth sensor shows the same bits signed, as -1.
    image.IdentBlock[42] = image.IdentBlock[43] = -1;      // sensor 1, 1042/1043
    image.IdentBlock[155] = image.IdentBlock[156] = -1;    // fourth sensor, 1155/1156
    image.CalibBlock[calib::current_in_correction] = 2;    // fourth sensor from the identification
}

// The same word is run under different types because the type picks the bits. With type 1, 0x0222
// leaves the 0x0020 box clear although that bit is set, since 0x0004 is not; with type 2, 0x0014
// holds both 0x0004 and 0x0010 and ticks both boxes. The head type cases cover a known code, a
// code without a name, which must give a blank field, and zero, which does have a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusPages,
    ::testing::Values(
        StatusCase{"word_0222_type_0", 0, 635, system_word_0222, {{"txt_sysst_1", "0222"}},
                   {{"chk_s1_0002", true}, {"chk_s1_0020", true}, {"chk_s1_0040", false}, {"chk_s1_0080", false},
                    {"chk_s1_0200", true}, {"chk_s1_0400", false}}},
        // Types 1 and 2 show bits 0x0004 and 0x0010 in the boxes of 0x0020 and 0x0040.
        StatusCase{"word_0222_type_1", 1, 635, system_word_0222, {},
                   {{"chk_s1_0002", true}, {"chk_s1_0020", false}, {"chk_s1_0040", false}, {"chk_s1_0200", true}}},
        StatusCase{"word_0014_type_2", 2, 635, [](DeviceImage& i) { i.IdentBlock[9] = 0x0014; }, {},
                   {{"chk_s1_0020", true}, {"chk_s1_0040", true}, {"chk_s1_0002", false}}},
        StatusCase{"head_type_T120", 8, 635, [](DeviceImage& i) { i.IdentBlock[100] = 15; },
                   {{"txt_htype_1", "T120"}}, {}},
        StatusCase{"head_type_7_nothing", 8, 635, [](DeviceImage& i) { i.IdentBlock[100] = 7; },
                   {{"txt_htype_1", ""}}, {}},
        StatusCase{"head_type_0_T80", 8, 635, [](DeviceImage& i) { i.IdentBlock[103] = 0; },
                   {{"txt_htype_2", "T80"}}, {}},
        StatusCase{"serials_all_ones", 0, 635, serials_all_ones, {{"txt_s1_nr", "4294967295"}, {"txt_s4_nr", "-1"}},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// This can share the name StatusPages with the fixture above, because the parameterised tests are
// registered under Cases/StatusPages. Here the words come from the block at 600, and
// restore_granex_4 is called directly instead of going through present_image.
TEST(StatusPages, FourthSensorFromTheSpeedBlock)
{
    EditorFixture f;
    f.image().set_sensor_type(3);
    DeviceImage& image = f.image();
    image.LowBlock[600] = 40;
    image.LowBlock[602] = image.LowBlock[603] = -1;
    // The revision is two characters in one word, high byte first: 0x43 is C and 0x31 is 1.
    image.LowBlock[604] = 0x4331;
    // The version is held in hundredths, so 215 reads as 2.15.
    image.LowBlock[605] = 215;
    // 0x0202 sets 0x0200 and 0x0002. The first has its own box; the second must not tick
    // chk_s4_act.
    image.LowBlock[607] = 0x0202;
    gui::restore_granex_4(f.ed());
    EXPECT_EQ(f.ui().text("pnl_s4_fw"), "40");
    EXPECT_EQ(f.ui().text("pnl_s4_ver"), "2.15");
    EXPECT_EQ(f.ui().text("txt_s4_nr"), "-1");
    EXPECT_EQ(f.ui().text("txt_s4_rev"), "C1");
    EXPECT_EQ(f.ui().text("pnl_s4_temp"), "");
    EXPECT_FALSE(f.ui().check("chk_s4_act")->isChecked()) << "0x0002 is an error bit";
    EXPECT_TRUE(f.ui().check("chk_s4_0200")->isChecked());
    EXPECT_FALSE(f.ui().check("chk_s4_0020")->isChecked());
}

// ---- Access code ----------------------------------------------------------

// Answers the next input box with text (or cancels it), noting its echo mode.
void answer_input(const QString* text, QLineEdit::EchoMode* echo)
{
    // Call this before the action that opens the dialog. The action blocks in the dialog's own
    // event loop, and the zero timer fires inside that loop. Both pointers are kept until then, so
    // what they point to must outlive the action.
    QTimer::singleShot(0, [text, echo] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *echo = dialog->textEchoMode();
        // A null pointer cancels, whereas a pointer to an empty string accepts the box with
        // nothing typed. The two are separate cases below.
        if (!text) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(*text);
        dialog->accept();
    });
}

TEST(AccessCode, MenuOnlyForTheDelmarSensorFrom634)
{
    struct Case {
        int type, firmware;
        bool menu;
    };
    // The cases sit on the edges: 633 is one version too low for type 6, and type 5 fails although
    // its version is high enough.
    for (const Case c : {Case{6, 634, true}, Case{6, 635, true}, Case{6, 633, false}, Case{5, 635, false}}) {
        EditorFixture f;
        f.image().set_sensor_type(c.type);
        f.image().set_firmware_version(c.firmware);
        auto* menu = f.window().findChild<QMenu*>("Popup_access");
        ASSERT_NE(menu, nullptr);
        QWidget* expert = f.ui().widget("pgctrl_expert");
        // Emitting the signal stands in for a right click, so no mouse event has to reach the
        // widget.
        emit expert->customContextMenuRequested(QPoint(5, 5));
        EXPECT_EQ(menu->isVisible(), c.menu) << c.type << " " << c.firmware;
        menu->close();
    }
}

TEST(AccessCode, OnlyTheRightCodeShowsTheProcessCorrectionTab)
{
    // One editor serves all the cases, so their order matters: each right code is followed by an
    // answer that must hide the tab again. A fresh editor per case would not show that a wrong
    // code or a cancel takes the tab away.
    EditorFixture f;
    f.image().set_sensor_type(6);
    f.window().choose_firmware(635);
    auto* item = f.window().findChild<QAction*>("men_access_acc");
    ASSERT_NE(item, nullptr);
    struct Case {
        const char* name;
        std::optional<QString> typed;  // nothing: cancelled
        bool shown;
    };
    for (const Case& c : {Case{"right", QString("--83--"), true}, Case{"wrong", QString("--84--"), false},
                          Case{"right_again", QString("--83--"), true}, Case{"cancelled", std::nullopt, false},
                          Case{"empty", QString(), false}}) {
        // Starts as Normal, so the Password check below fails if the answer never ran or the box
        // showed plain text.
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        answer_input(c.typed ? &*c.typed : nullptr, &echo);
        // Returns once the queued answer has closed the dialog, so the tab can be checked at once.
        item->trigger();
        EXPECT_EQ(f.ui().shown("tab_exp_temp"), c.shown) << c.name;
        EXPECT_EQ(echo, QLineEdit::Password) << c.name;
    }
    EXPECT_TRUE(f.user.shown.empty()) << "nothing of the code is said";
}

// ---- External program -----------------------------------------------------

class ExternalProgram : public ::testing::Test {
protected:
    ExternalProgram()
    {
        // The port is set to open successfully before its ownership passes to the editor;
        // afterwards it is reached through the session.
        auto port = std::make_unique<SilentPort>();
        port->opens = true;
        f = std::make_unique<EditorFixture>(std::string(), std::move(port));
        // The port list must hold the device before set_com opens the one selected.
        f->window().fill_ports({"/dev/ttyUSB0"}, "/dev/ttyUSB0");
        f->window().set_com();
    }

    void choose(const std::string& path)
    {
        // Queues the answer for the file dialog first, since the click asks for it right away. An
        // empty path stands for a cancelled dialog.
        f->files.answers << QString::fromStdString(path);
        f->ui().button("cmd_open_exec")->click();
    }
    // Writes a file with the given mode.
    static void write_file(const std::string& path, const std::string& text, mode_t mode)
    {
        // The temporary stream closes at the end of this statement. That matters for the programs
        // run later, because Linux refuses to execute a file still open for writing.
        std::ofstream(path, std::ios::binary) << text;
        ::chmod(path.c_str(), mode);
    }
    // The click returns only after a started program has ended, so callers can check the outcome
    // directly.
    void run() { f->ui().button("cmd_exec")->click(); }

    std::unique_ptr<EditorFixture> f;
};

TEST_F(ExternalProgram, RunsExactlyTheChosenFileWithThePortReleased)
{
    // Quotes, spaces and a semicolon stand in both the folder and the file name, so a path passed
    // through a shell would be split into several commands.
    const std::string folder = f->folder_.file("tools \"new\"; touch pwned");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string program = folder + "/run me \"now\"; touch pwned.sh";
    // The program notes its arguments and folder, then waits for the test.
    write_file(program,
               "#!/bin/sh\n"
               "echo \"$# $(pwd)\" > started\n"
               "i=0; while [ ! -e go ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
               "echo done > ended\n",
               0755);
    choose(program);
    EXPECT_EQ(f->ed().settings.ExecFileName, program);
    EXPECT_EQ(f->ui().text("txt_file_exec").toStdString(), program);

    // Starts as true so that the check fails unless the timer really saw the port closed.
    bool port_open_while_running = true;
    bool seen_running = false;
    QTimer watch;
    // This runs while run() is still waiting, which also shows that the wait keeps handling
    // events. Writing the go file lets the script finish; without it the script gives up after 600
    // × 0.05 s, or 30 seconds.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen_running || !QFile::exists(QString::fromStdString(folder + "/started"))) return;
        seen_running = true;
        // Read before the go file is written, because the program may end and the port reopen
        // straight after.
        port_open_while_running = f->session().port().is_open();
        std::ofstream(folder + "/go") << "";
    });
    watch.start(10);
    run();
    watch.stop();

    EXPECT_TRUE(seen_running);
    EXPECT_FALSE(port_open_while_running) << "the port is free for the program";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "/ended"))) << "waited for its end";
    std::ifstream started(folder + "/started");
    std::string line;
    std::getline(started, line);
    // The script wrote its argument count and working folder, so the expected line is 0, a space
    // and the folder.
    EXPECT_EQ(line, "0 " + folder) << "no arguments, its own folder";
    // A stray command could have run in the program's folder, the test's folder or the test
    // process's own, so all three are searched.
    for (const std::string& where : {folder, f->folder_.file(""), QDir::currentPath().toStdString()})
        EXPECT_FALSE(QFile::exists(QString::fromStdString(where + "/pwned"))) << "no shell read the name: " << where;
    // The port is open again after the program's end, and the session's own flag must agree with
    // it.
    EXPECT_TRUE(f->session().port().is_open());
    EXPECT_TRUE(f->session().PortOpen);
    EXPECT_TRUE(f->ui().widget("cmd_read")->isEnabled());
    EXPECT_TRUE(f->user.shown.empty());
}

struct RefusedCase {
    const char* name;
    const char* file;      // in the test's folder; empty: none chosen
    const char* contents;  // nullptr: the file is not made
    mode_t mode;
    std::string message;   // the start of the error shown
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from ExternalProgram.
class ExternalProgramRefused : public ExternalProgram, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ExternalProgramRefused, SaysWhyAndKeepsThePort)
{
    const RefusedCase& c = GetParam();
    if (*c.file) {
        const std::string path = f->folder_.file(c.file);
        if (c.contents) write_file(path, c.contents, c.mode);
        // Sets the path directly, without the dialog, so a file that does not exist can be tried
        // too.
        f->ed().settings.ExecFileName = path;
    }
    run();
    ASSERT_EQ(f->user.errors().size(), 1u);
    // Compares the start alone, since the message for a failed start goes on after its colon.
    EXPECT_EQ(f->user.errors()[0].substr(0, c.message.size()), c.message);
    EXPECT_TRUE(f->session().port().is_open());
    EXPECT_TRUE(f->session().PortOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExternalProgramRefused,
    ::testing::Values(RefusedCase{"none_chosen", "", nullptr, 0, "Keine ausführbare Datei angegeben"},
                      RefusedCase{"missing", "gone.sh", nullptr, 0, "Datei existiert nicht."},
                      RefusedCase{"not_executable", "notes.sh", "#!/bin/sh\ntouch ran\n", 0644,
                                  "Die Datei ist nicht als ausführbar gekennzeichnet"},
                      // Marked executable but no program the system can start.
                      RefusedCase{"not_a_program", "junk.bin", "\x01\x02\x03 junk", 0755,
                                  "Das Programm konnte nicht gestartet werden: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExternalProgram, DialogOffersProgramsAndAllFilesAndCancelKeepsTheChoice)
{
    // The path need not exist: choosing just stores it, and the checks come when it is run.
    choose("/opt/tool/run");
    EXPECT_EQ(f->ed().settings.ExecFileName, "/opt/tool/run");
    ASSERT_EQ(f->files.filters.size(), 1u);
    EXPECT_EQ(f->files.filters[0], "Execute File (*)|*|All Files(*.*)|*.*");
    EXPECT_EQ(f->files.titles[0], "Execute File");
    // After the cancel, the setting, the field and its tool tip must all still hold the earlier
    // path.
    choose("");
    EXPECT_EQ(f->ed().settings.ExecFileName, "/opt/tool/run");
    EXPECT_EQ(f->ui().text("txt_file_exec"), "/opt/tool/run");
    EXPECT_EQ(f->ui().widget("txt_file_exec")->toolTip(), "/opt/tool/run");
}

}  // namespace
}  // namespace gnx::test
