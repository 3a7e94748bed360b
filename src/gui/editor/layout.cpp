#include "editor/layout.h"

#include <QWidget>

#include "common/window_polled.h"
#include "editor/editor.h"
#include "editor/field_tooltips.h"
#include "editor/form_widgets.h"
#include "editor/value_columns.h"
#include "form/form_layout.h"

namespace gnx::gui {
namespace {

// Rows shown or hidden on a page that is not in front leave the layouts
// around them with the sizes of before (a widget out of sight passes no
// change of its size on), and the rows of a form would spread over the old
// height when the page comes to the front. Every form is asked again.
void refresh_page_geometry(const Controls& ui)
{
    QWidget* pages = ui.widget("pagecontrol1");
    if (!pages) return;
    for (QWidget* w : pages->findChildren<QWidget*>())
        if (w->layout()) w->updateGeometry();
}

}  // namespace

void apply_layout(Editor& ed)
{
    const LayoutOutcome outcome = lay_out(read_form(ed), ed.image(), LayoutInputs{ed.session.PortOpen, ed.speed_block_read});
    apply_form(ed);
    if (outcome.parity_reset && ed.set_com) ed.set_com();
    const Controls& ui = ed.ui;
    align_value_columns(ui.widget("pagecontrol1"));
    refresh_page_geometry(ui);
    apply_field_tooltips(ed, ed.LanguageIndex);
    ed.note_changes_due();
    announce_rebuilt(ui.widget("TMain_Form"));
}

}  // namespace gnx::gui
