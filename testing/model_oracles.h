#pragma once

#include <cmath>
#include <ctime>

#include "time/time_value.h"

// The model's reductions as written down first, one step at a time. They are slow, and
// the program computes the same doubles at a fixed cost; tests compare the two bit for
// bit.
namespace velmora::testing {

// Removes or adds whole turns one at a time until the angle lies in [0, 360]. Loops for
// ever beyond about 2^62 degrees, so callers keep their angles far below that.
inline double WrapDegreesTurnByTurn(double degrees) {
    for (;;) {
        if (degrees < 0.0) {
            degrees += 360.0;
        } else if (degrees > 360.0) {
            degrees -= 360.0;
        } else {
            return degrees;
        }
    }
}

// The day count since 1984-12-31 00:00 UTC with the whole years added (or, before 1985,
// subtracted) one year at a time.
inline double DayCountYearByYear(const std::tm& universal) {
    double days =
        ((universal.tm_min * 0.016666666666666666 + universal.tm_sec * 0.0002777777777777778) +
         universal.tm_hour) *
            0.041666666666666664 +
        (universal.tm_yday + 1);
    const auto length = [](int yearsSince1900) {
        return IsLeapYear(1900 + yearsSince1900) ? 366 : 365;
    };
    for (int year = 85; year < universal.tm_year; ++year) {
        days += length(year);
    }
    for (int year = universal.tm_year; year < 85; ++year) {
        days -= length(year);
    }
    return days;
}

}  // namespace velmora::testing
