#pragma once
// Builds editor pages from the core's page tables (form/page_rows.h): a
// page is rows of cells laid out in a grid; a cell names one control, or
// several alternatives that share the cell and are shown one at a time. The
// kind of control follows from its name's prefix (kind_of_cell).
#include <span>
#include <string_view>

#include "form/form_rows.h"

class QWidget;
class QGridLayout;
class QGroupBox;
class QTabWidget;
class QBoxLayout;

namespace gnx::gui {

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

}  // namespace gnx::gui
