#pragma once
// Lines up the value fields of the editor's pages. A page is built from
// several grids of "caption | value | unit" rows (plain ones and group
// boxes); each grid on its own would put its values just after its longest
// caption, so that the values of one page start at different places. This
// widens the caption column of every such grid so that, within one column of
// a page, all values start at one x; the first column of every page starts
// its values at one x for the whole editor where the captions allow it (a
// page whose captions are much longer keeps its own place).
class QWidget;

namespace gnx::gui {

// Widest caption column (captions and the indent of their grid) that the
// whole editor shares; a page whose first column needs more keeps its own.
inline constexpr int shared_caption_column_limit = 240;

// Walks every tab page below pages (nested tab widgets too). Run it after
// the captions' language or the shown rows changed.
void align_value_columns(QWidget* pages);

}  // namespace gnx::gui
