#include "main_window/unsaved_edits.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <string_view>

#include "main_window/actions.h"
#include "editor/editor.h"
#include "editor/entry.h"

namespace gnx::gui {

DeviceImage form_image(Editor& ed)
{
    const DeviceImage before = ed.image();
    commit_form(ed);
    DeviceImage committed = ed.image();
    ed.image() = before;
    return committed;
}

void keep_form_configuration(Editor& ed)
{
    ed.kept.keep(form_image(ed));
    ed.note_changes_due();
}

bool has_unsaved_edits(Editor& ed)
{
    // Text typed into a field is taken in when the field is left; closing
    // does not leave it first.
    if (QWidget* focus = QApplication::focusWidget()) {
        const QByteArray name = focus->objectName().toUtf8();
        const std::string_view field(name.constData(), static_cast<std::size_t>(name.size()));
        if (ed.ui.widget(field) == focus) field_exit(ed, field);
    }
    return ed.kept.differs(form_image(ed));
}

void keep_replaced_configuration(Editor& ed)
{
    ed.image().take_calib_shadow();
    keep_form_configuration(ed);
}

bool may_replace_edits(Editor& ed)
{
    if (!has_unsaved_edits(ed)) return true;
    const Catalogue& texts = ed.session.texts;
    const std::array<std::string_view, 2> answers = {texts(MsgId::AnswerDiscardGoOn), texts(MsgId::AnswerGoBack)};
    return ed.user().choose(texts(MsgId::MsgReplaceEdits), answers) == 0;
}

bool read_replacing(Editor& ed, const std::function<bool()>& read)
{
    const DeviceImage before = ed.image();
    if (read()) return true;
    ed.image() = before;
    return false;
}

bool may_close_with_edits(Editor& ed)
{
    if (!has_unsaved_edits(ed)) return true;
    const Catalogue& texts = ed.session.texts;
    const std::array<std::string_view, 3> answers = {texts(MsgId::AnswerSave), texts(MsgId::AnswerDiscard),
                                                     texts(MsgId::AnswerCancel)};
    switch (ed.user().choose(texts(MsgId::MsgUnsavedEdits), answers)) {
    case 0:
        save_configuration(ed);
        return !has_unsaved_edits(ed);  // a save cancelled or failed keeps the window
    case 1: return true;
    default: return false;
    }
}

}  // namespace gnx::gui
