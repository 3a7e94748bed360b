/*
 * Looks controls up in a map that accepts string views, so a search builds no string.
 */
#include "reports/form_facts.h"

namespace gnx {

void FormFactTable::set_shown(std::string_view control, bool shown)
{
    // A new control starts with empty text; a known one keeps its text.
    auto it = facts_.find(control);
    if (it == facts_.end()) it = facts_.emplace(std::string(control), Fact{}).first;
    it->second.shown = shown;
}

bool FormFactTable::shown(std::string_view control) const
{
    const auto it = facts_.find(control);
    return it != facts_.end() && it->second.shown;
}

std::string FormFactTable::text(std::string_view control) const
{
    const auto it = facts_.find(control);
    return it == facts_.end() ? std::string() : it->second.text;
}

}  // namespace gnx
