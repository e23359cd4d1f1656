#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// Where moments meet the platform's clock and time zone: the only code that differs
// between Linux and Windows (the calendar itself is civil_calendar.h's, the same on both).
// CTimeValue builds on it and checks the span.
//
// Linux (local_clock_posix.cpp): the C library, with the system's time zone database.
// Windows (local_clock_windows.cpp): its C runtime refuses every year before 1970, so
// local time comes from the Win32 time-zone API, with Windows' own rules for the zone
// chosen in Windows.
//
// Both read a local time that the clocks skip or repeat the same way (see time_value.h).
namespace velmora::platform {

// Seconds since 1970-01-01 00:00 UTC now, or nothing if the clock cannot be read.
[[nodiscard]] std::optional<std::int64_t> CurrentSeconds();

// Calendar fields of a moment in the zone in effect, tm_isdst telling daylight saving.
[[nodiscard]] std::tm LocalFields(std::int64_t seconds);

// The moment that local calendar fields name, as mktime reads them: out-of-range fields
// carry into the next unit, and tm_isdst says whether daylight saving is in effect (1),
// not (0) or for the zone to decide (-1). Nothing where the platform cannot tell.
[[nodiscard]] std::optional<std::int64_t> LocalSeconds(const std::tm& fields);

}  // namespace velmora::platform
