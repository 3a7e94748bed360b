// The calibration dialogs say what they calibrate, in their title and first
// line, in the language of the window, and open beside the row of the button
// that opened them, not over it; the trim's track bar takes the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "calibration/calib_full.h"
#include "calibration/calib_lumio.h"
#include "calibration/calib_out.h"
#include "common/placement.h"
#include "support/calibration_fixture.h"

namespace gnx::test {
namespace {

const std::vector<std::string> multi_unit = {"--sensor-type", "0", "--firmware", "635", "--set", "3005=7"};
const std::vector<std::string> density_unit = {"--sensor-type", "5", "--firmware", "635"};

// One button and the subject its dialog must show. The button has to be visible with the unit
// named, and the start of its name also selects the dialog in dialog_of. Language 0 is German, 1
// English, 2 French.
struct Case {
    const std::vector<std::string>* unit;
    const char* button;
    int language;
    const char* subject;
};
// The digits in a button's name reappear in the subject: cmd_cal_3_2 is sensor 3, point 2, and
// cmd_calib_20ma_2 is output 2, target 20 mA.
const Case cases[] = {
    {&multi_unit, "cmd_cal_2_2", 0, "Sensor 2, Punkt 2"},
    {&multi_unit, "cmd_cal_1_1", 1, "Sensor 1, point 1"},
    {&multi_unit, "cmd_cal_3_2", 2, "Capteur 3, point 2"},
    {&multi_unit, "cmd_calib_4ma_1", 0, "Analogausgang 1, Ziel 4 mA"},
    {&multi_unit, "cmd_calib_20ma_2", 1, "Analog output 2, target 20 mA"},
    {&multi_unit, "cmd_calib_20ma_3", 2, "Sortie analogique 3, cible 20 mA"},
    {&density_unit, "cmd_lumio_2", 0, "Multipunkt-Kalibrierung, Punkt 2"},
    {&density_unit, "cmd_lumio_1", 2, "Étalonnage multipoint, point 1"},
};

// A name with neither prefix gets the sensor dialog, so a new family of buttons needs its own line
// here. The fixture owns the dialogs; the pointer is good only while it lives.
QDialog* dialog_of(CalibrationFixture& c, const char* button)
{
    const std::string name = button;
    if (name.starts_with("cmd_calib_")) return c.out.get();
    if (name.starts_with("cmd_lumio_")) return c.lumio.get();
    return c.full.get();
}

// With GNX_CALIB_SHOTS set: the main window with the dialog where it opened
// (beside_BUTTON_LANG.png), to be looked at.
void keep_picture(QWidget& window, QDialog& dialog, const Case& k)
{
    const QString dir = qEnvironmentVariable("GNX_CALIB_SHOTS");
    if (dir.isEmpty()) return;
    // Lets pending layout and painting finish, so that the grab shows the dialog as it was placed.
    QApplication::processEvents();
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    // Grabbing the window does not include the dialog, which is a window of its own. It is painted
    // in at its offset from the main window; parts outside the main window are cut off.
    const QPoint at = dialog.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0));
    painter.drawImage(at, dialog.grab().toImage());
    painter.setPen(QPen(Qt::red, 2));
    painter.drawRect(QRect(at, dialog.size()));
    painter.setFont(QFont("DejaVu Sans", 10, QFont::Bold));
    painter.drawText(at + QPoint(4, -4), dialog.windowTitle());
    painter.end();
    QDir().mkpath(dir);
    // Indexed by the case's language, so the order must match the numbers 0 to 2.
    const char* lang[] = {"de", "en", "fr"};
    picture.save(dir + "/beside_" + k.button + "_" + lang[k.language] + ".png");
}

// Shows the page the button is on, so that its row has a place on the screen.
void show_button(CalibrationFixture& c, const char* button)
{
    QWidget* b = c.f->ui().button(button);
    c.f->window().show();
    // A tab page sits in the tab widget's inner stack, so the tab widget is the page's
    // grandparent, and indexOf gives -1 for anything that is not a page. The walk goes on to the
    // top, so nested tabs are switched as well.
    for (QWidget* w = b; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            const int index = tabs->indexOf(w);
            if (index >= 0) tabs->setCurrentIndex(index);
        }
    }
    QApplication::processEvents();
}

TEST(CalibrationSubject, TitleAndFirstLineNameWhatIsCalibratedAndTheDialogLeavesItsRowInSight)
{
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        // A new fixture for each case keeps the language, the open page and the image of one case
        // out of the next.
        CalibrationFixture c(*k.unit);
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE(c.read_unit());
        c.f->window().set_language(k.language);
        show_button(c, k.button);
        QDialog* d = dialog_of(c, k.button);
        QWidget* button = c.f->ui().button(k.button);
        // Runs only if the button is not visible, and then lists it and its parents with their own
        // hidden flags, to show which of them hides it.
        for (QWidget* w = button; w && !button->isVisible(); w = w->parentWidget())
            ADD_FAILURE() << w->objectName().toStdString() << " " << w->metaObject()->className() << " hidden " << w->isHidden();
        ASSERT_TRUE(button->isVisible());
        // The checks sit in a callback that runs while the dialog is open. Without this flag, a
        // callback that never ran would pass unnoticed.
        bool seen = false;
        ASSERT_TRUE(c.click_with_dialog(k.button, *d, [&] {
            seen = true;
            EXPECT_TRUE(d->windowTitle().endsWith(QString::fromUtf8(k.subject))) << d->windowTitle().toStdString();
            auto* line = d->findChild<QLabel*>("lbl_subject");
            // Leaves only the callback, not the test, but keeps the null label from being used
            // below.
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), QString::fromUtf8(k.subject));
            EXPECT_TRUE(line->isVisible());
            const QRect row = gui::row_rect(button);
            keep_picture(c.f->window(), *d, k);
            // The frame geometry includes the title bar, which could cover the row even when the
            // dialog's content does not.
            EXPECT_FALSE(d->frameGeometry().intersects(row))
                << "dialog " << d->frameGeometry().y() << "+" << d->frameGeometry().height() << " row " << row.y() << "+"
                << row.height();
        }));
        EXPECT_TRUE(seen);
    }
}

TEST(CalibrationSubject, PlacedBelowAboveOrBesideTheRowWithinTheScreen)
{
    const QRect screen(0, 0, 1366, 768);
    const QSize frame(400, 200);
    struct Placement {
        QRect row;
        QPoint at;
    };
    // The dialog keeps 8 px from the row. Below: 100 + 30 + 8 = 138. Above: 600 - 8 - 200 = 392,
    // because 638 + 200 would pass the screen's 768. At the right edge x falls from 1100 to 1366 -
    // 400 = 966.
    const Placement placements[] = {
        {QRect(10, 100, 1200, 30), QPoint(10, 138)},    // below
        {QRect(10, 600, 1200, 30), QPoint(10, 392)},    // no room below: above
        {QRect(1100, 300, 200, 30), QPoint(966, 338)},  // kept inside the screen's right edge
    };
    for (const Placement& p : placements) {
        const QRect placed = gui::place_beside(p.row, frame, screen, gui::Beside::row);
        EXPECT_EQ(placed.topLeft(), p.at);
        EXPECT_TRUE(screen.contains(placed));
        EXPECT_FALSE(placed.intersects(p.row));
    }
    // A window with no room on any side stays on the screen, at its most open side.
    const QRect full(0, 0, 1300, 740);
    // At most 66 px are free beside this window and 28 below it, so an overlap cannot be avoided
    // and is not checked.
    const QRect placed = gui::place_beside(full, QSize(1100, 520), screen, gui::Beside::window);
    EXPECT_TRUE(screen.contains(placed));
    // The communication log right of the main window's left panel: narrowed to the room, the panel in sight.
    const QRect panel(44, 46, 275, 680);
    // The panel ends at x = 319, which leaves 1047 px to its right, less than the 1100 asked for.
    // Only the width gives way; the height stays 520.
    const QRect log = gui::place_beside(panel, QSize(1100, 520), screen, gui::Beside::window);
    EXPECT_TRUE(screen.contains(log));
    EXPECT_FALSE(log.intersects(panel)) << log.left() << " " << log.width();
    EXPECT_EQ(log.height(), 520);
}

// Sends the key straight to the widget, whatever has the focus, so the focus needs its own check
// in the test.
void press(QWidget* w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QApplication::processEvents();
}

TEST(TrimDialog, TrackBarHasTheFocusAndTakesArrowsAndPageKeys)
{
    CalibrationFixture c(multi_unit);
    ASSERT_TRUE(c.ok());
    ASSERT_TRUE(c.read_unit());
    // Set before the click so that the dialog opens at 2000, the value the first step counts from.
    c.f->image().CalibBlock[calib::output_cal_4ma] = 2000;
    QSlider* track = c.out->track_bar();
    ASSERT_TRUE(c.click_with_dialog("cmd_calib_4ma_1", *c.out, [&] {
        EXPECT_EQ(c.out->focusWidget(), track) << "the keys reach the track bar at once";
        struct Step {
            int key;
            int position;
        };
        // Each step starts where the last one ended: arrows move by 1, page keys by 10, and the
        // six together lead back to 2000. A changed or added step shifts all positions after it.
        for (const Step s : {Step{Qt::Key_Right, 2001}, Step{Qt::Key_Up, 2002}, Step{Qt::Key_PageUp, 2012},
                             Step{Qt::Key_Left, 2011}, Step{Qt::Key_PageDown, 2001}, Step{Qt::Key_Down, 2000}}) {
            press(track, s.key);
            EXPECT_EQ(track->value(), s.position);
            EXPECT_EQ(c.out->controls().text("pnl_raw"), QString::number(s.position)) << "sent to the unit";
        }
    }));
}

}  // namespace
}  // namespace gnx::test
