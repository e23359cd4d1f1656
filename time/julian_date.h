#pragma once

#include "time/civil_calendar.h"

namespace velmora {

// Julian dates: days since noon UT of 4713-01-01 BC (proleptic Julian calendar), the time
// scale the published series are written in.
inline constexpr double kJulianDateOfUnixEpoch = 2440587.5;  // 1970-01-01T00:00:00Z
inline constexpr double kJulianDateOfJ2000 = 2451545.0;      // 2000-01-01T12:00 TT
inline constexpr double kDaysPerJulianYear = 365.25;
inline constexpr double kDaysPerJulianCentury = 36525.0;

[[nodiscard]] constexpr double JulianDateOfSeconds(double unixSeconds) {
    return kJulianDateOfUnixEpoch + unixSeconds / static_cast<double>(kSecondsPerDay);
}

[[nodiscard]] constexpr double SecondsOfJulianDate(double julianDate) {
    return (julianDate - kJulianDateOfUnixEpoch) * static_cast<double>(kSecondsPerDay);
}

// The year with its fraction (2000.0 at J2000), as the Delta T model reads it.
[[nodiscard]] constexpr double DecimalYear(double julianDate) {
    return 2000.0 + (julianDate - kJulianDateOfJ2000) / kDaysPerJulianYear;
}

// Julian centuries from J2000, the time argument T of the series for the Moon, the Sun and
// the Earth's frame.
[[nodiscard]] constexpr double CenturiesFromJ2000(double julianDate) {
    return (julianDate - kJulianDateOfJ2000) / kDaysPerJulianCentury;
}

}  // namespace velmora
