/*
 * Builds the calibration tab: the settings grid, a nested tab widget with one page of points
 * common to all and one for each of three sensors, and the roping group underneath. The finished
 * content joins the editor last.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {
namespace {

QWidget* point_page(const Rows& rows)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* grid_host = new QWidget;
    make_grid(rows.rows(), grid_host);
    v->addWidget(grid_host);
    // Keeps the rows at the top when another page of the tab widget is taller.
    v->addStretch(1);
    return page;
}

}  // namespace

void build_calibration_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(page_rows::calibration_settings, top);
    box->addWidget(top);

    QTabWidget* points = make_tabs(page_rows::calibration_points_tabs);
    add_page(points, page_rows::calibration_common_page, point_page(page_rows::calibration_common_points()), false);
    // Sensors count from 1 but their page entries from 0: sensor 3 takes
    // calibration_sensor_pages[2].
    for (int s = 1; s <= 3; ++s)
        add_page(points, page_rows::calibration_sensor_pages[s - 1], point_page(page_rows::calibration_sensor_points(s)), false);
    box->addWidget(points);

    box->addWidget(make_group(page_rows::roping_group, page_rows::roping));
    box->addStretch(1);
    add_page(editor, page_rows::calibration_page, content, true);
}

}  // namespace gnx::gui
