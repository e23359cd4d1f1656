#pragma once

#include "almanac/moon_position.h"

namespace velmora::almanac {

// The Sun's apparent place seen from the centre of the Earth, on the true equator and
// equinox of the date: right ascension in [0, 360) and declination in degrees, and the
// distance between the centres of the Earth and the Sun in astronomical units. Good to
// about 0.01 degree (36") across 1800 to 2199: a hundredth of a degree of the Sun moves the
// Moon's lit fraction by less than 0.0001, and turns its bright limb by as much divided by
// the sine of the Moon's elongation, under 0.03 degree outside 20 degrees of a new or a
// full moon.
struct CSunPlace {
    double m_rightAscension;
    double m_declination;
    double m_distance;
};

// At an ephemeris date (TT), with the nutation of that date: the same nutation as the
// Moon's, so that both bodies stand on one equator and equinox.
[[nodiscard]] CSunPlace SunApparentPlace(double jde, const CNutation& nutation);

// The astronomical unit in kilometres (IAU 2012), to set the Sun's distance against the
// Moon's.
inline constexpr double kKilometresPerAstronomicalUnit = 149597870.7;

}  // namespace velmora::almanac
