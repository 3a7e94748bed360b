// Start-up from the settings file, and its saving at close.
#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "files/sealed_file.h"
#include "texts/messages.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// Changes only the last character of the sealed text: '0' becomes '1' and any other becomes '0',
// so the result differs from a valid file whatever the seal ends in. back() needs the sealed text
// to be non-empty.
std::string damaged(const std::string& body)
{
    std::string sealed = seal_text(body);
    sealed.back() = sealed.back() == '0' ? '1' : '0';
    return sealed;
}

// A settings file and what the window must show after starting from it. For a file that cannot be
// used, the expected values are the defaults: baud index 1, address 1, German, parity index 0 and
// sensor type 0.
struct StartCase {
    const char* what;
    std::string file;  // bytes of the settings file; empty: none
    int baud_index;
    QString address;
    QString language_panel;
    int parity_index;
    int sensor_type;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, SettingsAreTakenAndClamped)
{
    const StartCase& c = GetParam();
    EditorFixture f(c.file);
    EXPECT_EQ(f.ui().combo("cmb_baud")->currentIndex(), c.baud_index) << c.what;
    EXPECT_EQ(f.ui().combo("cmb_addr")->currentText(), c.address) << c.what;
    EXPECT_EQ(f.ui().label("stb_stat_2")->text(), c.language_panel) << c.what;
    EXPECT_EQ(f.ui().combo("cmb_loc_parity")->currentIndex(), c.parity_index) << c.what;
    EXPECT_EQ(f.image().sensor_type(), c.sensor_type) << c.what;
    EXPECT_EQ(f.ui().combo("cmb_sens_mode")->currentIndex(), c.sensor_type) << c.what;
    EXPECT_TRUE(f.user.errors().empty()) << c.what;
}

// The fields end with '|': port, baud index, address and language come first, the sensor type is
// the seventh and the parity index the ninth. Numbers out of range go to the nearest end (baud
// index 7 gives 3 and -2 gives 0, address 300 gives 255, parity 7 gives 2), but language 5 falls
// back to German. The damaged and unsealed files carry values other than the defaults, so a value
// taken from them would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    ::testing::Values(
        StartCase{"no file", "", 1, "1", "Sprache: Deutsch", 0, 0},
        StartCase{"damaged file", damaged("|3|7|1||0|6||1|"), 1, "1", "Sprache: Deutsch", 0, 0},
        StartCase{"not a sealed file", "COM1|2|5|1||0|6||1|", 1, "1", "Sprache: Deutsch", 0, 0},
        StartCase{"address 0", seal_text("|1|0|0||0|0||0|"), 1, "1", "Sprache: Deutsch", 0, 0},
        StartCase{"address 300", seal_text("|1|300|0||0|0||0|"), 1, "255", "Sprache: Deutsch", 0, 0},
        StartCase{"language 5", seal_text("|1|1|5||0|0||0|"), 1, "1", "Sprache: Deutsch", 0, 0},
        StartCase{"baud index 7", seal_text("|7|1|0||0|0||0|"), 3, "1", "Sprache: Deutsch", 0, 0},
        StartCase{"baud index -2", seal_text("|-2|1|0||0|0||0|"), 0, "1", "Sprache: Deutsch", 0, 0},
        StartCase{"English, odd parity, type 6", seal_text("|2|5|1||0|6||1|"), 2, "5", "Language: English", 1, 6},
        StartCase{"French, parity beyond the list", seal_text("|0|9|2||0|3||7|"), 0, "9", "Langue : Français", 2, 3},
        StartCase{"fields that are not numbers", seal_text("|x|y|z||q|w||e|"), 1, "1", "Sprache: Deutsch", 0, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(StartUpState, FirmwareAndButtonsBeforeAnyUnit)
{
    EditorFixture f;
    // The version is kept in hundredths: 635 is shown as 6.35 in the panel below.
    EXPECT_EQ(f.image().firmware_version(), 635);
    EXPECT_FALSE(f.image().ConfigPresent);
    EXPECT_EQ(f.ui().label("stb_stat_1")->text(), "Gerätesoftwareversion: 6.35");
    for (const char* off : {"cmd_read", "cmd_write", "cmd_online", "chk_ovr_calib", "chk_ovr_iocal", "chk_ovr_baud"})
        EXPECT_FALSE(f.ui().widget(off)->isEnabled()) << off;
    EXPECT_FALSE(f.ui().shown("TabSheet4"));
    EXPECT_FALSE(f.ui().shown("tab_exp_temp"));
    // Register 2034 starts at 40; presenting it ticks the box, which stores 1.
    EXPECT_TRUE(f.ui().check("chk_init_scr")->isChecked());
    EXPECT_EQ(f.image().ParamBlock[param::init_screen], 1);
}

TEST(StartUpState, ClosingStoresConnectionLanguageTypeAndParity)
{
    EditorFixture f;
    f.window().fill_ports({"COM3"}, "COM3");
    f.ui().combo("cmb_baud")->setCurrentIndex(2);
    // The list starts at address 1, so index 4 is address 5, which is what the file stores.
    f.ui().combo("cmb_addr")->setCurrentIndex(4);
    f.ui().combo("cmb_loc_parity")->setCurrentIndex(1);
    f.window().set_com();
    f.window().set_language(1);
    f.image().set_sensor_type(6);
    f.window().form_close();
    // The address is stored as its value, but baud rate and parity as their list indexes.
    // Comparing with an optional makes a file that does not unseal a plain test failure instead of
    // an access to a missing value.
    EXPECT_EQ(unseal_text(bytes_of(f.settings_path())), std::optional<std::string>("COM3|2|5|1||0|6||1|"));
}

// A settings file that is there but cannot be read whole gives the defaults,
// is named in the status bar and is kept as GNX_CONFIG.CFG.bad before the
// settings are written over it at close.
TEST(StartUpState, UnreadableSettingsFileIsKeptBesideItAndNamedInTheStatusBar)
{
    const std::string whole = seal_text("COM3|2|5|1||0|6||1|");
    std::string wrong_sum = whole;
    wrong_sum[0] = 'X';
    const std::string damaged[] = {wrong_sum, whole.substr(0, whole.size() / 2), seal_text("")};
    // Each pass builds a new fixture in its own folder, so no .bad file of an earlier pass can
    // satisfy the checks.
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        EditorFixture f(bytes);
        const std::string bad = f.settings_path() + ".bad";
        EXPECT_EQ(f.ui().label("stb_stat_3")->text().toStdString(), Catalogue(Language::german)(MsgId::MsgSettingsKept));
        EXPECT_EQ(bytes_of(bad), bytes);
        EXPECT_TRUE(f.user.shown.empty());
        f.window().set_language(2);
        EXPECT_EQ(f.ui().label("stb_stat_3")->text().toStdString(), Catalogue(Language::french)(MsgId::MsgSettingsKept));
        f.window().form_close();
        // An empty port, baud index 1, address 1, sensor type 0 and parity index 0 are the
        // defaults; only the 2 in the fourth field comes from the switch to French.
        EXPECT_EQ(unseal_text(bytes_of(f.settings_path())), std::optional<std::string>("|1|1|2||0|0||0|"));
        EXPECT_EQ(bytes_of(bad), bytes) << "kept as it was";
    }

    // The newest unreadable file is kept in place of an older one, and says so.
    {
        // The fixture's own window has already started without a settings file. Both files are put
        // in place after that, and a second window on the same session and path then reads them
        // when it is constructed.
        EditorFixture f;
        put_bytes(f.settings_path() + ".bad", "older");
        put_bytes(f.settings_path(), wrong_sum);
        gui::MainWindowOptions options;
        options.settings_path = QString::fromStdString(f.settings_path());
        gui::MainWindow window(f.session(), f.files, options);
        EXPECT_EQ(window.controls().label("stb_stat_3")->text().toStdString(),
                  Catalogue(Language::german)(MsgId::MsgSettingsKeptOlderReplaced));
        EXPECT_EQ(bytes_of(f.settings_path() + ".bad"), wrong_sum);
    }
    // Where it cannot be kept, it is not written over either.
    {
        EditorFixture f;
        // A folder that has the name of the copy stands in the way of making it.
        std::filesystem::create_directory(f.settings_path() + ".bad");
        put_bytes(f.settings_path(), wrong_sum);
        gui::MainWindowOptions options;
        options.settings_path = QString::fromStdString(f.settings_path());
        {
            gui::MainWindow window(f.session(), f.files, options);
            QLabel* status = window.controls().label("stb_stat_3");
            EXPECT_EQ(status->text().toStdString(), Catalogue(Language::german)(MsgId::MsgSettingsNotKept));
            EXPECT_TRUE(status->toolTip().contains("GNX_CONFIG.CFG.bad: ")) << status->toolTip().toStdString();
        }
        EXPECT_EQ(bytes_of(f.settings_path()), wrong_sum);
    }
}

TEST(StartUpState, PortThatCannotBeOpenedShowsItsReasonWithoutAMessageBox)
{
    EditorFixture f;
    f.window().fill_ports({"/dev/ttyUSB7"}, "/dev/ttyUSB7");
    // The fixture's silent port refuses to open and reports busy, which the window turns into the
    // German text below.
    f.window().set_com();
    EXPECT_EQ(f.ui().widget("cmb_com")->toolTip(), "Schnittstelle wird von einem anderen Programm belegt.");
    EXPECT_EQ(f.ui().label("stb_stat_3")->text(), "Schnittstelle wird von einem anderen Programm belegt.");
    EXPECT_TRUE(f.user.shown.empty());
    EXPECT_FALSE(f.ui().widget("cmd_read")->isEnabled());
}

}  // namespace
}  // namespace gnx::test

namespace gnx::test {
namespace {

TEST(StartUpState, SettingsStayInTheStartFolderWhenALoadChangesTheCurrentOne)
{
    EditorFixture f;
    TempFolder start;
    TempFolder elsewhere;
    // The default settings path is relative, so the current folder has to be the start folder
    // before the window is constructed.
    std::filesystem::current_path(start.path());
    gui::MainWindowOptions options;  // "GNX_CONFIG.CFG" in the current folder
    options.probe_ports = false;
    gui::MainWindow window(f.session(), f.files, options);
    const std::string config = elsewhere.file("unit.vae");
    // One answer for the save dialog and one for the load dialog, both the same file, so the load
    // finds what the save has just written.
    f.files.answers << QString::fromStdString(config) << QString::fromStdString(config);
    window.controls().button("cmd_save")->click();
    window.controls().button("cmd_Load")->click();
    // Without this change of folder the two checks at the end would prove nothing, so the test
    // stops here if it did not happen.
    ASSERT_EQ(std::filesystem::current_path(), elsewhere.path());
    window.form_close();
    EXPECT_TRUE(std::filesystem::exists(start.file("GNX_CONFIG.CFG")));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.file("GNX_CONFIG.CFG")));
    // The current folder belongs to the whole process, so the test leaves its temporary folders
    // before they go out of scope.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
}

}  // namespace
}  // namespace gnx::test

namespace gnx::test {
namespace {

TEST(LoggerSettings, FileAndRateAreChosenAndKept)
{
    std::string settings;
    {
        EditorFixture f;
        // Given without an extension, line4 comes back in the field as line4.csv.
        const QString log = QString::fromStdString(f.folder_.file("line4"));
        f.files.answers << log;
        f.ui().button("cmd_file_sel")->click();
        EXPECT_EQ(f.files.titles, QStringList{"Log-Datei"});
        EXPECT_EQ(f.files.filters, QStringList{"Vantrel AE Flow-Logdatei(*.csv)|*.csv|All Files(*.*)|*.*"});
        EXPECT_EQ(f.ui().text("txt_file"), log + ".csv");
        EXPECT_EQ(f.ui().widget("txt_file")->toolTip(), log + ".csv");
        f.pick("cmb_srate", 6);
        f.files.answers << "";  // cancelled: nothing changes
        f.ui().button("cmd_file_sel")->click();
        EXPECT_EQ(f.ui().text("txt_file"), log + ".csv");
        f.window().form_close();
        // Read inside the block because the fixture and its folder end with it; the second fixture
        // starts from these bytes in a folder of its own.
        settings = bytes_of(f.settings_path());
    }
    EditorFixture again(settings);
    EXPECT_TRUE(again.ui().text("txt_file").endsWith("line4.csv"));
    EXPECT_EQ(again.ui().text("cmb_srate"), "10 /Std");
}

}  // namespace
}  // namespace gnx::test

#include "support/pty_pair.h"

namespace gnx::test {
namespace {

// The reason a port cannot be opened is the first text the window shows; it
// is in the language saved in the settings file, not in the German the pages
// start with.
TEST(StartUpLanguage, PortReasonAtStartIsInTheSavedLanguage)
{
    struct Case {
        const char* language;
        const char* reason;
    };
    const Case cases[] = {{"0", "Schnittstelle wird von einem anderen Programm belegt."},
                          {"1", "Serial port is held by another program."},
                          {"2", "L´interface est occupée par un autre programme."}};
    PtyPair pty;  // a port the probe lists; the silent port refuses to open it
    ASSERT_TRUE(pty.ok());
    for (const Case& c : cases) {
        // The fixture's own window starts in German, without a settings file. The file is written
        // afterwards, so only the second window takes its language from the fourth field.
        EditorFixture f;
        put_bytes(f.settings_path(), seal_text(std::string("|1|1|") + c.language + "||0|0||0|"));
        gui::MainWindowOptions options;
        options.settings_path = QString::fromStdString(f.settings_path());
        options.port = QString::fromStdString(pty.slave_path());
        gui::MainWindow window(f.session(), f.files, options);
        // The texts below can only explain a failed open of the pty if the window has chosen it,
        // so this is checked first.
        ASSERT_EQ(window.controls().combo("cmb_com")->currentText().toStdString(), pty.slave_path());
        EXPECT_EQ(window.controls().label("stb_stat_3")->text().toStdString(), c.reason) << c.language;
        EXPECT_EQ(window.controls().widget("cmb_com")->toolTip().toStdString(), c.reason) << c.language;
    }
}

}  // namespace
}  // namespace gnx::test
