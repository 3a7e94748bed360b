#include "editor/form_widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include "common/controls.h"
#include "editor/editor.h"

namespace gnx::gui {
namespace {

const QString red_text = QStringLiteral("color: red;");

ControlKind kind_of(const QWidget* w, const QString& name)
{
    if (tab_place(w).tabs) return ControlKind::page;
    if (qobject_cast<const QTabWidget*>(w)) return ControlKind::tabs;
    if (qobject_cast<const QLineEdit*>(w)) return ControlKind::edit;
    if (qobject_cast<const QComboBox*>(w)) return ControlKind::box;
    if (qobject_cast<const QCheckBox*>(w)) return ControlKind::check;
    if (qobject_cast<const QAbstractButton*>(w)) return ControlKind::button;
    if (qobject_cast<const QLabel*>(w)) return name.startsWith(QLatin1String("pnl_")) ? ControlKind::panel : ControlKind::label;
    if (qobject_cast<const QPlainTextEdit*>(w)) return ControlKind::memo;
    if (qobject_cast<const QProgressBar*>(w)) return ControlKind::bar;
    if (qobject_cast<const QGroupBox*>(w)) return ControlKind::group;
    return ControlKind::frame;
}

std::vector<std::string> items_of(const QComboBox* box)
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(box->count()));
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

bool has_text(ControlKind kind)
{
    return kind != ControlKind::box && kind != ControlKind::memo && kind != ControlKind::bar && kind != ControlKind::tabs &&
           kind != ControlKind::frame;
}

}  // namespace

void read_form_state(const Controls& ui, FormState& form)
{
    form.forget_shows();
    for (auto it = ui.all().begin(); it != ui.all().end(); ++it) {
        const QWidget* w = it.value();
        const std::string name = it.key().toStdString();
        ControlState s;
        s.kind = kind_of(w, it.key());
        s.shown = ui.shown(name);
        s.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        s.marked = w->styleSheet() == red_text;
        if (s.kind != ControlKind::memo) s.text = ui.text(name).toStdString();
        if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            s.items = items_of(box);
            s.index = box->currentIndex();
        } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
            s.checked = check->isChecked();
        } else if (const auto* bar = qobject_cast<const QProgressBar*>(w)) {
            s.value = bar->value();
            s.maximum = bar->maximum();
        }
        form.add(name, std::move(s));
    }
}

bool apply_form_state(const FormState& form, const Controls& ui)
{
    bool changed = false;
    // Shown and hidden in the order the core decided it; a widget shown the
    // first time lays its rows out as they stand then.
    for (const FormState::ShowCall& call : form.show_calls()) {
        QWidget* w = ui.widget(call.name);
        if (!w) continue;
        const bool first_show = call.visible && !w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (ui.shown(call.name) != call.visible || first_show) {
            const QSignalBlocker quiet(w);
            ui.show(call.name, call.visible);
            changed = true;
        }
    }
    for (const auto& [name, s] : form.all()) {
        QWidget* w = ui.widget(name);
        if (!w) continue;
        const QSignalBlocker quiet(w);
        if (ui.shown(name) != s.shown) {
            ui.show(name, s.shown);
            changed = true;
        }
        if (w->testAttribute(Qt::WA_ForceDisabled) == s.enabled) {
            w->setEnabled(s.enabled);
            changed = true;
        }
        if ((w->styleSheet() == red_text) != s.marked) {
            w->setStyleSheet(s.marked ? red_text : QString());
            changed = true;
        }
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (items_of(box) != s.items) {
                box->clear();
                for (const std::string& item : s.items) box->addItem(qs(item));
                changed = true;
            }
            if (box->currentIndex() != s.index) {
                box->setCurrentIndex(s.index);
                changed = true;
            }
            continue;
        }
        if (auto* check = qobject_cast<QCheckBox*>(w); check && check->isChecked() != s.checked) {
            check->setChecked(s.checked);
            changed = true;
        }
        if (auto* bar = qobject_cast<QProgressBar*>(w); bar && bar->value() != s.value) {
            bar->setValue(s.value);
            changed = true;
        }
        if (has_text(s.kind) && ui.text(name) != qs(s.text)) {
            ui.set_text(name, qs(s.text));
            changed = true;
        }
    }
    return changed;
}

FormState& read_form(Editor& ed)
{
    read_form_state(ed.ui, ed.form);
    return ed.form;
}

void apply_form(Editor& ed)
{
    if (apply_form_state(ed.form, ed.ui)) ed.note_changes_due();
}

}  // namespace gnx::gui
