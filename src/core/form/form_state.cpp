#include "form/form_state.h"

#include <algorithm>

namespace gnx {

ControlKind kind_of_cell(std::string_view name)
{
    if (name.starts_with("txt_")) return ControlKind::edit;
    if (name.starts_with("cmb_")) return ControlKind::box;
    if (name.starts_with("chk_")) return ControlKind::check;
    if (name.starts_with("cmd_") || name.starts_with("Button") || name.starts_with("BitBtn")) return ControlKind::button;
    if (name.starts_with("pnl_")) return ControlKind::panel;
    if (name.starts_with("mem_")) return ControlKind::memo;
    if (name.starts_with("pgb_")) return ControlKind::bar;
    return ControlKind::label;
}

const ControlState* FormState::find(std::string_view name) const
{
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : &it->second;
}

ControlState* FormState::find(std::string_view name)
{
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : &it->second;
}

bool FormState::shown(std::string_view name) const
{
    const ControlState* c = find(name);
    return c && c->shown;
}

std::string FormState::text(std::string_view name) const
{
    const ControlState* c = find(name);
    if (!c) return {};
    if (c->kind == ControlKind::box) return c->index >= 0 && c->index < static_cast<int>(c->items.size()) ? c->items[c->index] : c->text;
    return c->text;
}

bool FormState::reachable(std::string_view name) const
{
    for (const ControlState* c = find(name); c; c = c->parent.empty() ? nullptr : find(c->parent)) {
        if (!c->shown || !c->enabled) return false;
        if (c->parent.empty()) return true;
    }
    return false;
}

ControlState* FormState::touch(std::string_view name)
{
    ControlState* c = find(name);
    if (c) touched_.push_back(c);
    return c;
}

void FormState::show(std::string_view name, bool visible)
{
    if (ControlState* c = touch(name)) {
        c->shown = visible;
        show_calls_.push_back(ShowCall{std::string(name), visible});
    }
}

void FormState::enable(std::string_view name, bool on)
{
    if (ControlState* c = touch(name)) c->enabled = on;
}

bool FormState::enabled(std::string_view name) const
{
    const ControlState* c = find(name);
    return c && c->enabled;
}

void FormState::set_text(std::string_view name, std::string text)
{
    ControlState* c = touch(name);
    if (!c || c->kind == ControlKind::box || c->kind == ControlKind::bar || c->kind == ControlKind::memo ||
        c->kind == ControlKind::tabs || c->kind == ControlKind::frame)
        return;
    c->text = std::move(text);
}

int FormState::index(std::string_view name) const
{
    const ControlState* c = find(name);
    return c && c->kind == ControlKind::box ? c->index : -1;
}

int FormState::count(std::string_view name) const
{
    const ControlState* c = find(name);
    return c && c->kind == ControlKind::box ? static_cast<int>(c->items.size()) : 0;
}

void FormState::set_index(std::string_view name, int i)
{
    ControlState* c = touch(name);
    if (!c || c->kind != ControlKind::box) return;
    c->index = i >= 0 && i < static_cast<int>(c->items.size()) ? i : -1;
    c->text = c->index >= 0 ? c->items[c->index] : std::string();
}

void FormState::set_items(std::string_view name, std::vector<std::string> items)
{
    ControlState* c = touch(name);
    if (!c || c->kind != ControlKind::box) return;
    c->items = std::move(items);
    set_index(name, c->items.empty() ? -1 : 0);
}

void FormState::rename_items(std::string_view name, int first, const std::vector<std::string>& items)
{
    ControlState* c = touch(name);
    if (!c || c->kind != ControlKind::box) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int at = first + static_cast<int>(i);
        if (at >= 0 && at < static_cast<int>(c->items.size())) c->items[at] = items[i];
    }
    if (c->index >= 0) c->text = c->items[c->index];
}

bool FormState::checked(std::string_view name) const
{
    const ControlState* c = find(name);
    return c && c->checked;
}

void FormState::set_checked(std::string_view name, bool on)
{
    if (ControlState* c = touch(name); c && c->kind == ControlKind::check) c->checked = on;
}

void FormState::set_value(std::string_view name, int value)
{
    if (ControlState* c = touch(name); c && c->kind == ControlKind::bar) c->value = std::clamp(value, 0, c->maximum);
}

void FormState::mark(std::string_view name, bool red)
{
    if (ControlState* c = touch(name)) c->marked = red;
}

}  // namespace gnx
