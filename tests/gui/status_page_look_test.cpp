// The sensor status pages show what a sensor reports: every value of a group
// stands in one column of one width, the number fields take no entry and do
// not look as if they would, and a temperature carries its unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <set>
#include <vector>

#include "editor/layout.h"
#include "editor/presentation.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

struct GroupCase {
    int type;
    const char* page;
    const char* group;
    std::vector<const char*> temperatures;  // panels that carry °C
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.group << " of type " << c.type; }

class StatusGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(StatusGroup, ValuesInOneColumnDisplayOnlyWithUnits)
{
    const GroupCase& c = GetParam();
    EditorFixture f;
    f.image().set_sensor_type(c.type);
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    f.window().show();
    f.ui().tabs("pagecontrol1")->setCurrentWidget(f.ui().widget("tab_service"));
    f.ui().tabs("pg_service")->setCurrentWidget(f.ui().widget(c.page));
    QApplication::processEvents();
    auto* group = qobject_cast<QGroupBox*>(f.ui().widget(c.group));
    ASSERT_TRUE(group && group->isVisible());

    std::set<int> lefts, widths;
    for (QWidget* w : group->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const QString name = w->objectName();
        const bool panel = name.startsWith("pnl_");
        if (auto* field = qobject_cast<QLineEdit*>(w)) {
            EXPECT_TRUE(field->isReadOnly()) << name.toStdString();
            EXPECT_EQ(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window))
                << name.toStdString() << " looks like an entry field";
        } else if (!panel) {
            continue;
        }
        lefts.insert(w->x());
        widths.insert(w->width());
    }
    EXPECT_EQ(lefts.size(), 1u) << "values in one column";
    EXPECT_EQ(widths.size(), 1u) << "values of one width";

    for (const char* name : c.temperatures) {
        QWidget* panel = f.ui().widget(name);
        ASSERT_TRUE(panel && panel->isVisible()) << name;
        // The label right of the panel, on its line.
        QLabel* unit = nullptr;
        for (QLabel* l : group->findChildren<QLabel*>())
            if (l->isVisible() && l->geometry().left() > panel->geometry().right() &&
                l->geometry().contains(l->geometry().left() + 1, panel->geometry().center().y()))
                unit = l;
        ASSERT_TRUE(unit) << name << " has nothing beside it";
        EXPECT_EQ(unit->text(), "°C") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StatusGroup,
    ::testing::Values(GroupCase{0, "tab_sens_stat_std", "grp_sens_1", {"pnl_s1_temp"}},
                      GroupCase{0, "tab_sens_stat_std", "grp_sens_3", {"pnl_s3_temp"}},
                      GroupCase{6, "tab_sens_stat_brontis", "grp_brontis_sens", {"pnl_brontis_temp"}}));

}  // namespace
}  // namespace gnx::test
