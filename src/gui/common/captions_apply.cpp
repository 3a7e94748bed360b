/*
 * Puts translated captions on a window through a Controls index built afresh on each call, so
 * controls added since the last call are found too.
 */
#include "common/captions_apply.h"

#include <QAction>
#include <QWidget>

#include "common/controls.h"

namespace gnx::gui {

void apply_captions_to(QWidget* window, const std::vector<Caption>& captions)
{
    Controls ui;
    ui.index(window);
    for (const Caption& c : captions) {
        if (c.control.empty()) {
            window->setWindowTitle(qs(c.text));
        } else if (ui.has(c.control)) {
            ui.set_text(c.control, qs(c.text));
        } else if (auto* action = window->findChild<QAction*>(qs(c.control))) {
            // A QAction is no QWidget, so the index never holds it.
            action->setText(qs(c.text));
        }
    }
}

}  // namespace gnx::gui
