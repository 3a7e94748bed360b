/*
 * Puts the captions and word lists of one language on the form state. The captions are computed
 * from what the form shows at that moment, so a layout that changes visibility has to run before
 * them or the menu numbers would describe the former layout.
 */
#include "form/form_language.h"

namespace gnx {
namespace {

std::vector<Caption> apply_captions(FormState& form, const std::vector<Caption>& captions)
{
    std::vector<Caption> elsewhere;
    for (const Caption& c : captions) {
        // A caption that names no control at all is dropped here and is not handed back either.
        if (c.control.empty()) continue;
        if (form.has(c.control)) {
            form.set_text(c.control, c.text);
        } else {
            elsewhere.push_back(c);
        }
    }
    return elsewhere;
}

void apply_item_lists(FormState& form, const std::vector<ItemList>& lists)
{
    for (const ItemList& list : lists) {
        if (list.mode == ListMode::rebuild) {
            form.set_items(list.control, list.items);
        } else {
            form.rename_items(list.control, list.first, list.items);
        }
    }
}

}  // namespace

LayoutFacts layout_facts(const FormState& form)
{
    LayoutFacts f;
    f.tab_din = form.shown("tab_din");
    f.lbl_1_3 = form.shown("lbl_1_3");
    f.lbl_3_5 = form.shown("lbl_3_5");
    f.lbl_7_2_2 = form.shown("lbl_7_2_2");
    f.lbl_7_2_3 = form.shown("lbl_7_2_3");
    f.lbl_7_2_4 = form.shown("lbl_7_2_4");
    f.lbl_7_3_2 = form.shown("lbl_7_3_2");
    f.TabSheet6 = form.shown("TabSheet6");
    return f;
}

std::vector<Caption> apply_language_texts(FormState& form, int language, const DeviceImage& image)
{
    if (!valid_language_index(language)) return {};
    // Read before the item lists are applied, since rebuilding a box can disturb its selection; it
    // is put back as the last step.
    const int parity_index = form.index("cmb_loc_parity");
    const auto lang = static_cast<Language>(language);
    std::vector<Caption> elsewhere = apply_captions(form, main_window_captions(lang, image, layout_facts(form)));
    apply_item_lists(form, main_window_item_lists(lang, image));
    form.set_text("stb_stat_2", language_panel_text(lang));
    form.set_index("cmb_loc_parity", parity_index);
    return elsewhere;
}

void apply_roping_texts(FormState& form, int language)
{
    if (!valid_language_index(language)) return;
    // Captions without a control on the form are discarded here, unlike in apply_language_texts.
    apply_captions(form, roping_captions(static_cast<Language>(language), layout_facts(form)));
}

}  // namespace gnx
