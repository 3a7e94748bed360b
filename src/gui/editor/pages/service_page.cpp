/*
 * Builds the service tab: three status pages in a nested tab widget, with the service tools in a
 * grid below. Each status page sets its group boxes side by side and a row of buttons under them.
 * The groups pass through display_look once make_group has filled them, which turns their line
 * edits into plain displays.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {
namespace {

// The number fields of a status group show what the sensor reports and
// take no entry: they look as the panels beside them do (no white field,
// figures at the right).
QGroupBox* display_look(QGroupBox* group)
{
    // The search covers nested children too, but finds only fields that exist by now, so the group
    // must come in complete.
    for (QLineEdit* field : group->findChildren<QLineEdit*>()) {
        // Read-only rather than disabled: the text can still be selected and copied.
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = field->palette();
        // Base is the fill behind the text. Set without a colour group, it holds for the active,
        // inactive and disabled states alike.
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        // The palette above is a copy, so the field changes only when it is handed back.
        field->setPalette(p);
    }
    return group;
}

QGroupBox* sensor_group(int n)
{
    const Rows rows = page_rows::sensor_status_rows(n);
    return display_look(make_group(page_rows::sensor_status_group(n), rows.rows()));
}

QWidget* standard_status()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout;
    for (int n = 1; n <= 3; ++n) groups->addWidget(sensor_group(n));
    // Takes the spare width, so that the groups stay together at the left.
    groups->addStretch(1);
    v->addLayout(groups);
    const Rows refresh = page_rows::standard_status_buttons();
    auto* host = new QWidget;
    make_grid(refresh.rows(), host);
    v->addWidget(host);
    v->addStretch(1);
    return page;
}

QWidget* brontis_status()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout;
    // Aligned to the top, each group keeps its own height; without it the shorter ones would be
    // drawn out to the height of the tallest.
    groups->addWidget(display_look(make_group(page_rows::brontis_status_group, page_rows::brontis_status)), 0, Qt::AlignTop);
    groups->addWidget(display_look(make_group(page_rows::e2c_status_group, page_rows::e2c_status)), 0, Qt::AlignTop);
    groups->addWidget(display_look(make_group(page_rows::e3c_status_group, page_rows::e3c_status)), 0, Qt::AlignTop);
    groups->addStretch(1);
    v->addLayout(groups);
    const Rows refresh = page_rows::brontis_status_buttons();
    auto* host = new QWidget;
    make_grid(refresh.rows(), host);
    v->addWidget(host);
    v->addStretch(1);
    return page;
}

QWidget* speed_status()
{
    const Rows rows = page_rows::speed_status_rows();
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout;
    groups->addWidget(display_look(make_group(page_rows::speed_status_group, rows.rows())), 0, Qt::AlignTop);
    groups->addStretch(1);
    v->addLayout(groups);
    const Rows buttons = page_rows::speed_status_buttons();
    auto* host = new QWidget;
    make_grid(buttons.rows(), host);
    v->addWidget(host);
    v->addStretch(1);
    return page;
}

}  // namespace

void build_service_page(QTabWidget* editor)
{
    // Set by make_content to the layout that receives the parts of the page.
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    QTabWidget* pages = make_tabs(page_rows::service_status_tabs);
    add_page(pages, page_rows::standard_status_page, standard_status(), false);
    add_page(pages, page_rows::brontis_status_page, brontis_status(), false);
    add_page(pages, page_rows::speed_status_page, speed_status(), false);
    box->addWidget(pages);
    auto* host = new QWidget;
    make_grid(page_rows::service_tools, host);
    box->addWidget(host);
    box->addStretch(1);
    add_page(editor, page_rows::service_page, content, true);
}

}  // namespace gnx::gui
