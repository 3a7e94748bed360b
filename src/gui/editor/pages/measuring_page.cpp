/*
 * Adds the measuring tab by handing its page entry and row table to add_rows_page.
 */
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

void build_measuring_page(QTabWidget* editor)
{
    add_rows_page(editor, page_rows::measuring_page, page_rows::measuring);
}

}  // namespace gnx::gui
