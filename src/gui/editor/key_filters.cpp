/*
 * Installs one shared event filter on the controls whose object name has a key rule, and drops the
 * key presses that rule refuses. The filter itself decides nothing: it passes the control's name,
 * the key and the present text to key_allowed, together with the editor's image and separator.
 * Those two are fetched anew at every key, so a change of either counts from the next key on.
 */
#include "editor/key_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <string_view>

#include "editor/editor.h"
#include "form/form_entry.h"

namespace gnx::gui {
namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(Editor& ed, QObject* parent) : QObject(parent), ed_(ed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys that yield no text, such as the arrows, and texts longer than one unit pass
        // unfiltered.
        if (text.size() != 1) return false;
        const auto* edit = qobject_cast<QLineEdit*>(watched);
        const std::string current = edit ? edit->text().toStdString() : std::string();
        const char32_t key = text.at(0).unicode();
        const QByteArray name = watched->objectName().toUtf8();
        // True ends the event here, so the control never sees a refused key.
        return !key_allowed(std::string_view(name.constData(), static_cast<std::size_t>(name.size())), key, current,
                            ed_.image(), ed_.sep());
    }

private:
    Editor& ed_;
};

}  // namespace

void install_key_filters(Editor& ed)
{
    QObject* owner = ed.ui.widget("TMain_Form");
    auto* filter = new KeyFilter(ed, owner);
    for (auto it = ed.ui.all().begin(); it != ed.ui.all().end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        if (has_key_rule(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))))
            it.value()->installEventFilter(filter);
    }
}

}  // namespace gnx::gui
