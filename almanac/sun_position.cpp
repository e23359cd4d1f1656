// The Sun's apparent place from J. Meeus, "Astronomical Algorithms", 2nd ed.
// (Willmann-Bell, 1998), chapter 25, "Solar Coordinates", the method of lower accuracy:
// the Sun's mean longitude and anomaly and the Earth's eccentricity as polynomials in
// time, the equation of the centre, and the true anomaly's distance. Meeus gives it as
// good to 0.01 degree; the lit disc needs no better (sun_position.h).
#include "almanac/sun_position.h"

#include <cmath>

#include "almanac/julian_date.h"
#include "math/angles.h"
#include "math/polynomial.h"

namespace velmora::almanac {
namespace {

constexpr double kDaysPerJulianCentury = 36525.0;

// The aberration of the Sun's light, 20.4898" at the mean distance, in degrees, as the
// chapter's apparent longitude takes it; at the true distance it differs by 0.35" at most.
constexpr double kAberration = 0.00569;

}  // namespace

CSunPlace SunApparentPlace(double jde, const CNutation& nutation) {
    const double t = (jde - kJulianDateOfJ2000) / kDaysPerJulianCentury;
    // The geometric mean longitude L0 (25.2) and the mean anomaly M (25.3), on the mean
    // equinox of the date, and the eccentricity of the Earth's orbit e (25.4).
    const double meanLongitude = Revolution(Polynomial(t, {280.46646, 36000.76983, 0.0003032}));
    const double meanAnomaly = Revolution(Polynomial(t, {357.52911, 35999.05029, -0.0001537}));
    const double eccentricity = Polynomial(t, {0.016708634, -0.000042037, -0.0000001267});
    // The equation of the centre C, the Sun's true longitude and anomaly less the mean ones.
    const double m = meanAnomaly * kRadiansPerDegree;
    const double centre = Polynomial(t, {1.914602, -0.004817, -0.000014}) * std::sin(m) +
                          Polynomial(t, {0.019993, -0.000101}) * std::sin(2.0 * m) +
                          0.000289 * std::sin(3.0 * m);
    const double trueAnomaly = (meanAnomaly + centre) * kRadiansPerDegree;
    // The radius vector (25.5), in astronomical units.
    const double distance = 1.000001018 * (1.0 - eccentricity * eccentricity) /
                            (1.0 + eccentricity * std::cos(trueAnomaly));
    // The apparent longitude: the true one with the nutation in longitude and the
    // aberration. Meeus abridges the nutation to its largest term, -0.00478 sin(node), and
    // the obliquity's to 0.00256 cos(node); the whole of chapter 22's, which the
    // Moon's place takes too, costs nothing more here. The Sun's latitude, under 1.2",
    // is taken as zero, as the chapter does.
    const double longitude =
        (meanLongitude + centre - kAberration + nutation.m_longitude) * kRadiansPerDegree;
    const double obliquity = nutation.m_trueObliquity * kRadiansPerDegree;
    // Ecliptic to equator for a body on the ecliptic, (25.6) and (25.7).
    return {
        Revolution(DegreesOfRadians(
            std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)))),
        DegreesOfRadians(std::asin(std::sin(obliquity) * std::sin(longitude))),
        distance,
    };
}

}  // namespace velmora::almanac
