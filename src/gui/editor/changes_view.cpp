/*
 * Turns value changes into rows of page, field, old and new value and lists them in a dialog.
 * show_changes() sets the kept configuration against the form, compare_with_unit() sets a fresh
 * read of the unit against it; both go through change_rows() and list_dialog(). The rows are texts
 * taken at the moment of the call, so an open dialog does not follow later edits.
 */
#include "editor/changes_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "unit/configuration_transfer.h"
#include "model/register_names.h"
#include "editor/editor.h"
#include "editor/field_tooltips.h"
#include "main_window/unsaved_edits.h"

namespace gnx::gui {
namespace {

QString message(const Editor& ed, MsgId id) { return qs(ed.session.texts(id)); }

// The tabs the field stands on, outermost first.
QString page_of(QWidget* field)
{
    QStringList tabs;
    // Climbs from the field to the window. At each step the nearest tab widget above is asked
    // whether this widget is one of its pages; tabs further out get their turn as the climb goes
    // on. A field on tab B inside tab A gives "A / B".
    for (QWidget* w = field; w && w->parentWidget(); w = w->parentWidget()) {
        // A tab widget's pages sit in its stack, two levels below it.
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
            auto* tab_widget = qobject_cast<QTabWidget*>(up);
            if (!tab_widget) continue;
            if (const int at = tab_widget->indexOf(w); at >= 0) tabs.prepend(tab_widget->tabText(at));
            break;
        }
    }
    return tabs.join(" / ");
}

QString shown_value(const Editor& ed, QWidget* w, const DeviceImage& image, const ValueChange& c)
{
    const QString text = qs(change_value_text(image, c, ed.sep()));
    // The value of a box is the position of its entry: "2" shows the third entry's text. A number
    // without an entry is shown as it is. Without a widget the casts give null and the plain text
    // remains.
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        bool ok = false;
        const int item = text.toInt(&ok);
        return ok && item >= 0 && item < box->count() ? box->itemText(item) : text;
    }
    if (qobject_cast<QCheckBox*>(w)) return message(ed, text == "0" ? MsgId::ChangesOff : MsgId::ChangesOn);
    // The quotes make an empty text or blanks at its ends visible.
    if (c.field.row && field_format(*c.field.row, *c.field.set).encoding == Encoding::text) return "\"" + text + "\"";
    return text;
}

// Not modal: it shows the dialog and returns at once. The dialog deletes itself on closing, so the
// returned pointer must not be used after that.
QDialog* list_dialog(Editor& ed, QWidget* parent, const QString& title, const std::vector<ChangeRow>& rows,
                     MsgId before, MsgId after, MsgId none)
{
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName("dlg_changes");
    dialog->setWindowTitle(title);
    auto* v = new QVBoxLayout(dialog);
    if (rows.empty()) {
        auto* label = new QLabel(message(ed, none), dialog);
        label->setObjectName("lbl_changes_none");
        label->setWordWrap(true);
        v->addWidget(label);
    }
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 4, dialog);
    table->setObjectName("tbl_changes");
    table->setHorizontalHeaderLabels({message(ed, MsgId::ChangesColumnPage), message(ed, MsgId::ChangesColumnField),
                                      message(ed, before), message(ed, after)});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ChangeRow& row = rows[static_cast<std::size_t>(r)];
        const QString cells[] = {row.page, row.field, row.before, row.after};
        for (int c = 0; c < 4; ++c) table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The widths summed up for the dialog's size below depend on this step.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setVisible(!rows.empty());
    v->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    v->addWidget(buttons);
    int width = 0;
    for (int c = 0; c < 4; ++c) width += table->columnWidth(c);
    // The height grows by 30 per row within limits: 2 rows give 180, raised to 240; 10 give 420;
    // 20 give 720, cut to 640.
    dialog->resize(std::clamp(width + 60, 480, 1200), rows.empty() ? 140 : std::clamp(120 + 30 * static_cast<int>(rows.size()), 240, 640));
    dialog->show();
    return dialog;
}

}  // namespace

// The changes must come from comparing these same two images, as both value columns are read from
// them.
std::vector<ChangeRow> change_rows(Editor& ed, const std::vector<ValueChange>& changes, const DeviceImage& before,
                                   const DeviceImage& after)
{
    std::vector<ChangeRow> rows;
    for (const ValueChange& c : changes) {
        QWidget* w = c.field.row ? ed.ui.widget(c.field.name) : nullptr;
        ChangeRow row;
        QString unit;
        if (w) {
            row.page = page_of(w);
            FieldSurroundings around;
            read_grid(w, around);
            row.field = qs(around.caption);
            if (!around.unit.empty()) unit = " " + qs(around.unit);
            // The name is looked for in three places: the caption found around the field, then a
            // check box's own text, and last the field's internal name, so the cell does not stay
            // blank for want of a caption.
            if (row.field.isEmpty())
                if (auto* check = qobject_cast<QCheckBox*>(w)) row.field = check->text();
            if (row.field.isEmpty()) row.field = qs(c.field.name);
        } else {
            // A value without a widget is named by its register number, the base of its block plus
            // its index.
            const int base = c.block == Block::param ? param_base : calib_base;
            row.field = message(ed, MsgId::ChangesRegister).replace("%1", QString::number(base + c.field.index));
        }
        row.before = shown_value(ed, w, before, c) + unit;
        row.after = shown_value(ed, w, after, c) + unit;
        rows.push_back(row);
    }
    return rows;
}

QDialog* show_changes(Editor& ed, QWidget* parent)
{
    const DeviceImage form = form_image(ed);
    const DeviceImage kept = ed.kept.kept_like(form);
    // The kept image is the "before" side here; the order must be the same in both calls and match
    // the column titles.
    return list_dialog(ed, parent, message(ed, MsgId::ChangesTitle), change_rows(ed, changed_values(kept, form), kept, form),
                       MsgId::ChangesColumnKept, MsgId::ChangesColumnNew, MsgId::ChangesNone);
}

// Returns null when the reading fails, and then no dialog opens.
QDialog* compare_with_unit(Editor& ed, QWidget* parent)
{
    const DeviceImage form = form_image(ed);
    // The reading goes into a copy, so the form's own image stays untouched for the comparison.
    DeviceImage unit = form;
    {
        Session& s = ed.session;
        DeviceContext ctx{s.master(), unit, s.user(), s.texts};
        s.user().set_busy(true);
        const bool read = read_configuration(ctx);
        // Reset before the result is looked at, so that a failed reading does not leave the user
        // interface busy.
        s.user().set_busy(false);
        if (!read) return nullptr;
    }
    // The unit's blocks in the form's frame: what the form shows is laid out
    // for the form's type and firmware.
    DeviceImage from_unit = form;
    // Only these two blocks come from the unit; everything else in the image stays the form's, so
    // both sides are read with the same layout.
    from_unit.ParamBlock = unit.ParamBlock;
    from_unit.CalibBlock = unit.CalibBlock;
    return list_dialog(ed, parent, message(ed, MsgId::CompareUnitTitle),
                       change_rows(ed, changed_values(from_unit, form), from_unit, form), MsgId::CompareUnitColumnUnit,
                       MsgId::CompareUnitColumnForm, MsgId::CompareUnitSame);
}

void connect_change_views(Editor& ed, QWidget* window)
{
    // The window is the context of both connections, which end with it. The editor is captured by
    // reference and has to outlive them.
    QObject::connect(qobject_cast<QPushButton*>(ed.ui.widget("cmd_changes")), &QPushButton::clicked, window,
                     [&ed, window] { show_changes(ed, window); });
    QObject::connect(qobject_cast<QPushButton*>(ed.ui.widget("cmd_compare_unit")), &QPushButton::clicked, window,
                     [&ed, window] { compare_with_unit(ed, window); });
}

}  // namespace gnx::gui
