// Ctrl+Tab and Ctrl+Shift+Tab in the editor step through every shown page in
// order, from wherever the focus is on the page, and never reach a hidden one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <vector>

#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

struct TypeCase {
    int type;
    int firmware;
};

// Names the case in GoogleTest's output.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << "type " << c.type << " at " << c.firmware; }

// A control of the page the user is on, as the focus would be: its first
// field or box, else the page itself.
QWidget* control_on(QTabWidget* pages)
{
    QWidget* page = pages->currentWidget();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the control would show if its page did, so fields hidden by
        // the layout are passed over without depending on the window being on screen.
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->isVisibleTo(page)) return w;
    }
    return page;
}

// Delivered at once, so the current page can be read right after the call. A control that ignores
// the key passes it up to its parents, which is the way a real key press takes.
void press(QWidget* at, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent e(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(at, &e);
}

class PageKeys : public ::testing::TestWithParam<TypeCase> {};

TEST_P(PageKeys, StepThroughEveryShownPageInOrderBothWays)
{
    EditorFixture f;
    f.image().set_sensor_type(GetParam().type);
    f.image().set_firmware_version(GetParam().firmware);
    // The layout is applied on both sides of presenting, so the pages that are shown are settled
    // before they are counted.
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    gui::apply_layout(f.ed());
    f.window().show();
    auto* pages = f.ui().tabs("pagecontrol1");
    // Tab indexes count hidden pages too, so the shown ones may have gaps between them.
    std::vector<int> shown;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i)) shown.push_back(i);
    ASSERT_GE(shown.size(), 4u);

    // Shift+Tab usually reaches a widget as Key_Backtab, but may also come as Key_Tab with Shift
    // held. Both must step back.
    struct Way {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    for (const Way way : {Way{Qt::Key_Tab, Qt::ControlModifier, 1},
                          Way{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                          Way{Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1}}) {
        pages->setCurrentIndex(shown.front());
        std::vector<int> visited, expected;
        std::size_t at = 0;
        // One press more than there are pages, so the walk goes round the end and on past its
        // starting page.
        for (std::size_t k = 0; k <= shown.size(); ++k) {
            // The size is added before the cast so that a step of -1 never becomes a huge unsigned
            // number. With five pages, from position 0: (0 + 5 + 4) % 5 = 4, the last page.
            at = (at + shown.size() + static_cast<std::size_t>(way.step + static_cast<int>(shown.size()))) % shown.size();
            expected.push_back(shown[at]);
            press(control_on(pages), way.key, way.modifiers);
            visited.push_back(pages->currentIndex());
        }
        EXPECT_EQ(visited, expected) << "step " << way.step;
    }
}

INSTANTIATE_TEST_SUITE_P(Types, PageKeys,
                         ::testing::Values(TypeCase{0, 635}, TypeCase{3, 633}, TypeCase{5, 635}, TypeCase{6, 635},
                                           TypeCase{12, 635}, TypeCase{2, 614}));

TEST(PageKeysOnPage, FromTheCalibrationAndServicePagesToTheNextShownOne)
{
    EditorFixture f;
    f.window().show();
    auto* pages = f.ui().tabs("pagecontrol1");
    for (const char* from : {"tab_calib_sep", "tab_service"}) {
        QWidget* page = f.ui().widget(from);
        ASSERT_TRUE(page) << from;
        const int index = pages->indexOf(page);
        // A hidden starting page would make the expected next page meaningless.
        ASSERT_TRUE(pages->isTabVisible(index)) << from;
        pages->setCurrentIndex(index);
        int next = index + 1;
        while (next < pages->count() && !pages->isTabVisible(next)) ++next;
        press(control_on(pages), Qt::Key_Tab, Qt::ControlModifier);
        // If no shown page follows, next has reached the count and the remainder gives 0: the
        // expected page is then the first tab.
        EXPECT_EQ(pages->currentIndex(), next % pages->count()) << from;
    }
}

}  // namespace
}  // namespace gnx::test
