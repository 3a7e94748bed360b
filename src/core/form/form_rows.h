#pragma once
// The rows of the editor's page tables. A row is cells laid out in a grid; a
// cell names one control, or several alternatives that share the cell and
// are shown one at a time. The kind of control follows from its name's
// prefix (kind_of_cell):
//
//   "lbl_1_5:1.5 Messbereichsanfang"     a label with its designed caption
//   "txt_unit_p|txt_unit_l|cmb_unit_sp"  three alternatives in one cell
//   ":Nr."                               an unnamed label
//
// Designed captions are the German texts of the forms; the language tables
// replace them where they say.
#include <array>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gnx {

inline constexpr int max_cells = 14;
struct FormRow {
    std::array<std::string_view, max_cells> cells{};
};

// Rows built at run time (numbered rows): '#' in a cell stands for the
// number k. The strings live as long as the Rows object.
class Rows {
public:
    Rows() = default;
    Rows(const Rows&) = delete;  // the rows view the strings where they are
    Rows(Rows&&) = default;
    Rows& operator=(const Rows&) = delete;
    void add(std::initializer_list<std::string_view> cells, int k = 0);
    std::span<const FormRow> rows() const { return rows_; }

private:
    std::deque<std::string> strings_;
    std::vector<FormRow> rows_;
};

// The pattern with every '#' replaced by the number k ("txt_cal_1_#", 3 gives txt_cal_1_3).
std::string numbered(std::string_view pattern, int k);

// Splits "name:text" into its parts.
struct CellName {
    std::string_view name;
    std::string_view text;
};
CellName split_cell(std::string_view alternative);

// The alternatives of a cell, in order.
std::vector<CellName> cell_alternatives(std::string_view cell);

// The range of a bar (0..maximum): converter counts of the current input
// and the analog outputs, percent otherwise.
int bar_maximum(std::string_view name);

}  // namespace gnx
