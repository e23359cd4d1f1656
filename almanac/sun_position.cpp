// The Sun's apparent place from J. Meeus, "Astronomical Algorithms", 2nd ed.
// (Willmann-Bell, 1998), chapter 25, the method of higher accuracy: the Earth's
// heliocentric place from VSOP87 (vsop87_earth.h) turned into the Sun's geocentric one,
// converted to the FK5 system by chapter 32's (32.3), moved by the nutation in longitude and
// the aberration, and turned from the ecliptic to the equator with the latitude kept.
#include "almanac/sun_position.h"

#include <cmath>

#include "almanac/vsop87_earth.h"
#include "math/angles.h"
#include "math/polynomial.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

// The constant of aberration, 20.4898" at one astronomical unit, in degrees: the Sun's
// aberration is this divided by its distance.
constexpr double kAberration = 20.4898 * kDegreesPerArcsecond;

}  // namespace

CSunPlace SunApparentPlace(double jde, const CNutation& nutation) {
    const CHeliocentricPlace earth = EarthHeliocentricPlace(jde);
    const double t = CenturiesFromJ2000(jde);
    // The Sun stands where the Earth's heliocentric direction points back to.
    double longitude = earth.m_longitude + 180.0;
    double latitude = -earth.m_latitude;
    // From VSOP87's dynamical ecliptic and equinox to those of the FK5 system (32.3), in
    // which the book states its apparent places: -0.09" in longitude and up to 0.06" in
    // latitude.
    const double shifted = (longitude - Polynomial(t, {0.0, 1.397, 0.00031})) * kRadiansPerDegree;
    const double c = std::cos(shifted), s = std::sin(shifted);
    longitude += (-0.09033 + 0.03916 * (c + s) * std::tan(latitude * kRadiansPerDegree)) *
                 kDegreesPerArcsecond;
    latitude += 0.03916 * (c - s) * kDegreesPerArcsecond;
    // The apparent longitude: the nutation's and the aberration's shifts.
    longitude += nutation.m_longitude - kAberration / earth.m_radius;
    // Ecliptic to equator with the true obliquity, the latitude kept: the Sun's latitude,
    // under 1.2", moves its declination by as much.
    const CEquatorialDirection direction =
        EquatorialOfEcliptic(longitude, latitude, nutation.m_trueObliquity);
    return {direction.m_rightAscension, direction.m_declination, earth.m_radius};
}

}  // namespace velmora::almanac
