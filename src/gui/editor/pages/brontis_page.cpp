/*
 * Builds the Brontis tab from row tables: settings on top, commands below them, then a nested tab
 * widget with one page for each method. The expert page holds a further tab widget of its own, so
 * the tabs go three levels deep counting the editor's. Each inner page is finished before add_page
 * receives it, and the whole content joins the editor last.
 */
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {
namespace {

QWidget* rows_page(const Rows& rows)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* host = new QWidget;
    make_grid(rows.rows(), host);
    v->addWidget(host);
    // The stretch takes the spare height, so that a page with few rows keeps them together at the
    // top.
    v->addStretch(1);
    return page;
}

QWidget* expert_tab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    QTabWidget* kinds = make_tabs(page_rows::expert_kinds_tabs);
    // Both sub-pages come from the same row generator and differ in the letter and the unit passed
    // to it.
    add_page(kinds, page_rows::expert_density_page, rows_page(page_rows::expert_points("d", "[%]")), false);
    add_page(kinds, page_rows::expert_speed_page, rows_page(page_rows::expert_points("v", "[m/s]")), false);
    v->addWidget(kinds);
    return page;
}

}  // namespace

void build_brontis_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(page_rows::brontis_settings, top);
    box->addWidget(top);
    auto* buttons = new QWidget;
    make_grid(page_rows::brontis_commands, buttons);
    box->addWidget(buttons);

    QTabWidget* methods = make_tabs(page_rows::brontis_methods_tabs);
    add_page(methods, page_rows::lumio_page, rows_page(page_rows::lumio_points()), false);
    add_page(methods, page_rows::tessel_page, rows_page(page_rows::tessel_rows()), false);
    add_page(methods, page_rows::expert_page, expert_tab(), false);
    add_page(methods, page_rows::process_correction_page, rows_page(page_rows::process_correction_rows()), false);
    box->addWidget(methods);
    box->addStretch(1);
    add_page(editor, page_rows::brontis_page, content, true);
}

}  // namespace gnx::gui
