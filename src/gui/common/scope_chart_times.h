#pragma once
// Time spans of the scope chart (scope_chart_view.h), in milliseconds.
#include <QtGlobal>

namespace gnx::gui::scope_chart_times {

inline constexpr qint64 second = 1000;
inline constexpr qint64 minute = 60 * second;
inline constexpr qint64 hour = 60 * minute;
inline constexpr qint64 day = 24 * hour;

}  // namespace gnx::gui::scope_chart_times
