// The configuration protocol and the printout of what the editor shows: the
// bytes for three kinds of unit in two languages against their files, the
// same bytes whatever page is current, the same bytes from the window's
// Save and from granexcfg-cli, and the printout's text in the PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QGridLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "core/files/temp_folder.h"
#include "model/default_config.h"
#include "model/value_text.h"
#include "main_window/actions.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "files/config_file.h"
#include "files/latin1_text.h"
#include "reports/printout.h"
#include "reports/window_protocol.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// The default date of protocol_bytes, so the comparison with the stored files gives the same
// result on whatever day it runs.
const QString fixed_date = "01.02.25";

// The fixtures beside this file (GNX_SOURCE_DIR names the source tree when given).
std::string fixture_path(const std::string& name)
{
    // An unset and an empty GNX_SOURCE_DIR both count as not given. The path then starts two
    // folders above the one holding this source, as __FILE__ names it.
    const char* source_dir = std::getenv("GNX_SOURCE_DIR");
    const std::filesystem::path root = source_dir && *source_dir
                                           ? std::filesystem::path(source_dir)
                                           : std::filesystem::path(__FILE__).parent_path() / "../..";
    return (root / "tests/gui/fixtures/protocol" / name).string();
}

// There is no fallback here as there is in fixture_path: GNX_BIN_DIR must be set before a test
// that starts the command line tool.
std::string bin(const char* program) { return std::string(std::getenv("GNX_BIN_DIR")) + "/" + program; }

// A configuration of the sensor type with values away from the defaults:
// three calibration points, a named tag, an alarm on the flow value.
void configure(DeviceImage& image, int type)
{
    image.set_sensor_type(type);
    auto& p = image.ParamBlock;
    auto& c = image.CalibBlock;
    // The save test searches the written CSV for this text, so the two must change together.
    store_as_regs(image, param::tag_text, 5, "LINE 7");
    p[param::alarm_type] = 1;
    // The printout test overwrites both point counts after loading, to choose how full its page
    // gets.
    c[calib::calib_point_count] = 3;  // of 2..5
    c[calib::brontis_point_count] = 3;  // of 1..5
    c[calib::calib_mode] = 0;
    c[calib::brontis_calib_method] = 0;
}

// The window after loading the configuration as Load does, in the language.
struct LoadedWindow {
    EditorFixture f;
    std::string vae;

    LoadedWindow(int type, int language)
    {
        configure(f.image(), type);
        vae = f.folder_.file("unit.vae");
        EXPECT_TRUE(save_configuration_file(f.image(), vae, f.user, f.session().texts));
        fill_default_configuration(f.image());
        f.ed().LanguageIndex = language;
        f.user.choices = {0};  // the configured image is discarded for the file
        EXPECT_TRUE(gui::load_configuration_from(f.ed(), QString::fromStdString(vae)));
    }
    std::string protocol_bytes(const QString& date = fixed_date)
    {
        return utf8_to_latin1(gui::window_protocol(f.ed(), date));
    }
};

struct GoldenCase {
    const char* file;
    int type;
    // Also the index into the lang table of the save test: 0 is "de", 1 is "en".
    int language;
};

// The save test picks entries 0, 3 and 4 by position (type 0 German, type 5 English, type 8
// German), so a new case belongs at the end.
const GoldenCase golden_cases[] = {
    {"multi_sensor_type0_de.csv", 0, 0},     {"multi_sensor_type0_en.csv", 0, 1},
    {"density_velocity_type5_de.csv", 5, 0}, {"density_velocity_type5_en.csv", 5, 1},
    {"quenta_type8_de.csv", 8, 0},           {"quenta_type8_en.csv", 8, 1},
};

TEST(Protocol, BytesOfThreeKindsOfUnitInTwoLanguagesAreThoseOfTheirFiles)
{
    // The locale stays German for the English files too: the language of the texts and the format
    // of numbers and dates are set separately.
    use_locale(QLocale::German, QLocale::Germany);
    for (const GoldenCase& c : golden_cases) {
        SCOPED_TRACE(c.file);
        LoadedWindow w(c.type, c.language);
        const std::string bytes = w.protocol_bytes();
        // With the variable set, even to nothing, the file is rewritten just before it is
        // compared. Such a run renews the fixtures and proves nothing about the protocol.
        if (std::getenv("GNX_WRITE_FIXTURES")) put_bytes(fixture_path(c.file), bytes);
        EXPECT_EQ(bytes, bytes_of(fixture_path(c.file)));
    }
    use_locale(QLocale::English, QLocale::UnitedStates);
}

TEST(Protocol, IsTheSameWhicheverPageIsCurrent)
{
    // Type 12 has no stored file; this test compares it only with itself.
    for (int type : {0, 5, 8, 12}) {
        SCOPED_TRACE(type);
        LoadedWindow w(type, 1);
        // The reference is taken before a page is switched, in the state the load leaves behind.
        const std::string first = w.protocol_bytes();
        // findChildren searches the whole widget tree, so tab widgets nested in pages are stepped
        // through as well. Each stays on its last page while the next one is tried.
        for (QTabWidget* tabs : w.f.window().findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                EXPECT_EQ(w.protocol_bytes(), first) << tabs->objectName().toStdString() << " page " << i;
            }
        }
    }
}

// Facts whose texts are the names of the controls: the protocol built from
// them names, field by field, the control the field was read from.
class NamingFacts : public FormFacts {
public:
    explicit NamingFacts(const FormFacts& real) : real_(real) {}
    bool shown(std::string_view control) const override { return real_.shown(control); }
    std::string text(std::string_view control) const override { return "@" + std::string(control); }

private:
    const FormFacts& real_;
};

// Where each control of the window's grids sits: controls placed on one spot
// share a grid cell.
struct Place {
    const QGridLayout* grid = nullptr;
    int row = -1;
    int column = -1;
    bool operator==(const Place&) const = default;
};

std::map<const QWidget*, Place> grid_places(QWidget& window)
{
    std::map<const QWidget*, Place> places;
    for (QGridLayout* grid : window.findChildren<QGridLayout*>()) {
        for (int i = 0; i < grid->count(); ++i) {
            QWidget* w = grid->itemAt(i)->widget();
            if (!w) continue;
            Place p{grid};
            int row_span = 0;
            int column_span = 0;
            grid->getItemPosition(i, &p.row, &p.column, &row_span, &column_span);
            places[w] = p;
        }
    }
    return places;
}

// Every field of the protocol that comes from a control holds the text of
// the control the window shows at that control's place: of the alternatives
// sharing a cell, the one shown; elsewhere the control itself, shown.
// Returns the faults found, one line each.
std::vector<std::string> fields_not_shown(EditorFixture& f, const std::map<const QWidget*, Place>& places)
{
    const gui::ControlFacts real(f.ui());
    const std::vector<ProtocolLine> named = protocol_lines(NamingFacts(real), "", "");
    const std::vector<ProtocolLine> texts = protocol_lines(real, "", "");
    std::vector<std::string> faults;
    if (named.size() != texts.size()) return {"the two builds differ"};
    for (std::size_t l = 0; l < named.size(); ++l) {
        std::vector<std::string> fields = named[l].fields;
        std::vector<std::string> values = texts[l].fields;
        fields.insert(fields.end(), named[l].printed_units.begin(), named[l].printed_units.end());
        values.insert(values.end(), texts[l].printed_units.begin(), texts[l].printed_units.end());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!fields[i].starts_with("@")) continue;  // a fixed text
            const std::string control = fields[i].substr(1);
            const QWidget* w = f.ui().widget(control);
            if (!w) {
                faults.push_back(control + ": no such control");
                continue;
            }
            std::vector<std::string> shown_here;
            const auto at = places.find(w);
            if (at == places.end()) {
                if (f.ui().shown(control)) shown_here.push_back(control);
            } else {
                for (const auto& [other, place] : places)
                    if (place == at->second && !other->isHidden()) shown_here.push_back(other->objectName().toStdString());
            }
            const std::string where = "line " + std::to_string(l) + " \"" + values[0] + "\" field " + std::to_string(i) +
                                      " from " + control;
            if (shown_here.size() != 1) {
                faults.push_back(where + ": " + std::to_string(shown_here.size()) + " controls shown there");
            } else if (f.ui().text(shown_here[0]).toStdString() != values[i]) {
                faults.push_back(where + " reads \"" + values[i] + "\" where the window shows " + shown_here[0] + " \"" +
                                 f.ui().text(shown_here[0]).toStdString() + "\"");
            }
        }
    }
    return faults;
}

// The value spots shared by alternatives (edit fields and boxes in one grid
// cell) on the pages the protocol covers: where one of them is shown, the
// protocol has a line from the spot. Returns the faults found.
std::vector<std::string> shared_spots_left_out(EditorFixture& f, const std::map<const QWidget*, Place>& places)
{
    static constexpr const char* covered_pages[] = {"TabSheet1", "tab_calib_sep", "tab_calib_Brontis", "TabSheet2",
                                                    "TabSheet3", "tab_imp_out",   "tab_din",           "TabSheet12"};
    const gui::ControlFacts real(f.ui());
    std::set<std::string> named;
    for (const ProtocolLine& line : protocol_lines(NamingFacts(real), "", ""))
        for (const std::string& field : line.fields)
            if (field.starts_with("@")) named.insert(field.substr(1));
    const auto on_covered_page = [&](const QWidget* w) {
        for (const char* page : covered_pages) {
            const QWidget* p = f.ui().widget(page);
            if (p && f.ui().shown(page) && p->isAncestorOf(w)) return true;
        }
        return false;
    };
    const auto is_value = [](const QWidget* w) {
        const QString n = w->objectName();
        return n.startsWith("txt_") || n.startsWith("cmb_") || n.startsWith("chk_");
    };
    std::vector<std::string> faults;
    for (const auto& [w, place] : places) {
        if (w->isHidden() || !is_value(w) || !on_covered_page(w)) continue;
        std::vector<std::string> spot;
        for (const auto& [other, other_place] : places)
            if (other_place == place) spot.push_back(other->objectName().toStdString());
        if (spot.size() < 2) continue;
        if (std::none_of(spot.begin(), spot.end(), [&](const std::string& c) { return named.count(c) > 0; }))
            faults.push_back(w->objectName().toStdString() + " is shown on a shared spot that has no line");
    }
    return faults;
}

// Every sensor type, every firmware step of the layout and every language,
// with the registers that switch the shared spots (alarm field, method of
// the density/velocity sensor, reference sensor) in their kinds: the
// protocol, and the printout made of its lines, print what the window shows,
// leave out no shared spot that shows a value, and their one-byte text needs
// no '?'.
TEST(Protocol, EveryValueIsTheTextOfTheControlTheWindowShowsAtItsPlace)
{
    EditorFixture f;
    const auto places = grid_places(f.window());
    struct Variant {
        int alarm_type;
        int method;
        int reference_sensor;
    };
    const Variant variants[] = {{1, 0, 0}, {3, 1, 0}, {5, 2, 1}};
    int layouts = 0;
    for (int type = 0; type <= 12; ++type) {
        for (int firmware : {600, 620, 630, 632, 633, 634, 635}) {
            for (int language = 0; language <= 2; ++language) {
                for (const Variant& v : variants) {
                    const std::string what = "type " + std::to_string(type) + ", firmware " + std::to_string(firmware) +
                                             ", language " + std::to_string(language) + ", alarm " +
                                             std::to_string(v.alarm_type) + ", method " + std::to_string(v.method);
                    fill_default_configuration(f.image());
                    f.image().set_sensor_type(type);
                    f.image().set_firmware_version(firmware);
                    f.image().ParamBlock[param::alarm_type] = v.alarm_type;
                    f.image().CalibBlock[calib::brontis_calib_method] = v.method;
                    f.image().CalibBlock[calib::reference_sensor] = v.reference_sensor;
                    f.ed().LanguageIndex = language;
                    // As a read or load does.
                    gui::apply_layout(f.ed());
                    gui::present_image(f.ed());
                    gui::apply_layout(f.ed());
                    ++layouts;
                    for (const std::string& fault : fields_not_shown(f, places)) ADD_FAILURE() << what << ": " << fault;
                    for (const std::string& fault : shared_spots_left_out(f, places))
                        ADD_FAILURE() << what << ": " << fault;
                    std::size_t question_marks = 0;
                    utf8_to_latin1(gui::window_protocol(f.ed(), fixed_date), &question_marks);
                    EXPECT_EQ(question_marks, 0u) << what;
                }
            }
        }
    }
    EXPECT_EQ(layouts, 13 * 7 * 3 * 3);
}

// Returns an empty string on success and otherwise the reason, so a caller that compares with
// QString() gets the reason printed on failure.
QString run(const std::string& program, const QStringList& arguments, QByteArray* out = nullptr,
            const QString& locale = {})
{
    QProcess p;
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks LANG and the single LC_ variables, so the child gets this locale
        // whatever the environment of the test run holds.
        env.insert("LC_ALL", locale);
        p.setProcessEnvironment(env);
    }
    p.start(QString::fromStdString(program), arguments);
    // Also false when the program could not be started, so this text covers a missing tool as well
    // as one that takes over 30 seconds.
    if (!p.waitForFinished(30000)) return "did not finish";
    // Filled before the exit code is looked at, so the caller has the output of a failed run too.
    if (out) *out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString("exit %1: %2").arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
}

// Under a German locale both write decimal commas and the German short date.
TEST(Protocol, SaveWritesItBesideTheFileWithTheBytesOfTheCommandLineTool)
{
    use_locale(QLocale::German, QLocale::Germany);
    for (const GoldenCase& c : {golden_cases[0], golden_cases[3], golden_cases[4]}) {
        SCOPED_TRACE(c.file);
        LoadedWindow w(c.type, c.language);
        const std::string saved = w.f.folder_.file("saved.vae");
        // The answer to the file dialog that the save opens; it has to be queued before the call.
        w.f.files.answers = {QString::fromStdString(saved)};
        gui::save_configuration(w.f.ed());
        const std::string csv = bytes_of(w.f.folder_.file("saved.csv"));
        ASSERT_FALSE(csv.empty());
        EXPECT_NE(csv.find("LINE 7"), std::string::npos);
        // Equal counts catch a bare line feed as well as a doubled carriage return: "\r\r\n" would
        // count two against one.
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));

        const char* lang[] = {"de", "en", "fr"};
        const std::string out = w.f.folder_.file("cli.csv");
        // use_locale acts on this process only, so the tool is given its German locale through the
        // environment. With an output path it writes the file; the second run below has none and
        // writes to standard output.
        EXPECT_EQ(run(bin("granexcfg-cli"), {"--lang", lang[c.language], "protocol", QString::fromStdString(saved),
                                             QString::fromStdString(out)}, nullptr, "de_DE.UTF-8"),
                  QString());
        EXPECT_EQ(bytes_of(out), csv);
        QByteArray stdout_bytes;
        EXPECT_EQ(run(bin("granexcfg-cli"), {"--lang", lang[c.language], "protocol", QString::fromStdString(saved)},
                      &stdout_bytes, "de_DE.UTF-8"),
                  QString());
        EXPECT_EQ(stdout_bytes.toStdString(), csv);
    }
    use_locale(QLocale::English, QLocale::UnitedStates);
}

// Digits of other scripts have no byte in the protocol: the date is written
// with Latin digits in the locale's own order and separators.
TEST(Protocol, DateIsWrittenWithLatinDigitsWhateverTheLocale)
{
    const QDate date(2027, 1, 2);
    const auto digits = [](const QString& text) {
        QString d;
        for (const QChar c : text)
            if (c >= u'0' && c <= u'9') d += c;
        return d;
    };
    for (const char* name : {"fa_IR", "ps_AF", "ar_EG", "hi_IN", "de_DE", "en_US", "fr_FR"}) {
        SCOPED_TRACE(name);
        const QLocale locale(QString::fromLatin1(name));
        const QString text = gui::latin_digit_date_text(date, locale);
        const std::string bytes = utf8_to_latin1(text.toStdString());
        EXPECT_EQ(bytes.find('?'), std::string::npos) << bytes;
        for (const QChar c : text) EXPECT_TRUE(c.unicode() < 0x80) << bytes;
        EXPECT_EQ(digits(text), digits(QLocale::c().toString(date, locale.dateFormat(QLocale::ShortFormat)))) << bytes;
    }
    EXPECT_EQ(gui::latin_digit_date_text(date, QLocale(QLocale::German, QLocale::Germany)), "02.01.27");

    // The tool under a Persian locale (Qt's own locale data; nothing installed).
    TempFolder folder;
    DeviceImage image;
    fill_default_configuration(image);
    RecordingUserPort user;
    ASSERT_TRUE(save_configuration_file(image, folder.file("unit.vae"), user, Catalogue{}));
    QByteArray out;
    EXPECT_EQ(run(bin("granexcfg-cli"), {"protocol", QString::fromStdString(folder.file("unit.vae"))}, &out, "fa_IR.UTF-8"),
              QString());
    const QByteArray first = out.left(out.indexOf('\r'));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(first.contains('?')) << first.toStdString();
    EXPECT_TRUE(first.endsWith(";;")) << first.toStdString();
}

// The tool's errors follow its --lang, not the window's starting language.
TEST(Protocol, CommandLineToolSaysWhyInItsLanguage)
{
    TempFolder folder;
    const std::string damaged = folder.file("damaged.vae");
    std::ofstream(damaged) << "not a configuration";
    struct Case {
        const char* lang;
        Language language;
    };
    for (const Case c : {Case{"en", Language::english}, Case{"fr", Language::french}, Case{"de", Language::german}}) {
        SCOPED_TRACE(c.lang);
        const QString result = run(bin("granexcfg-cli"), {"--lang", c.lang, "protocol", QString::fromStdString(damaged)});
        EXPECT_TRUE(result.startsWith("exit 3: ")) << result.toStdString();
        EXPECT_TRUE(result.contains(QString::fromUtf8(Catalogue(c.language)(MsgId::MsgFileDamaged))))
            << result.toStdString();
    }
}

TEST(Protocol, AProtocolThatCannotBeWrittenIsReportedAndTheConfigurationIsStillSaved)
{
    LoadedWindow w(0, 0);
    const std::string saved = w.f.folder_.file("blocked.vae");
    // A folder of that name makes opening the file for writing fail even for root, which removed
    // write permission would not.
    std::filesystem::create_directory(w.f.folder_.file("blocked.csv"));  // not a file: refused
    w.f.files.answers = {QString::fromStdString(saved)};
    // Only the growth is checked, so messages from setting up the window do not count.
    const std::size_t errors_before = w.f.user.errors().size();
    gui::save_configuration(w.f.ed());
    ASSERT_EQ(w.f.user.errors().size(), errors_before + 1);
    EXPECT_NE(w.f.user.errors().back().find("blocked.csv"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(w.f.folder_.file("blocked.csv")));
    // rfind with position 0 can only match at the start, so this is a prefix test: the file begins
    // with the configuration text and its 0x1A end mark. What follows the mark is left open.
    EXPECT_EQ(bytes_of(saved).rfind(config_to_text(w.f.image()) + '\x1A', 0), 0u);
}

// Blanks collapsed: pdftotext places words by their position.
std::string words_of(const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    std::string out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

std::vector<std::string> pdf_lines(const std::string& pdf)
{
    QByteArray text;
    // "-" sends the text to standard output, and -layout keeps what stands side by side on one
    // line. The tool must be on the PATH, as must pdfinfo below.
    EXPECT_EQ(run("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, &text), QString());
    std::vector<std::string> lines;
    for (const QByteArray& l : text.split('\n')) {
        const std::string w = words_of(l.toStdString());
        if (!w.empty()) lines.push_back(w);
    }
    return lines;
}

// Gives 0 when pdfinfo reports no page count, which no caller expects, so a broken PDF fails the
// test.
int pdf_pages(const std::string& pdf)
{
    QByteArray info;
    EXPECT_EQ(run("pdfinfo", {QString::fromStdString(pdf)}, &info), QString());
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromLatin1(info));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

TEST(Printout, ThePdfHoldsThePrintoutLinesOfTheProtocolInOrder)
{
    struct Case {
        int type;
        int points;  // calibration points
    };
    // Type 0 with five points on each of three sensors fills the page.
    for (const Case& c : {Case{8, 2}, Case{5, 5}, Case{0, 5}}) {
        SCOPED_TRACE(c.type);
        LoadedWindow w(c.type, 0);
        w.f.image().CalibBlock[calib::calib_point_count] = c.points;
        w.f.image().CalibBlock[calib::brontis_point_count] = c.points;
        // The counts were changed in the image behind the window's back; the window has to be
        // filled again before it is printed.
        gui::present_image(w.f.ed());
        const std::string pdf = w.f.folder_.file("printout.pdf");
        ASSERT_TRUE(gui::save_printout_pdf(w.f.ed(), QString::fromStdString(pdf)));
        EXPECT_EQ(pdf_pages(pdf), 1);

        const PrintoutText expected = gui::window_printout(w.f.ed());
        // Blank body lines are left out because pdf_lines drops them too, and both sides go
        // through words_of.
        std::vector<std::string> want{words_of(expected.title)};
        for (const PrintLine& l : expected.body)
            if (!words_of(l.text).empty()) want.push_back(words_of(l.text));
        // Comparing whole lists finds a missing, an extra and a misplaced line alike.
        EXPECT_EQ(pdf_lines(pdf), want);
        // Every protocol line's caption is printed.
        for (const ProtocolLine& l : gui::window_protocol_lines(w.f.ed(), gui::protocol_date_text())) {
            // Headers and lines without a caption have nothing to look for.
            if (l.style == LineStyle::header || l.fields[0].empty()) continue;
            EXPECT_TRUE(std::any_of(want.begin(), want.end(),
                                    [&](const std::string& s) { return s.find(words_of(l.fields[0])) != std::string::npos; }))
                << l.fields[0];
        }
    }
}

TEST(Printout, LinesBelowThePageGoOnTheNextPageAndNoneIsLost)
{
    // No EditorFixture is made here, and Qt needs an application object before it can draw text.
    ensure_gui_app();
    TempFolder folder;
    const std::string pdf = folder.file("long.pdf");
    PrintoutText text{"Title 01.02.25", {}};
    for (int i = 1; i <= 160; ++i) text.body.push_back({"Line " + std::to_string(i), i % 10 == 0});
    {
        // The inner block ends the writer's life, so the PDF is complete before the tools read it.
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        ASSERT_TRUE(gui::draw_printout(writer, text));
    }
    // 160 body lines at 75 a page fill two pages and leave at least ten lines for a third.
    EXPECT_EQ(pdf_pages(pdf), 3);  // 75 lines a page
    // The title is expected once, so the following pages must not repeat it.
    std::vector<std::string> want{"Title 01.02.25"};
    for (const PrintLine& l : text.body) want.push_back(l.text);
    EXPECT_EQ(pdf_lines(pdf), want);
}

}  // namespace
}  // namespace gnx::test
