// Changes made visible: a field that differs from the configuration last
// read, loaded, saved or written carries a mark beside it and its tab ends in
// " •"; the list of changes names page, caption, kept and new value; Save,
// Load, Write and Read take the marks away. Comparing with the unit lists
// what differs and changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QToolTip>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "main_window/actions.h"
#include "editor/change_marks.h"
#include "editor/changes_view.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "main_window/unsaved_edits.h"
#include "integration/support/sim_process.h"
#include "serial/posix_serial_port.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// Hands control to Qt so that queued work, such as layout and show events, is done before a test
// looks at geometry or visibility. It does not wait: a timer not yet due stays pending.
void settle()
{
    // A handler may post further events, hence more than one pass.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The mark shown beside the field, if any: left of it, as tall as it.
QWidget* shown_mark(QWidget* field)
{
    // Only siblings are searched: geometry() is relative to the parent, so the two rectangles can
    // be compared directly.
    for (QObject* o : field->parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden() rather than !isVisible(): a mark on a page behind another tab, or in a window
        // that is not shown, still counts.
        if (!w || !w->property(gui::change_mark_property).toBool() || w->isHidden()) continue;
        const QRect m = w->geometry();
        const QRect g = field->geometry();
        // QRect::right() is the last pixel inside, so a difference of 1 means touching. With the
        // field at x = 100, a mark ending at 96 (three free pixels) is taken, one ending at 95 is
        // not.
        if (m.right() < g.left() && g.left() - m.right() <= 4 && m.top() == g.top() && m.height() == g.height()) return w;
    }
    return nullptr;
}

// The tab's change mark is shown; its caption is left as it is.
bool tab_marked(EditorFixture& f, const char* tab)
{
    QWidget* page = f.ui().widget(tab);
    for (QTabWidget* tabs : f.window().findChildren<QTabWidget*>()) {
        const int at = tabs->indexOf(page);
        // The window may hold several tab widgets; indexOf() gives -1 for one that does not hold
        // the page, and the search goes on.
        if (at < 0) continue;
        // Checked on each call that finds the page, so every use of this helper also proves that
        // the mark is a widget on the tab bar and not part of the caption.
        EXPECT_FALSE(tabs->tabText(at).contains(QString::fromUtf8(gui::changes_tab_mark)));
        QWidget* mark = tabs->tabBar()->tabButton(at, QTabBar::RightSide);
        return mark && mark->property(gui::change_mark_property).toBool() && !mark->isHidden();
    }
    // Without this failure a page that sits in no tab widget would satisfy
    // EXPECT_FALSE(tab_marked(...)) unnoticed.
    ADD_FAILURE() << tab << " is no tab";
    return false;
}

// The row whose caption column holds this caption, or an empty row.
std::vector<QString> row_of(const std::vector<std::vector<QString>>& rows, const QString& caption)
{
    // The first match wins, so a caption used twice yields only its first row. Callers that index
    // into the result assert its size first, since no match gives an empty row.
    for (const auto& row : rows)
        if (row[1] == caption) return row;
    return {};
}

// Reads the list as texts, one vector per row. A dialog without the table gives the same empty
// result as a table without rows, so emptiness alone does not prove that nothing differs.
std::vector<std::vector<QString>> table_of(QDialog* dialog)
{
    std::vector<std::vector<QString>> rows;
    auto* table = dialog->findChild<QTableWidget*>("tbl_changes");
    for (int r = 0; table && r < table->rowCount(); ++r) {
        std::vector<QString> row;
        // item() is null for a cell that was never filled; this relies on each cell having an
        // item.
        for (int c = 0; c < table->columnCount(); ++c) row.push_back(table->item(r, c)->text());
        rows.push_back(row);
    }
    return rows;
}

TEST(ChangeMarks, ChangedFieldIsMarkedListedAndUnmarkedAfterSaveAndLoad)
{
    EditorFixture f;
    f.image().set_firmware_version(635);
    // shown_mark() compares positions, so the window needs its size and must be laid out before
    // the first look.
    f.window().resize(1366, 768);
    f.window().show();
    gui::present_image(f.ed());
    gui::keep_replaced_configuration(f.ed());
    settle();
    QWidget* field = f.ui().widget("txt_mes_end");
    EXPECT_EQ(shown_mark(field), nullptr);
    // Without a port there is no unit to compare with; the list of changes is always there.
    EXPECT_FALSE(f.ui().widget("cmd_compare_unit")->isEnabled());
    EXPECT_TRUE(f.ui().widget("cmd_changes")->isEnabled());
    EXPECT_FALSE(tab_marked(f, "TabSheet1"));

    // Read before the edit, so the expected row below does not depend on a particular default
    // value.
    const QString kept = f.ui().text("txt_mes_end");
    f.type_and_leave("txt_mes_end", "1234");
    f.pick("cmb_dsp_warn", 1);
    settle();
    EXPECT_NE(shown_mark(field), nullptr);
    EXPECT_NE(shown_mark(f.ui().widget("cmb_dsp_warn")), nullptr);
    // An untouched field and an untouched page stay unmarked: the mark belongs to the single field
    // and its own tab.
    EXPECT_EQ(shown_mark(f.ui().widget("txt_mes_anf")), nullptr);
    EXPECT_TRUE(tab_marked(f, "TabSheet1"));
    EXPECT_FALSE(tab_marked(f, "TabSheet2"));
    // A greyed field keeps its mark.
    field->setEnabled(false);
    settle();
    EXPECT_NE(shown_mark(field), nullptr);
    field->setEnabled(true);

    QDialog* view = gui::show_changes(f.ed(), &f.window());
    const auto rows = table_of(view);
    // Two edits, two rows. ASSERT, because the rows are looked into below.
    ASSERT_EQ(rows.size(), 2u);
    const QString page = f.ui().text("TabSheet1");
    const QString unit = " " + f.ui().text("lbl_unit_me");  // values carry the unit shown beside the field
    EXPECT_EQ(row_of(rows, f.ui().text("lbl_1_6")),
              (std::vector<QString>{page, f.ui().text("lbl_1_6"), kept + unit, "1234" + unit}));
    // For a box the list shows the entries' texts, not their indexes; the box went from entry 0 to
    // entry 1.
    const std::vector<QString> box = row_of(rows, f.ui().text("lbl_dsp_warning"));
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[2], f.ui().combo("cmb_dsp_warn")->itemText(0));
    EXPECT_EQ(box[3], f.ui().combo("cmb_dsp_warn")->itemText(1));
    view->close();
    // The list is the close question's comparison.
    EXPECT_TRUE(gui::has_unsaved_edits(f.ed()));

    const QString path = QString::fromStdString(f.folder_.file("marks.vae"));
    // The answer must be queued before saving, which asks for the file name.
    f.files.answers = {path};
    gui::save_configuration(f.ed());
    settle();
    EXPECT_EQ(shown_mark(field), nullptr);
    EXPECT_FALSE(tab_marked(f, "TabSheet1"));
    EXPECT_TRUE(table_of(gui::show_changes(f.ed(), &f.window())).empty());

    // The file holds 1234 and the field now 999, so finding 1234 again after the load proves that
    // the value came from the file.
    f.type_and_leave("txt_mes_end", "999");
    settle();
    EXPECT_NE(shown_mark(field), nullptr);
    f.user.choices = {0};  // discard the edit and load
    ASSERT_TRUE(gui::load_configuration_from(f.ed(), path));
    settle();
    EXPECT_EQ(f.ui().text("txt_mes_end"), "1234");
    EXPECT_EQ(shown_mark(field), nullptr);
    EXPECT_FALSE(tab_marked(f, "TabSheet1"));
}

TEST(ChangeMarks, TabMarkFollowsTheLanguage)
{
    EditorFixture f;
    f.image().set_firmware_version(635);
    gui::present_image(f.ed());
    gui::keep_replaced_configuration(f.ed());
    f.type_and_leave("txt_mes_end", "1234");
    settle();
    // The indexes stand for de, en and fr as 0, 1 and 2. Ending with 0 also tries the way back
    // from another language.
    for (int language : {1, 2, 0}) {
        f.ed().LanguageIndex = language;
        gui::present_image(f.ed());
        settle();
        EXPECT_TRUE(tab_marked(f, "TabSheet1")) << language << " " << f.ui().text("TabSheet1").toStdString();
    }
}

// The window with changes marked, the list of changes and the tooltips of a
// box and a pair field in each language, fitting the laptop screen; with
// GNX_CHANGE_SHOTS set the pictures are kept there.
TEST(ChangeMarks, PicturesInEveryLanguage)
{
    EditorFixture f;
    f.image().set_firmware_version(635);
    f.image().set_sensor_type(5);
    f.window().resize(1366, 768);
    f.window().show();
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    gui::keep_replaced_configuration(f.ed());
    f.type_and_leave("txt_mes_end", "1234");
    f.type_and_leave("txt_filter", "7");
    f.pick("cmb_decp", 2);
    settle();
    // Empty when the variable is not set; the checks then still run and only the saving of
    // pictures is skipped.
    const QString dir = qEnvironmentVariable("GNX_CHANGE_SHOTS");
    const char* langs[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        f.ed().LanguageIndex = language;
        gui::present_image(f.ed());
        settle();
        const QString lang = langs[language];
        const QImage window = f.window().grab().toImage();
        QDialog* view = gui::show_changes(f.ed(), &f.window());
        settle();
        // One row for each of the three edits above, in whatever language.
        EXPECT_EQ(table_of(view).size(), 3u);
        EXPECT_LE(view->width(), 1366);
        const QImage list = view->grab().toImage();
        view->close();
        std::vector<std::pair<QString, QImage>> tips;
        for (const char* name : {"cmb_decp", "txt_vel_r100"}) {
            QWidget* w = f.ui().widget(name);
            // An empty tooltip text shows no tip, so the search below would then find none and the
            // assertion would fail.
            QToolTip::showText(w->mapToGlobal(QPoint(4, w->height())), w->toolTip(), w);
            settle();
            QWidget* tip = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
            ASSERT_NE(tip, nullptr) << name;
            // The std::string makes this a comparison of characters; two const char pointers would
            // compare addresses.
            EXPECT_TRUE(w->toolTip().contains(name == std::string("cmb_decp") ? "2014" : "2065/2066")) << name;
            tips.emplace_back(QString(name), tip->grab().toImage());
            QToolTip::hideText();
        }
        if (dir.isEmpty()) continue;
        ASSERT_TRUE(window.save(dir + "/window_changes_" + lang + ".png"));
        ASSERT_TRUE(list.save(dir + "/changes_view_" + lang + ".png"));
        for (const auto& [name, image] : tips) ASSERT_TRUE(image.save(dir + "/tooltip_" + name + "_" + lang + ".png"));
    }
}

// Runs the editor over a real serial port object against a simulated unit. Each test starts with
// the unit's configuration read into the form, so nothing is changed yet.
class ChangesWithUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use f
        // without a null check.
        ASSERT_TRUE(sim.ok());
        f = std::make_unique<EditorFixture>(std::string(), std::make_unique<PosixSerialPort>());
        const QString device = QString::fromStdString(sim.device_path());
        // The simulator's device is listed and selected first; set_com() then opens the selected
        // port.
        f->window().fill_ports({device}, device);
        f->window().set_com();
        ASSERT_TRUE(f->session().PortOpen);
        f->ui().button("cmd_read")->click();
        ASSERT_TRUE(f->user.errors().empty());
        f->window().resize(1366, 768);
        f->window().show();
        settle();
    }

    // Declared before f, so the simulator starts first and, as members are destroyed in reverse
    // order, outlives the editor that has its port open.
    SimProcess sim{{"--firmware", "635", "--sensor-type", "0"}};
    std::unique_ptr<EditorFixture> f;
};

TEST_F(ChangesWithUnit, WriteCountsTheChangesAndUnmarksThemReadUnmarksToo)
{
    EditorFixture& e = *f;
    QWidget* field = e.ui().widget("txt_mes_end");
    e.type_and_leave("txt_mes_end", "1234");
    e.type_and_leave("txt_mes_anf", "12");
    settle();
    ASSERT_NE(shown_mark(field), nullptr);
    // Drops what was recorded so far, so that the single question counted below is the one Write
    // asks.
    e.user.shown.clear();
    e.ui().button("cmd_write")->click();
    ASSERT_EQ(e.user.questions().size(), 1u);
    // The count at the end matches the two fields typed above; the full phrase is compared, so a
    // 12 would not pass as 2.
    EXPECT_TRUE(e.user.questions()[0].ends_with("Werte, die sich im Gerät ändern: 2")) << e.user.questions()[0];
    settle();
    EXPECT_EQ(shown_mark(field), nullptr);
    EXPECT_FALSE(tab_marked(e, "TabSheet1"));

    // This edit is never written. Reading brings back 1234, which shows that the earlier write
    // reached the unit.
    e.type_and_leave("txt_mes_end", "999");
    settle();
    ASSERT_NE(shown_mark(field), nullptr);
    e.user.choices = {0};  // discard and read
    e.ui().button("cmd_read")->click();
    settle();
    EXPECT_EQ(e.ui().text("txt_mes_end"), "1234");
    EXPECT_EQ(shown_mark(field), nullptr);
}

TEST_F(ChangesWithUnit, CompareWithTheUnitListsTheDifferencesAndChangesNothing)
{
    EditorFixture& e = *f;
    EXPECT_TRUE(e.ui().widget("cmd_compare_unit")->isEnabled());
    e.type_and_leave("txt_mes_end", "1234");
    settle();
    // A copy taken before the comparison, to show below that the unit's values do not end up in
    // the form's own image.
    const DeviceImage image_before = e.image();
    const bool edits_before = gui::has_unsaved_edits(e.ed());
    e.user.shown.clear();

    QDialog* dialog = gui::compare_with_unit(e.ed(), &e.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(e.user.errors().empty());
    const auto rows = table_of(dialog);
    const std::vector<QString> row = row_of(rows, e.ui().text("lbl_1_6"));
    ASSERT_EQ(row.size(), 4u);
    const QString unit = " " + e.ui().text("lbl_unit_me");
    // The unit takes the column of the kept value and the form that of the new one: 1000 was read
    // at the start, 1234 typed since.
    EXPECT_EQ(row[2], "1000" + unit);  // the unit
    EXPECT_EQ(row[3], "1234" + unit);  // the form
    dialog->close();

    EXPECT_EQ(e.ui().text("txt_mes_end"), "1234");
    EXPECT_EQ(e.image().ParamBlock, image_before.ParamBlock);
    EXPECT_EQ(e.image().CalibBlock, image_before.CalibBlock);
    EXPECT_EQ(e.image().IdentBlock, image_before.IdentBlock);
    EXPECT_EQ(gui::has_unsaved_edits(e.ed()), edits_before);
    settle();
    // The mark stays: comparing does not make the unit's values the new reference for changes.
    EXPECT_NE(shown_mark(e.ui().widget("txt_mes_end")), nullptr);

    // After a write the unit holds the form: nothing is listed.
    e.ui().button("cmd_write")->click();
    QDialog* same = gui::compare_with_unit(e.ed(), &e.window());
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(table_of(same).empty());
    // Tells a real "no differences" from a dialog whose table is missing, which table_of() would
    // also report as empty.
    EXPECT_NE(same->findChild<QLabel*>("lbl_changes_none"), nullptr);
}

}  // namespace
}  // namespace gnx::test
