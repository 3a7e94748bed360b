#pragma once
// The one place where the editor's form state meets the widgets: reading
// what the window shows (the user's typing and choices included) into the
// form state, and applying a form state to the widgets by object name. Only
// what differs is set, with the widget's signals blocked, so that applying
// runs no handler.
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QMetaObject>

#include "form/form_state.h"

class QWidget;

namespace gnx::gui {

class Controls;
struct Editor;
struct BoundControl;

// The window's controls bound to their entries of one form state, found by
// name once: reading and applying then touch each widget through its
// pointer, and compare texts without converting them. Bound again when the
// window's controls are indexed anew or the form gains or loses entries.
class FormBinding {
public:
    FormBinding();
    ~FormBinding();
    FormBinding(const FormBinding&) = delete;
    FormBinding& operator=(const FormBinding&) = delete;

    void read(const Controls& ui, FormState& form);
    bool apply(const FormState& form, const Controls& ui);

private:
    // Reading adds an entry for every control the form does not hold yet.
    void bind(const Controls& ui, FormState& form, bool add_missing);
    bool bound_to(const Controls& ui, const FormState& form) const;

    void disconnect_all();

    std::vector<BoundControl> controls_;
    std::vector<QMetaObject::Connection> connections_;
    std::unordered_map<std::string_view, std::size_t> by_name_;  // views of the form's keys
    std::unordered_map<const ControlState*, std::size_t> by_state_;
    // The form was read from the widgets since the last apply: they differ
    // from it only where the core has touched it since.
    bool read_ = false;
    const Controls* ui_ = nullptr;
    const FormState* form_ = nullptr;
    int generation_ = -1;
    std::size_t form_size_ = 0;
};

// Every named control of the window, as it stands.
void read_form_state(const Controls& ui, FormState& form);

// The editor's form state read from its window.
FormState& read_form(Editor& ed);
// Applies the editor's form state; the change marks are drawn again when a
// widget changed.
void apply_form(Editor& ed);

}  // namespace gnx::gui
