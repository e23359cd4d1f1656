#pragma once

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

}  // namespace velmora::almanac
