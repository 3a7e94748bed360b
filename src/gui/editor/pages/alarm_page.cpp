/*
 * Adds the alarm tab by handing its page entry and row table to add_rows_page.
 */
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

void build_alarm_page(QTabWidget* editor)
{
    add_rows_page(editor, page_rows::alarm_page, page_rows::alarm);
}

}  // namespace gnx::gui
