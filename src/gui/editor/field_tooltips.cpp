/*
 * Gives each placed field of the image its tooltip. The widget is looked up by name, its caption
 * and unit are read from the neighbouring grid cells, box items or check box text and the
 * carrier's caption are added, and field_tooltip makes the text from it all. The surroundings are
 * taken as the window shows them, so layout and language must be applied first.
 */
#include "editor/field_tooltips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <string>

#include "form/config_changes.h"
#include "model/register_map.h"
#include "editor/editor.h"
#include "texts/field_tooltip.h"

namespace gnx::gui {
namespace {

std::string text_of(const QString& s) { return s.toStdString(); }

// The shown label in a grid cell, or nullptr.
QLabel* shown_label_at(QGridLayout* grid, int row, int column)
{
    // Several alternatives can sit in one cell, so all items are searched for the one not hidden
    // instead of taking the first at that position.
    for (int i = 0; i < grid->count(); ++i) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        if (r != row || c != column) continue;
        auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
        // isHidden and not isVisible: a label on a tab that is not in front is invisible, yet
        // still the one meant.
        if (label && !label->isHidden()) return label;
    }
    return nullptr;
}

}  // namespace

// The row's caption (its first column) and the unit right of the field.
void read_grid(QWidget* field, FieldSurroundings& around)
{
    QWidget* parent = field->parentWidget();
    auto* grid = parent ? qobject_cast<QGridLayout*>(parent->layout()) : nullptr;
    // A field outside a grid leaves around as it came, with no caption or unit added.
    if (!grid) return;
    const int at = grid->indexOf(field);
    if (at < 0) return;
    int row = 0, column = 0, rs = 0, cs = 0;
    grid->getItemPosition(at, &row, &column, &rs, &cs);
    if (column > 0) {
        if (QLabel* caption = shown_label_at(grid, row, 0)) around.caption = text_of(caption->text());
    }
    // The column span is added to step past the field: at column 1 with span 2 the unit is looked
    // for in column 3. Only a label starting with a bracket counts, so a neighbouring caption is
    // not taken for a unit.
    if (QLabel* unit = shown_label_at(grid, row, column + cs); unit && unit->text().startsWith('['))
        around.unit = text_of(unit->text());
}

namespace {

std::string carrier_caption(const Editor& ed, WriteCarrier carrier)
{
    switch (carrier) {
    case WriteCarrier::baud_address: return text_of(ed.ui.text("chk_ovr_baud"));
    case WriteCarrier::measurement: return text_of(ed.ui.text("chk_ovr_calib"));
    case WriteCarrier::io: return text_of(ed.ui.text("chk_ovr_iocal"));
    default: return {};
    }
}

}  // namespace

void apply_field_tooltips(Editor& ed, int language_index)
{
    // An invalid index leaves the present tooltips standing.
    if (!valid_language_index(language_index)) return;
    const auto language = static_cast<Language>(language_index);
    const DeviceImage& image = ed.image();
    for (const PlacedField& place : placed_fields(image)) {
        QWidget* w = ed.ui.widget(place.name);
        if (!w) continue;
        FieldSurroundings around;
        read_grid(w, around);
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i) around.items.push_back(text_of(box->itemText(i)));
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            around.check_box = true;
            // The row's caption goes first; the check box's own text only fills in when there is
            // none.
            if (around.caption.empty()) around.caption = text_of(check->text());
        }
        around.carrier_caption = carrier_caption(ed, write_carrier(place.row->block, place.index));
        w->setToolTip(QString::fromStdString(
            field_tooltip(language, *place.row, *place.set, place.k, image, ed.sep(), around)));
    }
}

}  // namespace gnx::gui
