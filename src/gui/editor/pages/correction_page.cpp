/*
 * Builds the correction tab from top to bottom: the calibration grid, the correction table in a
 * group box, and the rows for the behaviour on error. The stretch at the end keeps all three
 * together at the top.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

void build_correction_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(page_rows::correction_calibration, top);
    box->addWidget(top);
    const Rows table = page_rows::correction_table_rows();
    box->addWidget(make_group(page_rows::correction_table_group, table.rows()));
    auto* bottom = new QWidget;
    make_grid(page_rows::correction_on_error, bottom);
    box->addWidget(bottom);
    box->addStretch(1);
    add_page(editor, page_rows::correction_page, content, true);
}

}  // namespace gnx::gui
