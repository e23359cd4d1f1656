#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

#include "time/time_value.h"

namespace velmora {

// The one place where Qt's dates and times meet the program's calendar fields and
// moments. The picker holds a local wall-clock date and time of day as they are, in a
// QDateTime set to UTC so that Qt applies no zone of its own; every conversion between
// wall-clock time and moments goes through the C library, like every other local time in
// the program.

[[nodiscard]] QDate ToQDate(const CCalendarDate& date);

// A wall-clock date and time as the picker holds it.
[[nodiscard]] QDateTime WallClock(QDate date, QTime time);

// The wall-clock date and time of a moment in the zone in effect.
[[nodiscard]] QDateTime WallClockOf(const CTimeValue& time);

// The moment a wall-clock date and time names in the zone in effect, as mktime reads it,
// or nothing outside the span.
[[nodiscard]] std::optional<CTimeValue> MomentOf(const QDateTime& wallClock);

}  // namespace velmora
