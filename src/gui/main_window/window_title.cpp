#include "main_window/window_title.h"

#include <QFileInfo>
#include <QWidget>

#include "editor/editor.h"
#include "main_window/unsaved_edits.h"

namespace gnx::gui {

void show_window_title(Editor& ed)
{
    QWidget* main = ed.ui.widget("TMain_Form");
    if (!main) return;
    const QString file = ed.config_file.isEmpty() ? QString() : QFileInfo(ed.config_file).fileName();
    main->setWindowTitle(file.isEmpty() ? ed.titles.main_caption + "[*]" : file + "[*] - " + ed.titles.main_caption);
}

void show_unsaved_mark(Editor& ed)
{
    QWidget* main = ed.ui.widget("TMain_Form");
    // A transfer changes the image on its way; the mark waits for its end.
    if (!main || ed.transfer_active) return;
    main->setWindowModified(ed.kept.differs(form_image(ed)));
}

}  // namespace gnx::gui
