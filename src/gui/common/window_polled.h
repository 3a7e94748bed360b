#pragma once
// A window tells whoever watches the program's windows (the form dump) that
// one of its polls has run and its controls show the result. Without a
// watcher the notice costs one event nobody handles.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace gnx::gui {

inline constexpr QEvent::Type window_polled_event = static_cast<QEvent::Type>(QEvent::User + 0x47);

inline void announce_poll(QWidget* window)
{
    QEvent polled(window_polled_event);
    QCoreApplication::sendEvent(window, &polled);
}

}  // namespace gnx::gui
