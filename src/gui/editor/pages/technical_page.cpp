/*
 * Builds the technical tab: a grid of buttons above a memo.
 */
#include <QBoxLayout>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

void build_technical_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* top = new QWidget;
    make_grid(page_rows::technical_buttons, top);
    box->addWidget(top);
    auto* text = new QWidget;
    make_grid(page_rows::technical_memo, text);
    // With the only stretch factor in the column, the memo takes the height left over; hence no
    // stretch follows.
    box->addWidget(text, 1);
    add_page(editor, page_rows::technical_page, content, true);
}

}  // namespace gnx::gui
