/*
 * Builds the tab of the two digital inputs, one group per input with its function, direction and
 * filter time. Names and captions carry the input number, which other code needs to find the
 * controls.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QTabWidget>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"

namespace gnx::gui {

void build_inputs_page(QTabWidget* editor)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    // These label names do not follow the input number, so they are picked by i - 1 instead of a
    // '#' pattern.
    static constexpr const char* filter_units[] = {"Label19:[s]", "Label31:[s]"};
    for (int i = 1; i <= 2; ++i) {
        Rows rows;
        rows.add({"lbl_6_#_1:7.#.1 Funktion", "cmb_inp#_fun"}, i);
        rows.add({"lbl_6_#_2:7.#.2 Wirkrichtung", "cmb_inp#_dir"}, i);
        rows.add({"lbl_6_#_3:7.#.3 Filter", "txt_inp#_filt", filter_units[i - 1]}, i);
        const std::string title = "grp_6_" + std::to_string(i) + ":7." + std::to_string(i) + " Digitaleingang " +
                                  std::to_string(i);
        box->addWidget(make_group(title, rows.rows()));
    }
    box->addStretch(1);
    add_page(editor, "tab_din:Digitaleingänge", content, true);
}

}  // namespace gnx::gui
