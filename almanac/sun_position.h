#pragma once

#include "almanac/earth_frame.h"

namespace velmora::almanac {

// The Sun's apparent place seen from the centre of the Earth, on the true equator and
// equinox of the date: right ascension in [0, 360) and declination in degrees, and the
// distance between the centres of the Earth and the Sun in astronomical units. Good to
// about a second of arc across 1800 to 2199 (VSOP87, vsop87_earth.h), as an eclipse's
// contacts need: the Moon gains half a second of arc a second on the Sun, so 1" of the
// Sun's place moves a contact by 2 s.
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
