// The configuration protocol and the printout of what the editor shows: the
// bytes for three kinds of unit in two languages against their files, the
// same bytes whatever page is current, the same bytes from the window's
// Save and from granexcfg-cli, and the printout's text in the PDF.
#include <gtest/gtest.h>

#include <filesystem>

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <algorithm>
#include <sstream>

#include "core/files/temp_folder.h"
#include "device/default_config.h"
#include "device/value_text.h"
#include "editor/actions.h"
#include "editor/presentation.h"
#include "files/config_file.h"
#include "files/latin1_text.h"
#include "reports/printout.h"
#include "reports/window_protocol.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

const QString fixed_date = "01.02.25";

// The fixtures beside this file (GNX_SOURCE_DIR names the source tree when given).
std::string fixture_path(const std::string& name)
{
    const char* source_dir = std::getenv("GNX_SOURCE_DIR");
    const std::filesystem::path root = source_dir && *source_dir
                                           ? std::filesystem::path(source_dir)
                                           : std::filesystem::path(__FILE__).parent_path() / "../..";
    return (root / "tests/gui/fixtures/protocol" / name).string();
}

std::string bin(const char* program) { return std::string(std::getenv("GNX_BIN_DIR")) + "/" + program; }

// A configuration of the sensor type with values away from the defaults:
// three calibration points, a named tag, an alarm on the flow value.
void configure(DeviceImage& image, int type)
{
    image.set_sensor_type(type);
    auto& p = image.ParamBlock;
    auto& c = image.CalibBlock;
    store_as_regs(image, param::tag_text, 5, "LINE 7");
    p[param::alarm_type] = 1;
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
    int language;
};

const GoldenCase golden_cases[] = {
    {"multi_sensor_type0_de.csv", 0, 0},     {"multi_sensor_type0_en.csv", 0, 1},
    {"density_velocity_type5_de.csv", 5, 0}, {"density_velocity_type5_en.csv", 5, 1},
    {"quenta_type8_de.csv", 8, 0},           {"quenta_type8_en.csv", 8, 1},
};

TEST(Protocol, BytesOfThreeKindsOfUnitInTwoLanguagesAreThoseOfTheirFiles)
{
    use_locale(QLocale::German, QLocale::Germany);
    for (const GoldenCase& c : golden_cases) {
        SCOPED_TRACE(c.file);
        LoadedWindow w(c.type, c.language);
        const std::string bytes = w.protocol_bytes();
        if (std::getenv("GNX_WRITE_FIXTURES")) put_bytes(fixture_path(c.file), bytes);
        EXPECT_EQ(bytes, bytes_of(fixture_path(c.file)));
    }
    use_locale(QLocale::English, QLocale::UnitedStates);
}

TEST(Protocol, IsTheSameWhicheverPageIsCurrent)
{
    for (int type : {0, 5, 8, 12}) {
        SCOPED_TRACE(type);
        LoadedWindow w(type, 1);
        const std::string first = w.protocol_bytes();
        for (QTabWidget* tabs : w.f.window().findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                EXPECT_EQ(w.protocol_bytes(), first) << tabs->objectName().toStdString() << " page " << i;
            }
        }
    }
}

QString run(const std::string& program, const QStringList& arguments, QByteArray* out = nullptr,
            const QString& locale = {})
{
    QProcess p;
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        p.setProcessEnvironment(env);
    }
    p.start(QString::fromStdString(program), arguments);
    if (!p.waitForFinished(30000)) return "did not finish";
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
        w.f.files.answers = {QString::fromStdString(saved)};
        gui::save_configuration(w.f.ed());
        const std::string csv = bytes_of(w.f.folder_.file("saved.csv"));
        ASSERT_FALSE(csv.empty());
        EXPECT_NE(csv.find("LINE 7"), std::string::npos);
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));

        const char* lang[] = {"de", "en", "fr"};
        const std::string out = w.f.folder_.file("cli.csv");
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

TEST(Protocol, AProtocolThatCannotBeWrittenIsReportedAndTheConfigurationIsStillSaved)
{
    LoadedWindow w(0, 0);
    const std::string saved = w.f.folder_.file("blocked.vae");
    std::filesystem::create_directory(w.f.folder_.file("blocked.csv"));  // not a file: refused
    w.f.files.answers = {QString::fromStdString(saved)};
    const std::size_t errors_before = w.f.user.errors().size();
    gui::save_configuration(w.f.ed());
    ASSERT_EQ(w.f.user.errors().size(), errors_before + 1);
    EXPECT_NE(w.f.user.errors().back().find("blocked.csv"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(w.f.folder_.file("blocked.csv")));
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
    EXPECT_EQ(run("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, &text), QString());
    std::vector<std::string> lines;
    for (const QByteArray& l : text.split('\n')) {
        const std::string w = words_of(l.toStdString());
        if (!w.empty()) lines.push_back(w);
    }
    return lines;
}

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
        gui::present_image(w.f.ed());
        const std::string pdf = w.f.folder_.file("printout.pdf");
        ASSERT_TRUE(gui::save_printout_pdf(w.f.ed(), QString::fromStdString(pdf)));
        EXPECT_EQ(pdf_pages(pdf), 1);

        const PrintoutText expected = gui::window_printout(w.f.ed());
        std::vector<std::string> want{words_of(expected.title)};
        for (const PrintLine& l : expected.body)
            if (!words_of(l.text).empty()) want.push_back(words_of(l.text));
        EXPECT_EQ(pdf_lines(pdf), want);
        // Every protocol line's caption is printed.
        for (const ProtocolLine& l : gui::window_protocol_lines(w.f.ed(), gui::protocol_date_text())) {
            if (l.style == LineStyle::header || l.fields[0].empty()) continue;
            EXPECT_TRUE(std::any_of(want.begin(), want.end(),
                                    [&](const std::string& s) { return s.find(words_of(l.fields[0])) != std::string::npos; }))
                << l.fields[0];
        }
    }
}

TEST(Printout, LinesBelowThePageGoOnTheNextPageAndNoneIsLost)
{
    ensure_gui_app();
    TempFolder folder;
    const std::string pdf = folder.file("long.pdf");
    PrintoutText text{"Title 01.02.25", {}};
    for (int i = 1; i <= 160; ++i) text.body.push_back({"Line " + std::to_string(i), i % 10 == 0});
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        ASSERT_TRUE(gui::draw_printout(writer, text));
    }
    EXPECT_EQ(pdf_pages(pdf), 3);  // 75 lines a page
    std::vector<std::string> want{"Title 01.02.25"};
    for (const PrintLine& l : text.body) want.push_back(l.text);
    EXPECT_EQ(pdf_lines(pdf), want);
}

}  // namespace
}  // namespace gnx::test
