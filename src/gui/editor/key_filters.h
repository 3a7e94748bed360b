#pragma once
// Key filters of the numeric fields: only digits, the minus sign, control
// keys and (where the field takes decimals) one decimal separator reach them.
namespace gnx::gui {

struct Editor;

// When a field takes a decimal separator.
enum class KeyRule { decimals, integer, param_decimals, calib_decimals };

void install_key_filters(Editor& ed);

}  // namespace gnx::gui
