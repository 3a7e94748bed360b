/*
 * Carries what the user does in the window's controls into the image. Each operation takes the
 * same path: read_form copies the widgets into ed.form, a core function changes form and image,
 * and apply_form writes the form back to the widgets. Handlers of boxes and check boxes then run
 * the follow-up steps named by the returned action bits. connect_entry_handlers ties all this to
 * the widgets, which must exist by then.
 */
#include "editor/entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

#include "editor/editor.h"
#include "editor/form_widgets.h"
#include "editor/language.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "form/form_entry.h"
#include "model/register_map.h"

namespace gnx::gui {
namespace {

// Gathered anew for each field exit, so a changed separator, language or port state counts from
// the next exit on.
EntryContext entry_context(Editor& ed)
{
    return EntryContext{ed.user(), ed.session.texts, ed.sep(), ed.LanguageIndex,
                        LayoutInputs{ed.session.PortOpen, ed.speed_block_read}};
}

// What a handler runs after its stores, with what the window shows besides
// (the port set up again, value columns, tooltips, titles).
void run_actions(Editor& ed, unsigned actions)
{
    // Several bits can be set at once. The commit runs first, so that layout and presentation work
    // on an image that already holds the form's values.
    if (actions & entry_commit) commit_form(ed);
    if (actions & entry_layout) apply_layout(ed);
    if (actions & entry_present) present_image(ed);
    if (actions & entry_roping) apply_language_roping(ed, ed.LanguageIndex);
    if (actions & entry_unit_labels) update_unit_labels(ed);
    if (actions & entry_point_rows) show_calib_point_rows(ed);
    if (actions & entry_brontis_rows) show_brontis_point_rows(ed);
    sync_overwrite_boxes(ed);
}

void run_box_handler(Editor& ed, const std::string& box)
{
    // apply_form has to come before run_actions: its steps call read_form again, which refills
    // ed.form from the widgets and would drop anything not yet applied.
    const unsigned actions = box_chosen(read_form(ed), ed.image(), box);
    apply_form(ed);
    run_actions(ed, actions);
}

void run_check_handler(Editor& ed, const std::string& check)
{
    // Only the layout and present bits are acted on here; other bits have no effect for a check
    // box.
    const unsigned actions = check_set(read_form(ed), ed.image(), check);
    apply_form(ed);
    if (actions & entry_layout) apply_layout(ed);
    if (actions & entry_present) present_image(ed);
}

// Leaving a field: the numeric fields store through their entry
// operation, the commit-on-exit controls commit the form. Focus lost to
// another window or a popup is not leaving the field.
class ExitFilter : public QObject {
public:
    ExitFilter(Editor& ed, QObject* parent) : QObject(parent), ed_(ed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const QByteArray name = watched->objectName().toUtf8();
                const std::string_view field(name.constData(), static_cast<std::size_t>(name.size()));
                // False means the control is no entry field but one that commits on exit, so the
                // whole form is stored instead.
                if (!field_exit(ed_, field)) {
                    commit_form(ed_);
                    sync_overwrite_boxes(ed_);
                }
            }
        }
        // The filter only watches: returning true would keep the focus event from the widget
        // itself.
        return false;
    }

private:
    Editor& ed_;
};

}  // namespace

void sync_overwrite_boxes(Editor& ed)
{
    // This picks the core's overload by its arguments, form and image, and is no recursion;
    // field_exit and commit_form below do the same.
    sync_overwrite_boxes(read_form(ed), ed.image());
    apply_form(ed);
}

bool field_exit(Editor& ed, std::string_view field)
{
    const bool taken = field_exit(read_form(ed), ed.image(), entry_context(ed), field);
    apply_form(ed);
    return taken;
}

void commit_form(Editor& ed)
{
    commit_form(read_form(ed), ed.image(), ed.LanguageIndex);
    apply_form(ed);
}

void connect_entry_handlers(Editor& ed)
{
    const Controls& ui = ed.ui;
    QObject* owner = ui.widget("TMain_Form");
    // One filter serves all fields. As a child of the main window it is deleted with it, and ed
    // must live as long.
    auto* exits = new ExitFilter(ed, owner);
    for (auto it = ui.all().begin(); it != ui.all().end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const std::string_view field(name.constData(), static_cast<std::size_t>(name.size()));
        if (is_entry_field(field) || commits_on_exit(field)) it.value()->installEventFilter(exits);
        // activated, not currentIndexChanged: only the user's own choice runs a box
        // handler; a selection the program makes (present_image) runs none.
        if (has_box_handler(field)) {
            // Copied into the lambda because field only views name, which ends with this loop
            // pass.
            const std::string box(field);
            QObject::connect(ui.combo(field), &QComboBox::activated, owner, [&ed, box] { run_box_handler(ed, box); });
        }
    }
    for (const char* unit : {"txt_unit_p", "txt_unit_l"}) {
        QObject::connect(ui.edit(unit), &QLineEdit::textChanged, owner, [&ed] { update_unit_labels(ed); });
    }
    // toggled also fires when the program sets a box; apply_form blocks the widget's signals, so
    // it does not start these handlers again.
    for (const char* check : {"chk_init_scr", "chk_ovr_calib", "chk_ovr_iocal", "chk_ovr_baud"}) {
        const std::string name(check);
        QObject::connect(ui.check(check), &QCheckBox::toggled, owner, [&ed, name] { run_check_handler(ed, name); });
    }
    // clicked, unlike toggled, is not emitted by setChecked, so this handler runs for the user's
    // click only.
    QObject::connect(ui.check("chk_ref_sens"), &QCheckBox::clicked, owner, [&ed] { run_check_handler(ed, "chk_ref_sens"); });
}

}  // namespace gnx::gui
