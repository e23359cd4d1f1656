#pragma once

#include <cstdint>

namespace velmora::almanac {

// Delta T = TT - UT in seconds: how far the Earth's rotation (universal time, on which
// civil time is built) lags the uniform dynamical time in which the series for the Moon and
// the Sun are written, at a year with its fraction (DecimalYear in time/julian_date.h).
//
// The model is Espenak and Meeus's (below); what it is worth across velmora's span:
// - 1800 to 2005 it follows the values measured from occultations and, since 1955, from
//   atomic clocks, within about a second near 1800 and a tenth of one since 1900;
// - after 2005 it is a prediction. By 2025 it ran about 5 s ahead of the measured value
//   (74.5 s against 69.1 s). It follows the long-term parabola of the tidal braking, which
//   cannot know the decade-long wanderings of the Earth's rotation: near 2199 it gives
//   440 s, uncertain by a few minutes, and an instant there is uncertain by as much.
[[nodiscard]] double DeltaTSeconds(double year);

// Universal and dynamical time, each from the other. Delta T is read at the year of the
// date given, in whichever scale: the two lie minutes apart, over which it moves by
// microseconds.

// Delta T in days at a Julian date.
[[nodiscard]] double DeltaTDays(double julianDate);

// The Julian date in dynamical time of one in universal time: where the series are read
// for an instant of the clock.
[[nodiscard]] double DynamicalFromUniversal(double universalDate);

// The Julian date in universal time of one in dynamical time, with Delta T in days held
// for the hours of one event: an eclipse takes its centre's, so that its contacts keep
// the spacing the search found between them.
[[nodiscard]] constexpr double UniversalFromDynamical(double jde, double deltaTDays) {
    return jde - deltaTDays;
}

// An instant of dynamical time as Unix seconds of universal time, rounded to the second:
// with Delta T held in days, as above (the eclipses), or read at the instant itself and
// taken from its seconds (the phases). The two orders round the last bit apart, which
// carries one phase of the span across a half second, so each kind of event keeps the
// order its instants have always been computed in.
[[nodiscard]] std::int64_t UniversalSecondsFromDynamical(double jde, double deltaTDays);
[[nodiscard]] std::int64_t UniversalSecondsFromDynamical(double jde);

}  // namespace velmora::almanac
