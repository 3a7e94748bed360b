/*
 * Builds the output tab: a grid of general rows first, then one group box for each output group,
 * with title and rows generated from the group's number.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

void build_output_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* part = new QWidget;
    make_grid(page_rows::output, part);
    box->addWidget(part);
    // Groups count from 1, with output_groups as the last.
    for (int g = 1; g <= page_rows::output_groups; ++g) {
        const Rows group = page_rows::output_group_rows(g);
        box->addWidget(make_group(page_rows::output_group(g), group.rows()));
    }
    box->addStretch(1);
    add_page(editor, page_rows::output_page, content, true);
}

}  // namespace gnx::gui
