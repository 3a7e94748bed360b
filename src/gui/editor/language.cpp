/*
 * Puts the texts of a language into the editor by way of its form state: the window is read into
 * the form, the core changes the form, and apply_form carries the differences back. The main path
 * also sets the message catalogue, Qt's own translations and the window titles before that, and
 * the menu captions, column alignment and tooltips after it.
 */
#include "editor/language.h"

#include <QAction>
#include <QWidget>

#include "common/qt_translations.h"
#include "editor/editor.h"
#include "editor/field_tooltips.h"
#include "editor/form_widgets.h"
#include "editor/value_columns.h"
#include "form/form_language.h"
#include "main_window/window_title.h"
#include "unit/configuration_transfer.h"

namespace gnx::gui {
namespace {

// Captions that name no control are the main window's menu items.
void apply_menu_captions(const Controls& ui, const std::vector<Caption>& captions)
{
    QWidget* window = ui.widget("TMain_Form");
    if (!window) return;
    for (const Caption& c : captions)
        if (auto* action = window->findChild<QAction*>(qs(c.control))) action->setText(qs(c.text));
}

}  // namespace

void apply_language_roping(Editor& ed, int language)
{
    if (!valid_language_index(language)) return;
    apply_roping_texts(read_form(ed), language);
    apply_form(ed);
}

void apply_language_main(Editor& ed, int language)
{
    const Controls& ui = ed.ui;
    // Read before any text changes, so that what the user has typed is in the form when it is
    // applied again.
    FormState& form = read_form(ed);
    DeviceImage& image = ed.image();
    if (valid_language_index(language)) {
        const auto lang = static_cast<Language>(language);
        ed.session.texts.set_language(lang);
        if (QWidget* main = ui.widget("TMain_Form")) use_qt_translations(main, lang);
        const WindowTitles w = window_titles(lang, image.sensor_type(), image.firmware_version());
        ed.titles = TitleTexts{qs(w.application), qs(w.ProtocolTitle), qs(w.ProtocolHeader), qs(w.main_caption)};
        show_window_title(ed);
    }
    // Outside the language check on purpose of the header's rule: the firmware panel below needs
    // it no less with an index such as 3.
    const std::vector<Caption> menus = apply_language_texts(form, language, image);
    form.set_text("stb_stat_1", fw_version_text(image, ed.session.texts));
    // Applied before the columns are aligned, so that the alignment finds the widgets with their
    // new texts.
    apply_form(ed);
    apply_menu_captions(ui, menus);
    align_value_columns(ui.widget("pagecontrol1"));
    apply_field_tooltips(ed, language);
    ed.note_changes_due();
}

}  // namespace gnx::gui
