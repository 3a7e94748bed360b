// The form description that support and tests read.
#include <gtest/gtest.h>

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "common/form_dump.h"
#include "common/form_dumper.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// Walks the "controls" array and returns the first entry of that name. A name that is not there
// gives an empty object, and its keys then read as undefined, which equals neither true nor false,
// so a check on a missing control fails instead of passing by accident.
QJsonObject control(const QJsonDocument& doc, const QString& name)
{
    for (const QJsonValue& v : doc.object()["controls"].toArray())
        if (v.toObject()["name"] == name) return v.toObject();
    return {};
}

TEST(FormDump, DescribesEveryNamedControlWithItsPageAndState)
{
    EditorFixture f;
    f.window().show();
    const QJsonDocument doc = QJsonDocument::fromJson(gui::form_description(&f.window()));
    EXPECT_EQ(doc.object()["window"], "TMain_Form");
    const QJsonObject read = control(doc, "cmd_read");
    EXPECT_EQ(read["page"], "Panel1");
    EXPECT_EQ(read["enabled"], false);
    EXPECT_EQ(read["text"], "Gerät lesen");
    // This field sits on a tab inside another tab: "page" names the outer one and "subpage" the
    // inner one.
    const QJsonObject point = control(doc, "txt_cal_2_3");
    EXPECT_EQ(point["page"], "tab_calib_sep");
    EXPECT_EQ(point["subpage"], "TabSheet9");
    const QJsonObject units = control(doc, "cmb_imp_p");
    EXPECT_EQ(units["index"], 0);
    EXPECT_EQ(units["items"].toArray().size(), 3);
    const QJsonObject hidden = control(doc, "TabSheet4");
    EXPECT_EQ(hidden["visible"], false);
    EXPECT_EQ(control(doc, "txt_unit_l")["visible"], false);
    EXPECT_EQ(control(doc, "txt_unit_p")["visible"], true);
    EXPECT_EQ(control(doc, "stb_stat_2")["page"], "stb_stat");
    EXPECT_EQ(control(doc, "txt_tag")["geometry"].toArray().size(), 4);
}

// The dialog is a child of the window, so a plain search through all descendants would find its
// label too. The second expectation shows that the description was not simply empty.
TEST(FormDump, DialogsOwnedByTheWindowAreNotPartOfIt)
{
    EditorFixture f;
    // Declared after the fixture, so it is destroyed first and leaves its parent before the window
    // deletes its children.
    QDialog dialog(&f.window());
    auto* inner = new QLabel("x", &dialog);
    inner->setObjectName("pnl_main");
    const QJsonDocument doc = QJsonDocument::fromJson(gui::form_description(&f.window()));
    EXPECT_TRUE(control(doc, "pnl_main").isEmpty());
    EXPECT_FALSE(control(doc, "cmd_read").isEmpty());
}

// A file that cannot be opened gives a null document. control() then finds nothing in it, so the
// caller's expectations fail there.
QJsonDocument read_dump(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
}

// The point in the middle of a screen rectangle [x, y, w, h].
QPoint middle(const QJsonValue& rect)
{
    // The halves are whole numbers: [100, 40, 81, 20] gives (140, 50).
    const QJsonArray r = rect.toArray();
    return {r[0].toInt() + r[2].toInt() / 2, r[1].toInt() + r[3].toInt() / 2};
}

TEST(FormDump, TabRectanglesLeadToTheirPagesAndAPageChangeRewritesTheDump)
{
    EditorFixture f;
    const QString path = QString::fromStdString(f.folder_.file("form.json"));
    // Made before the window is shown, because the first dump read below is the one written at
    // that moment.
    gui::FormDumper dumper(path, &f.window());
    f.window().show();
    QTabWidget* pages = f.ui().tabs("pagecontrol1");
    QJsonDocument doc = read_dump(path);
    ASSERT_EQ(doc.object()["window"], "TMain_Form") << "written when shown";

    // A click at the middle of a page's tab rectangle lands on that page's tab.
    int shown_tabs = 0;
    for (int i = 0; i < pages->count(); ++i) {
        const QJsonObject page = control(doc, pages->widget(i)->objectName());
        // isNull() holds for an explicit JSON null only, not for a missing key. A hidden tab must
        // therefore still have its entry, with the rectangle written as null.
        if (!pages->isTabVisible(i)) {
            EXPECT_TRUE(page["tab_geometry"].isNull()) << page["name"].toString().toStdString();
            continue;
        }
        ++shown_tabs;
        // The dump holds screen coordinates, while tabAt() takes a point within the tab bar.
        const QPoint at = pages->tabBar()->mapFromGlobal(middle(page["tab_geometry"]));
        EXPECT_EQ(pages->tabBar()->tabAt(at), i) << page["name"].toString().toStdString();
    }
    // Keeps the loop from passing without having compared a single visible tab.
    EXPECT_GT(shown_tabs, 2);
    EXPECT_EQ(control(doc, "TabSheet9")["tab_geometry"].toArray().size(), 4) << "sub-pages too";

    // Choosing the current page again would signal no change, so the rewrite can only be seen by
    // going to a different, visible page.
    int other = pages->currentIndex() + 1;
    while (!pages->isTabVisible(other)) ++other;
    const QString other_name = pages->widget(other)->objectName();
    EXPECT_EQ(control(doc, other_name)["shown"], false);
    pages->setCurrentIndex(other);
    doc = read_dump(path);
    EXPECT_EQ(control(doc, other_name)["shown"], true) << "written again at the page change";

    // Closing writes it once more.
    pages->setCurrentIndex(0);
    // Hiding the window takes its children off the screen with it, so the last dump must no longer
    // call cmd_read shown.
    f.window().hide();
    EXPECT_EQ(control(read_dump(path), "cmd_read")["shown"], false);
}

// Lets the event loop run until what was asked (layouts, the dump's own
// step after them) is done.
void settle()
{
    // One pass is not enough, since handling an event may post another, as a layout does for the
    // step after it. The rounds do not wait for time to pass: a timer with a real delay may still
    // be pending afterwards.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Every control the dump calls shown stands, on the screen, where the dump says.
void expect_dump_where_shown(const QJsonDocument& doc, QWidget* window)
{
    int checked = 0;
    for (const QJsonValue& v : doc.object()["controls"].toArray()) {
        const QJsonObject c = v.toObject();
        if (!c["shown"].toBool()) continue;
        // findChild() searches descendants only, so the window's own entry has to be matched by
        // name first.
        QWidget* w = window->objectName() == c["name"].toString() ? window
                                                                    : window->findChild<QWidget*>(c["name"].toString());
        // A failed ASSERT leaves this helper only; the calling test carries on with its next step.
        ASSERT_NE(w, nullptr) << c["name"].toString().toStdString();
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        const QJsonArray g = c["geometry"].toArray();
        // Joins a rectangle into one string such as "10,20 80x24", so that a single failure prints
        // both positions and sizes whole.
        const auto text = [](int x, int y, int width, int height) {
            return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height);
        };
        EXPECT_EQ(text(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt()), text(at.x(), at.y(), w->width(), w->height()))
            << c["name"].toString().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Each phase changes what is on the screen, settles, and then compares the file with the live
// widgets. Reading before settle() could meet a dump from before the layout was done.
TEST(FormDump, PositionsAreWrittenOnceTheLayoutHasSettledAndAgainWhenItChanges)
{
    EditorFixture f;
    const QString path = QString::fromStdString(f.folder_.file("form.json"));
    gui::FormDumper dumper(path, &f.window());
    f.window().show();
    settle();
    expect_dump_where_shown(read_dump(path), &f.window());

    // Another page: its controls are placed only once it is shown.
    QTabWidget* pages = f.ui().tabs("pagecontrol1");
    // The page is found through the control it holds, so the test does not depend on the order of
    // the tabs.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(f.ui().widget("cmd_sensor_dump"))) pages->setCurrentIndex(i);
    settle();
    // The comparison skips controls that are not shown, so without this check it could pass with
    // the wrong page open.
    ASSERT_TRUE(f.ui().widget("cmd_sensor_dump")->isVisible());
    expect_dump_where_shown(read_dump(path), &f.window());

    // A unit of another type and firmware, as a read brings it: the layout
    // changes and the dump follows.
    const QPoint before = f.ui().widget("cmd_online")->mapToGlobal(QPoint(0, 0));
    // The image gets its new values before the layout and the presentation are renewed from the
    // editor's state.
    f.image().set_sensor_type(5);
    f.image().set_firmware_version(619);
    f.image().ConfigPresent = true;
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    settle();
    // Had nothing moved, the old dump would still match and the next comparison would prove
    // nothing.
    EXPECT_NE(f.ui().widget("cmd_online")->mapToGlobal(QPoint(0, 0)), before) << "the left panel's buttons moved";
    expect_dump_where_shown(read_dump(path), &f.window());

    // A dialog is written with its controls where they stand on the screen,
    // not where they stand within the dialog.
    QDialog dialog(&f.window());
    dialog.setObjectName("TCalib_Test");
    auto* row = new QHBoxLayout(&dialog);
    auto* label = new QLabel("Ausgang", &dialog);
    label->setObjectName("lbl_out");
    auto* up = new QPushButton(">", &dialog);
    up->setObjectName("cmd_up");
    row->addWidget(label);
    row->addWidget(up);
    dialog.show();
    settle();
    // With the dialog in the screen's corner, positions within it and positions on the screen
    // could be the same, and the check could not tell them apart.
    ASSERT_NE(dialog.pos(), QPoint(0, 0));
    // A dialog has a file of its own, whose name the dumper gives; the window's form.json is not
    // the one to read here.
    const QJsonDocument dialog_doc = read_dump(dumper.path_of(&dialog));
    expect_dump_where_shown(dialog_doc, &dialog);
    EXPECT_FALSE(control(dialog_doc, "cmd_up").isEmpty());
}

}  // namespace
}  // namespace gnx::test
