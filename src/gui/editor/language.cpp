#include "editor/language.h"

#include <QAction>
#include <QComboBox>
#include <QWidget>

#include "common/qt_translations.h"
#include "unit/configuration_transfer.h"
#include "editor/editor.h"
#include "editor/field_tooltips.h"
#include "editor/value_columns.h"
#include "main_window/window_title.h"
#include "texts/captions.h"

namespace gnx::gui {
namespace {

LayoutFacts layout_facts(const Controls& ui)
{
    LayoutFacts f;
    f.tab_din = ui.shown("tab_din");
    f.lbl_1_3 = ui.shown("lbl_1_3");
    f.lbl_3_5 = ui.shown("lbl_3_5");
    f.lbl_7_2_2 = ui.shown("lbl_7_2_2");
    f.lbl_7_2_3 = ui.shown("lbl_7_2_3");
    f.lbl_7_2_4 = ui.shown("lbl_7_2_4");
    f.lbl_7_3_2 = ui.shown("lbl_7_3_2");
    f.TabSheet6 = ui.shown("TabSheet6");
    return f;
}

// Captions by control name; menu items are actions of the main window.
void apply_captions(const Controls& ui, const std::vector<Caption>& captions)
{
    QWidget* window = ui.widget("TMain_Form");
    for (const Caption& c : captions) {
        if (c.control.empty()) continue;
        if (ui.has(c.control)) {
            ui.set_text(c.control, qs(c.text));
        } else if (auto* action = window ? window->findChild<QAction*>(qs(c.control)) : nullptr) {
            action->setText(qs(c.text));
        }
    }
}

void apply_item_lists(const Controls& ui, const std::vector<ItemList>& lists)
{
    for (const ItemList& list : lists) {
        auto* box = qobject_cast<QComboBox*>(ui.widget(list.control));
        if (!box) continue;
        if (list.mode == ListMode::rebuild) {
            box->clear();
            for (const std::string& item : list.items) box->addItem(qs(item));
        } else {
            for (std::size_t i = 0; i < list.items.size(); ++i) {
                const int at = list.first + static_cast<int>(i);
                if (at < box->count()) box->setItemText(at, qs(list.items[i]));
            }
        }
    }
}

}  // namespace

void apply_language_roping(Editor& ed, int language)
{
    if (!valid_language_index(language)) return;
    apply_captions(ed.ui, roping_captions(static_cast<Language>(language), layout_facts(ed.ui)));
}

void apply_language_main(Editor& ed, int language)
{
    const Controls& ui = ed.ui;
    QComboBox* parity = ui.combo("cmb_loc_parity");
    const int parity_index = parity->currentIndex();
    if (valid_language_index(language)) {
        const auto lang = static_cast<Language>(language);
        DeviceImage& image = ed.image();
        ed.session.texts.set_language(lang);
        if (QWidget* main = ui.widget("TMain_Form")) use_qt_translations(main, lang);
        const WindowTitles w = window_titles(lang, image.sensor_type(), image.firmware_version());
        ed.titles = TitleTexts{qs(w.application), qs(w.ProtocolTitle), qs(w.ProtocolHeader), qs(w.main_caption)};
        show_window_title(ed);
        apply_captions(ui, main_window_captions(lang, image, layout_facts(ui)));
        apply_item_lists(ui, main_window_item_lists(lang, image));
        ui.set_text("stb_stat_2", qs(language_panel_text(lang)));
    }
    ui.set_text("stb_stat_1", qs(fw_version_text(ed.image(), ed.session.texts)));
    parity->setCurrentIndex(parity_index);
    align_value_columns(ui.widget("pagecontrol1"));
    apply_field_tooltips(ed, language);
    ed.note_changes_due();
}

}  // namespace gnx::gui
