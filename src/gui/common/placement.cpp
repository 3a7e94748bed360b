#include "common/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace gnx::gui {

QRect row_rect(const QWidget* control)
{
    const QWidget* window = control->window();
    const QRect own(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QRect across(window->mapToGlobal(QPoint(0, 0)), window->size());
    return QRect(QPoint(across.left(), own.top()), QPoint(across.right(), own.bottom()));
}

QRect place_beside(const QRect& anchor, QSize frame, const QRect& screen, Beside preference, std::optional<int> left_edge)
{
    const int gap = 8;
    struct Side {
        QRect rect;
        int room;  // how much of the frame's extent fits on that side
    };
    const auto clamp_x = [&](int x) { return std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())); };
    const auto clamp_y = [&](int y) { return std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())); };
    const Side below{QRect(QPoint(clamp_x(left_edge.value_or(anchor.left())), anchor.bottom() + 1 + gap), frame),
                     screen.bottom() - anchor.bottom() - gap};
    const Side above{QRect(QPoint(clamp_x(left_edge.value_or(anchor.left())), anchor.top() - gap - frame.height()), frame),
                     anchor.top() - screen.top() - gap};
    const Side right{QRect(QPoint(anchor.right() + 1 + gap, clamp_y(anchor.top())), frame),
                     screen.right() - anchor.right() - gap};
    const Side left{QRect(QPoint(anchor.left() - gap - frame.width(), clamp_y(anchor.top())), frame),
                    anchor.left() - screen.left() - gap};
    const std::array<Side, 4> sides = preference == Beside::row ? std::array{below, above, right, left}
                                                                : std::array{right, left, below, above};
    for (const Side& s : sides)
        if (screen.contains(s.rect)) return s.rect;
    // No side has the room: the one with the most, the frame kept on the screen.
    const bool across = preference == Beside::window;
    const Side* best = &sides[0];
    for (const Side& s : sides) {
        const bool horizontal = &s == &sides[across ? 0 : 2] || &s == &sides[across ? 1 : 3];
        const int need = horizontal ? frame.width() : frame.height();
        const int best_need = (best == &sides[across ? 0 : 2] || best == &sides[across ? 1 : 3]) ? frame.width() : frame.height();
        if (s.room - need > best->room - best_need) best = &s;
    }
    // Narrowed (or made lower) to the room of that side, so that it leaves the anchor in sight.
    const bool best_horizontal = best == &sides[across ? 0 : 2] || best == &sides[across ? 1 : 3];
    QRect r = best->rect;
    QSize size = frame.boundedTo(screen.size());
    if (best->room > 0) {
        if (best_horizontal) size.setWidth(std::min(size.width(), best->room));
        else size.setHeight(std::min(size.height(), best->room));
    }
    r.setSize(size);
    if (best_horizontal && best->rect.left() < anchor.left()) r.moveRight(anchor.left() - gap - 1);
    r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() + 1 - r.height()));
    return r;
}

void move_beside(QWidget* window, const QRect& anchor, Beside preference, std::optional<int> left)
{
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen) screen = window->screen();
    if (!screen) return;
    // A window given its size keeps it; a dialog takes the size of what it shows.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    // The frame's extra (title bar, border) as the window system last gave it; none before the first show.
    const QSize extra = window->frameGeometry().size() - window->geometry().size();
    const QSize frame = window->size() + extra;
    const QRect placed = place_beside(anchor, frame, screen->availableGeometry(), preference, left);
    if (placed.size() != frame) window->resize(placed.size() - extra);
    window->move(placed.topLeft());
}

}  // namespace gnx::gui
