/*
 * Compares the form with the kept configuration and shows the differences as bars beside the
 * fields and marks on the tabs. Signals of the fields and changes of focus lead to schedule(),
 * whose timer gathers them into one refresh(). That hides the bars no longer needed, places the
 * others and passes the changed fields that are not hidden to mark_tabs(). Bars are hidden instead
 * of deleted and used again, and an event filter on their fields keeps them in step when a field
 * moves, shows or hides.
 */
#include "editor/change_marks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <set>

#include "editor/editor.h"
#include "main_window/unsaved_edits.h"

namespace gnx::gui {
namespace {

// A bar left of a changed field: orange with a dark edge, readable on a
// greyed field and on a light or dark style.
class FieldMark : public QWidget {
public:
    explicit FieldMark(QWidget* parent) : QWidget(parent)
    {
        // The bar lies outside its field, so clicks on it go through to whatever is beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty(change_mark_property, true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x30, 0x00));
        p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0xF0, 0x80, 0x00));
    }
};

constexpr int mark_width = 4;
constexpr int mark_gap = 1;

}  // namespace

std::vector<ValueChange> form_changes(Editor& ed)
{
    const DeviceImage form = form_image(ed);
    return changed_values(ed.kept.kept_like(form), form);
}

// The window is the parent and ends this object with it; the editor is held by reference and must
// live as long.
ChangeMarks::ChangeMarks(Editor& ed, QWidget* window) : QObject(window), ed_(ed), window_(window)
{
    timer_.setSingleShot(true);
    // An interval of 0 fires once the events at hand are done, so a load that sets a hundred
    // fields costs one comparison.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
    // A field is taken in when it is left; a box or check box at once.
    connect(qApp, &QApplication::focusChanged, this, [this] { schedule(); });
    for (const PlacedField& f : placed_fields(ed_.image())) {
        QWidget* w = ed_.ui.widget(f.name);
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            connect(box, &QComboBox::currentIndexChanged, this, [this] { schedule(); });
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            connect(check, &QCheckBox::toggled, this, [this] { schedule(); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            connect(edit, &QLineEdit::editingFinished, this, [this] { schedule(); });
            connect(edit, &QLineEdit::textChanged, this, [this, edit] {
                if (!edit->hasFocus()) schedule();  // set by the program, not typed
            });
        }
    }
}

void ChangeMarks::schedule()
{
    if (!timer_.isActive()) timer_.start();
}

void ChangeMarks::refresh()
{
    std::set<QWidget*> changed;
    // Changes without a row, or whose field has no widget, have nowhere to carry a mark and are
    // passed over.
    for (const ValueChange& c : form_changes(ed_))
        if (c.field.row)
            if (QWidget* w = ed_.ui.widget(c.field.name)) changed.insert(w);
    for (auto& [field, mark] : marks_)
        if (mark && !changed.contains(field)) mark->hide();
    std::vector<QWidget*> shown;
    for (QWidget* field : changed) {
        // The pointer to a bar turns null when the bar was deleted with its parent; a new one is
        // made then.
        if (!marks_.contains(field) || !marks_[field]) {
            if (!field->parentWidget()) continue;
            // The bar is a sibling of the field, not its child, since it would be clipped inside
            // it; both share the same coordinates.
            marks_[field] = new FieldMark(field->parentWidget());
            field->installEventFilter(this);
        }
        place(field);
        if (!field->isHidden()) shown.push_back(field);
    }
    mark_tabs(shown);
}

void ChangeMarks::place(QWidget* field)
{
    QWidget* mark = marks_[field];
    if (!mark) return;
    const QRect g = field->geometry();
    // For a field at x = 100 the bar starts at 100 - 4 - 1 = 95 and covers 95 to 98, leaving one
    // pixel free.
    mark->setGeometry(g.left() - mark_width - mark_gap, g.top(), mark_width, g.height());
    // isHidden() is true only for a field hidden itself. One on a tab page at the back is not, so
    // it keeps its bar and its tab gets the mark.
    const bool changed_and_shown = !field->isHidden();
    mark->setVisible(changed_and_shown);
    if (changed_and_shown) mark->raise();
}

bool ChangeMarks::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Equal values mean that bar and field disagree, one on screen and the other not. That
        // needs a full refresh, as the tab marks may change too; otherwise moving the bar is
        // enough.
        if (auto* field = qobject_cast<QWidget*>(watched); field && marks_.contains(field) && marks_[field] &&
                                                             marks_[field]->isVisible() == field->isHidden()) {
            schedule();
        } else if (field && marks_.contains(field) && marks_[field] && marks_[field]->isVisible()) {
            place(field);
        }
        break;
    default: break;
    }
    // The event is only watched and still reaches the field.
    return false;
}

void ChangeMarks::mark_tabs(const std::vector<QWidget*>& changed)
{
    for (QTabWidget* tabs : window_->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            bool holds = false;
            // isAncestorOf() reaches through nested tab widgets, so the outer tab is marked along
            // with the inner one.
            for (QWidget* w : changed) holds = holds || page->isAncestorOf(w);
            // The mark is a button of the tab, so the caption stays the
            // caption (the protocol and the language read it).
            QTabBar* bar = tabs->tabBar();
            QWidget* mark = bar->tabButton(i, QTabBar::RightSide);
            const bool ours = mark && mark->property(change_mark_property).toBool();
            // A button that is already there is left alone, be it this mark or another; only one
            // with the property is taken away below.
            if (holds && !mark) {
                auto* label = new QLabel(QString::fromUtf8(changes_tab_mark), bar);
                label->setProperty(change_mark_property, true);
                bar->setTabButton(i, QTabBar::RightSide, label);
            } else if (!holds && ours) {
                bar->setTabButton(i, QTabBar::RightSide, nullptr);
                // The tab bar lets go of the old button but does not delete it.
                mark->deleteLater();
            }
        }
    }
}

}  // namespace gnx::gui
