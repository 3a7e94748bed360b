#pragma once
// A window tells whoever watches the program's windows (the form dump) that
// one of its polls has run and its controls show the result, or that its
// layout and contents were built anew (a read, a load, a language). Without
// a watcher a notice costs one event nobody handles.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace gnx::gui {

inline constexpr QEvent::Type window_polled_event = static_cast<QEvent::Type>(QEvent::User + 0x47);

inline constexpr QEvent::Type window_rebuilt_event = static_cast<QEvent::Type>(QEvent::User + 0x48);

inline void announce_poll(QWidget* window)
{
    QEvent polled(window_polled_event);
    QCoreApplication::sendEvent(window, &polled);
}

inline void announce_rebuilt(QWidget* window)
{
    if (!window) return;
    QEvent rebuilt(window_rebuilt_event);
    QCoreApplication::sendEvent(window, &rebuilt);
}

}  // namespace gnx::gui
