/*
 * Copies the window's widgets into the form state and writes the form back, touching only what
 * differs. FormBinding keeps a list of widgets with their typed pointers and form entries, made
 * again when window or form no longer match it. The calls come in pairs: read fills the form and
 * starts a new round, the core changes the form, and apply then visits just the touched entries.
 * An apply without a read before it compares every entry. Widget signals are blocked during
 * changes, and apply_form reports a change through note_changes_due.
 */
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
#include <QAbstractItemModel>
#include <memory>
#include <optional>
#include <QTabWidget>
#include <QAnyStringView>
#include <QUtf8StringView>

#include "common/controls.h"
#include "editor/editor.h"

namespace gnx::gui {
namespace {

// Also the string by which bind recognises a mark already set, so both uses must share it.
const QString red_text = QStringLiteral("color: red;");

// The order of the tests matters. A tab's page can be any type of widget and is asked for first,
// and a QCheckBox is also a QAbstractButton, so the check comes before the button.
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

// Tells for which kinds apply writes the text. A box is set through its index instead, and a
// memo's text is not mirrored at all.
bool has_text(ControlKind kind)
{
    return kind != ControlKind::box && kind != ControlKind::memo && kind != ControlKind::bar && kind != ControlKind::tabs &&
           kind != ControlKind::frame;
}

// A widget with the typed pointers and the tab place looked up once.
}  // namespace

// One widget with its form entry. Typed pointers that do not fit the widget stay null; a check box
// has both check and button set, and its text goes through button.
struct BoundControl {
    QWidget* w = nullptr;
    // Points into the form itself, not at a copy, so it holds only as long as the entry stays
    // where it is; bound_to decides when it must be taken anew.
    ControlState* state = nullptr;
    ControlKind kind = ControlKind::frame;
    // tabs is set only for a page of a tab widget; the index is that of bind time and holds until
    // the next bind.
    TabPlace tab;
    QLineEdit* edit = nullptr;
    QComboBox* box = nullptr;
    QCheckBox* check = nullptr;
    QLabel* label = nullptr;
    QAbstractButton* button = nullptr;
    QGroupBox* group = nullptr;
    QProgressBar* bar = nullptr;
    // A box's items as last taken from or given to the widget; its model
    // clears known on every change of its rows, so that only a box whose
    // list changed since is compared item by item.
    std::shared_ptr<bool> items_known;
    // The red mark as last read or applied: only applying a form state sets
    // the editor's style sheets.
    bool marked = false;
    std::vector<std::string> known_items;
};

namespace {

// As Controls::shown, show and text, on a bound widget.
bool shown_of(const BoundControl& c) { return c.tab.tabs ? c.tab.tabs->isTabVisible(c.tab.index) : !c.w->isHidden(); }

// A page is shown or hidden by its tab: setVisible on the page would leave the tab in the bar, and
// pages behind the front one are hidden anyway.
void show_bound(const BoundControl& c, bool visible)
{
    if (c.tab.tabs) {
        c.tab.tabs->setTabVisible(c.tab.index, visible);
    } else {
        c.w->setVisible(visible);
    }
}

QString text_of(const BoundControl& c)
{
    if (c.tab.tabs) return c.tab.tabs->tabText(c.tab.index);
    if (c.edit) return c.edit->text();
    // With nothing selected the text is empty, even if an editable box has something typed in it.
    if (c.box) return c.box->currentIndex() < 0 ? QString() : c.box->currentText();
    if (c.label) return c.label->text();
    if (c.button) return c.button->text();
    if (c.group) return c.group->title();
    return {};
}

// Boxes, memos and bars have no branch here, so a text given for them has no effect.
void set_text_of(const BoundControl& c, const QString& text)
{
    if (c.tab.tabs) {
        c.tab.tabs->setTabText(c.tab.index, text);
    } else if (c.edit) {
        c.edit->setText(text);
    } else if (c.label) {
        c.label->setText(text);
    } else if (c.button) {
        c.button->setText(text);
    } else if (c.group) {
        c.group->setTitle(text);
    }
}

bool same(QStringView shown, const std::string& kept)
{
    // Compares UTF-16 with UTF-8 directly, which spares a converted string for each control on
    // each read.
    return QAnyStringView::equal(shown, QUtf8StringView(kept.data(), static_cast<qsizetype>(kept.size())));
}

// Whether the box's items are those of the state, from what is known of
// the widget when its list has not changed since.
bool same_items(const BoundControl& c, const std::vector<std::string>& items)
{
    // Only for boxes: items_known is null for other widgets.
    if (*c.items_known) return c.known_items == items;
    if (static_cast<std::size_t>(c.box->count()) != items.size()) return false;
    for (int i = 0; i < c.box->count(); ++i)
        if (!same(c.box->itemText(i), items[static_cast<std::size_t>(i)])) return false;
    return true;
}

// Must be called after the widget has been filled. Filling changes the model, whose signals clear
// the flag, so setting it earlier would be undone at once.
void know_items(BoundControl& c, const std::vector<std::string>& items)
{
    c.known_items = items;
    *c.items_known = true;
}


}  // namespace

FormBinding::FormBinding() = default;
// Defined here, where BoundControl is complete, as destroying controls_ needs.
FormBinding::~FormBinding() { disconnect_all(); }

void FormBinding::disconnect_all()
{
    // The connections have no receiver object that would end them with the binding, so they are
    // cut by hand. Each lambda holds its own share of the flag and never writes to freed memory.
    for (const QMetaObject::Connection& k : connections_) QObject::disconnect(k);
    connections_.clear();
}

// The kept pointers count only while window, form, generation and number of entries are those of
// the last bind. One entry added to the form makes the sizes differ and leads to a new bind.
bool FormBinding::bound_to(const Controls& ui, const FormState& form) const
{
    return ui_ == &ui && form_ == &form && generation_ == ui.generation() && form_size_ == form.all().size();
}

// read passes add_missing as true, so that widgets the form does not know get an entry; apply
// passes false and leaves the form's entries as they are.
void FormBinding::bind(const Controls& ui, FormState& form, bool add_missing)
{
    disconnect_all();
    controls_.clear();
    by_name_.clear();
    by_state_.clear();
    // Entries are added in a loop of their own, before the second loop takes pointers and name
    // views into the form.
    for (auto it = ui.all().begin(); it != ui.all().end() && add_missing; ++it) {
        const std::string name = it.key().toStdString();
        if (!form.has(name)) {
            ControlState fresh;
            fresh.kind = kind_of(it.value(), it.key());
            form.add(name, std::move(fresh));
        }
    }
    controls_.reserve(form.all().size());
    for (auto& [name, state] : form.all()) {
        QWidget* w = ui.widget(name);
        // An entry without a widget is not bound; read and apply pass over it.
        if (!w) continue;
        BoundControl c;
        c.w = w;
        c.state = &state;
        c.kind = kind_of(w, QString::fromStdString(name));
        c.tab = tab_place(w);
        c.edit = qobject_cast<QLineEdit*>(w);
        c.box = qobject_cast<QComboBox*>(w);
        c.check = qobject_cast<QCheckBox*>(w);
        c.label = qobject_cast<QLabel*>(w);
        c.button = qobject_cast<QAbstractButton*>(w);
        c.group = qobject_cast<QGroupBox*>(w);
        c.bar = qobject_cast<QProgressBar*>(w);
        // Only a style sheet equal to the red one counts as a mark.
        c.marked = w->styleSheet() == red_text;
        if (c.box) {
            // Starts as not known, so the first comparison looks at the widget's items. It is
            // shared because the control is copied into controls_ while the lambdas go on clearing
            // the same flag.
            c.items_known = std::make_shared<bool>(false);
            QAbstractItemModel* model = c.box->model();
            const auto forget = [known = c.items_known] { *known = false; };
            // The connections end with the widget's model or with the binding.
            for (const QMetaObject::Connection& k :
                 {QObject::connect(model, &QAbstractItemModel::rowsInserted, forget),
                  QObject::connect(model, &QAbstractItemModel::rowsRemoved, forget),
                  QObject::connect(model, &QAbstractItemModel::rowsMoved, forget),
                  QObject::connect(model, &QAbstractItemModel::dataChanged, forget),
                  QObject::connect(model, &QAbstractItemModel::modelReset, forget),
                  QObject::connect(model, &QAbstractItemModel::layoutChanged, forget)})
                connections_.push_back(k);
            // A box given another model: its list is not known.
            connections_.push_back(QObject::connect(c.box, &QObject::destroyed, forget));
        }
        // The size before push_back is the index this control is about to get. The key views the
        // form's own string and is valid as long as the entry.
        by_name_.emplace(std::string_view(name), controls_.size());
        by_state_.emplace(&state, controls_.size());
        controls_.push_back(c);
    }
    ui_ = &ui;
    form_ = &form;
    generation_ = ui.generation();
    // Taken after the missing entries were added; the earlier size would make bound_to fail on the
    // next call.
    form_size_ = form.all().size();
}

void FormBinding::read(const Controls& ui, FormState& form)
{
    if (!bound_to(ui, form)) bind(ui, form, true);
    // Drops the show calls of the round before, so that apply repeats only those made after this
    // read.
    form.forget_shows();
    read_ = true;
    for (BoundControl& c : controls_) {
        ControlState& s = *c.state;
        s.kind = c.kind;
        s.shown = shown_of(c);
        // The widget's own setting: isEnabled would also be false when merely a parent is
        // disabled, and apply would then fix that on the widget.
        s.enabled = !c.w->testAttribute(Qt::WA_ForceDisabled);
        s.marked = c.marked;
        if (s.kind == ControlKind::memo) {
            s.text.clear();
        } else if (const QString text = text_of(c); !same(text, s.text)) {
            s.text = text.toStdString();
        }
        if (c.box) {
            if (!same_items(c, s.items)) s.items = items_of(c.box);
            know_items(c, s.items);
            s.index = c.box->currentIndex();
        } else {
            // Entries that are no box get neutral values, so nothing stays over from earlier
            // contents.
            s.items.clear();
            s.index = -1;
        }
        s.checked = c.check && !c.box ? c.check->isChecked() : false;
        if (c.bar && !c.box && !c.check) {
            s.value = c.bar->value();
            s.maximum = c.bar->maximum();
        } else {
            s.value = 0;
            s.maximum = 100;
        }
    }
}

// Returns whether any widget was changed. The replayed show calls come first, then the comparison
// of the entries.
bool FormBinding::apply(const FormState& form, const Controls& ui)
{
    // Applying adds nothing to the form: what it does not hold stays as the
    // window shows it.
    const bool fresh = !bound_to(ui, form);
    // The cast is needed for the state pointers; with add_missing false, bind adds no entry.
    if (fresh) bind(ui, const_cast<FormState&>(form), false);
    bool changed = false;
    // Shown and hidden in the order the core decided it; a widget shown the
    // first time lays its rows out as they stand then.
    for (const FormState::ShowCall& call : form.show_calls()) {
        const auto found = by_name_.find(call.name);
        if (found == by_name_.end()) continue;
        const BoundControl& c = controls_[found->second];
        // The attribute is unset until show or hide has been called on a widget, so its first show
        // goes through even when the state seems to agree, and counts as a change.
        const bool first_show = call.visible && !c.w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (shown_of(c) != call.visible || first_show) {
            const QSignalBlocker quiet(c.w);
            show_bound(c, call.visible);
            changed = true;
        }
    }
    // Read just before, the widgets hold the rest of the form already; a
    // binding made now knows nothing of them, and applies every entry.
    const auto apply_one = [&](BoundControl& c) {
        const ControlState& s = *c.state;
        QWidget* w = c.w;
        // The widget's signals are blocked from its first change on.
        std::optional<QSignalBlocker> quiet;
        // Called before each write. The blocker is made once and lasts to the end of apply_one, so
        // a widget that already agrees is neither blocked nor counted as changed.
        const auto change = [&] {
            if (!quiet) quiet.emplace(w);
            changed = true;
        };
        if (shown_of(c) != s.shown) {
            change();
            show_bound(c, s.shown);
        }
        // The attribute is the opposite of enabled, so equal values mean a difference:
        // force-disabled true and enabled true leads to setEnabled(true).
        if (w->testAttribute(Qt::WA_ForceDisabled) == s.enabled) {
            change();
            w->setEnabled(s.enabled);
        }
        if (c.marked != s.marked) {
            change();
            w->setStyleSheet(s.marked ? red_text : QString());
            // Kept in step with the style sheet, since read takes the mark from here and not from
            // the widget.
            c.marked = s.marked;
        }
        if (c.box) {
            // Items before index: clearing and refilling moves the selection, usually to 0, so the
            // index is compared afterwards. A wanted 2 or -1 is then set again.
            if (!same_items(c, s.items)) {
                change();
                c.box->clear();
                for (const std::string& item : s.items) c.box->addItem(qs(item));
            }
            // The blocker silences the box but not its model, so a refill has just cleared the
            // flag and it is set again here.
            know_items(c, s.items);
            if (c.box->currentIndex() != s.index) {
                change();
                c.box->setCurrentIndex(s.index);
            }
            return;
        }
        if (c.check && c.check->isChecked() != s.checked) {
            change();
            c.check->setChecked(s.checked);
        }
        if (c.bar && c.bar->value() != s.value) {
            change();
            c.bar->setValue(s.value);
        }
        if (has_text(s.kind) && !same(text_of(c), s.text)) {
            change();
            set_text_of(c, qs(s.text));
        }
    };
    // After a read on the same binding, entries not touched since still equal their widgets and
    // are skipped. With a fresh binding or no read nothing is known, and each control is compared.
    if (fresh || !read_) {
        for (BoundControl& c : controls_) apply_one(c);
    } else {
        for (const ControlState* touched : form.touched()) {
            const auto found = by_state_.find(touched);
            if (found != by_state_.end()) apply_one(controls_[found->second]);
        }
    }
    // Widgets may change once this returns, so the next apply needs a new read before it may trust
    // the touched entries alone.
    read_ = false;
    return changed;
}

// For a single read without an editor: the binding lives only for this call, and its destructor
// removes the connections it made.
void read_form_state(const Controls& ui, FormState& form)
{
    FormBinding binding;
    binding.read(ui, form);
}

// Returns the editor's own form, refilled from the widgets on each call; changes not yet passed to
// apply_form are overwritten.
FormState& read_form(Editor& ed)
{
    ed.binding->read(ed.ui, ed.form);
    return ed.form;
}

void apply_form(Editor& ed)
{
    // Told only after a real change, so applying an unchanged form does not have the marks drawn
    // again.
    if (ed.binding->apply(ed.form, ed.ui)) ed.note_changes_due();
}

}  // namespace gnx::gui
