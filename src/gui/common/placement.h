#pragma once
// Places a window or dialog beside what it belongs to instead of over it:
// below, above, right or left of a rectangle on the screen (in that order of
// preference for a row, right and left first for a window), inside the
// screen's available area. Where no side has the room, the side with the most
// room is taken and the window narrowed or moved as far as it must.
#include <QRect>
#include <optional>

class QWidget;

namespace gnx::gui {

enum class Beside { row, window };

// The rectangle of a row on a page, in global coordinates: the control's
// height across the width of the page (its top-level window's central part).
QRect row_rect(const QWidget* control);
// The frame rectangle the window would be given beside `anchor`; below or
// above it, its left edge is at `left` (the control's, for a row) as far as
// the screen allows, else at the anchor's.
QRect place_beside(const QRect& anchor, QSize frame, const QRect& screen, Beside preference, std::optional<int> left = {});
// Moves window (shown or not) beside `anchor` on its screen.
void move_beside(QWidget* window, const QRect& anchor, Beside preference, std::optional<int> left = {});

}  // namespace gnx::gui
