#include "form/form_rows.h"

namespace gnx {

std::string numbered(std::string_view pattern, int k)
{
    const std::string number = std::to_string(k);
    std::string out;
    for (char ch : pattern) {
        if (ch == '#') {
            out += number;
        } else {
            out += ch;
        }
    }
    return out;
}

void Rows::add(std::initializer_list<std::string_view> cells, int k)
{
    FormRow row;
    int c = 0;
    for (std::string_view cell : cells) {
        if (c == max_cells) break;
        strings_.push_back(numbered(cell, k));
        row.cells[c++] = strings_.back();
    }
    rows_.push_back(row);
}

CellName split_cell(std::string_view alternative)
{
    const auto colon = alternative.find(':');
    if (colon == std::string_view::npos) return {alternative, {}};
    return {alternative.substr(0, colon), alternative.substr(colon + 1)};
}

std::vector<CellName> cell_alternatives(std::string_view cell)
{
    std::vector<CellName> out;
    while (!cell.empty()) {
        const auto bar = cell.find('|');
        out.push_back(split_cell(cell.substr(0, bar)));
        if (bar == std::string_view::npos) break;
        cell.remove_prefix(bar + 1);
    }
    return out;
}

int bar_maximum(std::string_view name)
{
    if (name.starts_with("pgb_cin")) return 1024;
    if (name.starts_with("pgb_aout")) return 4095;
    return 100;
}

}  // namespace gnx
