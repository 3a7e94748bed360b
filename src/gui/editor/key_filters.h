#pragma once
// Key filters of the numeric fields: only digits, the minus sign, control
// keys and (where the field takes decimals) one decimal separator reach them.
namespace gnx::gui {

struct Editor;

// The rules are the core's (form/form_entry.h); the filter forwards each key.
void install_key_filters(Editor& ed);

}  // namespace gnx::gui
