#pragma once
// Builds editor pages from compact tables. A page is rows of cells laid out
// in a grid; a cell names one control, or several alternatives that share the
// cell and are shown one at a time. The kind of control follows from its
// name's prefix (txt_ edit field, cmb_ selection box, chk_ check box, cmd_,
// Button and BitBtn button, pnl_ display panel, pgb_ bar, anything else a
// label):
//
//   "lbl_1_5:1.5 Messbereichsanfang"     a label with its designed caption
//   "txt_unit_p|txt_unit_l|cmb_unit_sp"  three alternatives in one cell
//   ":Nr."                               an unnamed label
//
// Designed captions are the German texts of the forms; the language routine
// replaces them where the language tables say.
#include <array>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>
#include <span>
#include <string_view>

class QWidget;
class QGridLayout;
class QGroupBox;
class QTabWidget;
class QBoxLayout;

namespace gnx::gui {

inline constexpr int max_cells = 14;
struct FormRow {
    std::array<std::string_view, max_cells> cells{};
};

// Creates the control(s) of one alternative list; returns the first.
QWidget* make_cell(std::string_view cell, QWidget* parent, QGridLayout* grid, int row, int column);

// A grid of rows on host (which gets the grid as its layout when it has
// none, otherwise the grid is returned for the caller to place).
QGridLayout* make_grid(std::span<const FormRow> rows, QWidget* host);
// A named group box ("grp_x:Title") holding a grid of rows.
QGroupBox* make_group(std::string_view name_caption, std::span<const FormRow> rows, QWidget* parent = nullptr);

// A page of a tab widget, named after the tab ("TabSheet1:Messbereich").
// Top-level editor pages scroll when they are taller than the window.
QWidget* add_page(QTabWidget* tabs, std::string_view name_caption, QWidget* content, bool scrolls);
// A top-level editor page made of one grid of rows ("TabSheet2:Alarm").
QWidget* add_rows_page(QTabWidget* editor, std::string_view name_caption, std::span<const FormRow> rows);
// A tab widget with its object name.
QTabWidget* make_tabs(std::string_view name, QWidget* parent = nullptr);
// A vertical box on a fresh content widget, for pages made of several parts.
QWidget* make_content(QBoxLayout** box);

// Rows built at run time (numbered rows): '#' in a cell stands for the
// number k. The strings live as long as the Rows object; the controls copy
// what they need.
class Rows {
public:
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

}  // namespace gnx::gui
