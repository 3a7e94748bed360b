/*
 * Builds the inputs tab as a column of group boxes, one for each input, with rows generated from
 * the input's number.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

void build_inputs_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    // Groups count from 1, so the last number is input_groups itself.
    for (int i = 1; i <= page_rows::input_groups; ++i) {
        const Rows rows = page_rows::input_group_rows(i);
        box->addWidget(make_group(page_rows::input_group(i), rows.rows()));
    }
    box->addStretch(1);
    add_page(editor, page_rows::inputs_page, content, true);
}

}  // namespace gnx::gui
