// The Moon's optical libration and the position angle of its axis from J. Meeus,
// "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998), chapter 53, on the Moon's place
// and the Earth's frame of moon_position.h and earth_frame.h.
#include "almanac/libration.h"

#include <cmath>

#include "almanac/delta_t.h"
#include "math/angles.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

// The inclination of the Moon's mean equator to the ecliptic, I (chapter 53).
constexpr double kEquatorToEcliptic = 1.54242;

// The position angle of the axis (chapter 53, after 53.2), the physical libration left
// out: the pole of the Moon's mean equator lies I from the ecliptic's pole, at ecliptic
// longitude node + 90 degrees; (X, Y) is its direction on the equator of the date, whose
// length is the cosine of its declination and whose angle omega is its right ascension
// less 90 degrees. The sine of the angle between the disc's north point and the pole is
// then cos(delta pole) sin(alpha pole - alpha) over cos b.
double AxisPositionAngle(const CMeanLunarOrbit& orbit, const CNutation& nutation,
                         double rightAscension, double latitudeLibration) {
    const double node = (orbit.m_ascendingNode + nutation.m_longitude) * kRadiansPerDegree;
    const double inclination = kEquatorToEcliptic * kRadiansPerDegree;
    const double obliquity = nutation.m_trueObliquity * kRadiansPerDegree;
    const double x = std::sin(inclination) * std::sin(node);
    const double y = std::sin(inclination) * std::cos(node) * std::cos(obliquity) -
                     std::cos(inclination) * std::sin(obliquity);
    const double omega = std::atan2(x, y);
    const double sinAngle = std::hypot(x, y) *
                            std::cos(rightAscension * kRadiansPerDegree - omega) /
                            CosDegrees(latitudeLibration);
    return DegreesOfRadians(std::asin(sinAngle));
}

// The libration seen along a direction to the Moon: its geometric ecliptic longitude and
// latitude on the mean equinox of the date, and its right ascension on the true equator.
// W is the Moon's longitude from the node of its mean orbit, and A that of the direction
// on the Moon's own mean equator (53.1): the direction turned into the Moon's frame.
CLibration LibrationAlong(const CMeanLunarOrbit& orbit, const CNutation& nutation,
                          double eclipticLongitude, double eclipticLatitude,
                          double rightAscension) {
    const double w = (eclipticLongitude - orbit.m_ascendingNode) * kRadiansPerDegree;
    const double beta = eclipticLatitude * kRadiansPerDegree;
    const double inclination = kEquatorToEcliptic * kRadiansPerDegree;
    const double a = std::atan2(std::sin(w) * std::cos(beta) * std::cos(inclination) -
                                    std::sin(beta) * std::sin(inclination),
                                std::cos(w) * std::cos(beta));
    const double longitude =
        std::remainder(DegreesOfRadians(a) - orbit.m_argumentOfLatitude, 360.0);
    const double latitude =
        DegreesOfRadians(std::asin(-std::sin(w) * std::cos(beta) * std::sin(inclination) -
                                   std::sin(beta) * std::cos(inclination)));
    return {longitude, latitude, AxisPositionAngle(orbit, nutation, rightAscension, latitude)};
}

}  // namespace

CLibration LibrationAt(double jde) {
    const CNutation nutation = NutationAt(jde);
    // The apparent longitude less the nutation: the geometric one.
    const CEclipticPlace moon = MoonGeometricPlace(jde);
    const CEquatorialDirection direction = EquatorialOfEcliptic(
        moon.m_longitude + nutation.m_longitude, moon.m_latitude, nutation.m_trueObliquity);
    return LibrationAlong(MeanLunarOrbit(jde), nutation, moon.m_longitude, moon.m_latitude,
                          direction.m_rightAscension);
}

CLibration TopocentricLibration(double jde, const CNutation& nutation, const CEquatorialPlace& moon,
                                double siderealTime, const CGeographicPlace& place) {
    // The Moon less the observer on the true equator of the date, in Earth radii: the
    // Moon at its distance, the observer rho cos phi' from the axis at the local sidereal
    // time and rho sin phi' above the equator (Meeus, chapter 11). What remains is the line
    // from the observer to the Moon: the point of the Moon's surface on it faces the
    // observer, as the one on the line from the centre faces the centre.
    const CPlaceOnSpheroid observer = OnSpheroid(place);
    const double distance = moon.m_distance / kEarthEquatorialRadiusKm;
    const double rightAscension = moon.m_rightAscension * kRadiansPerDegree;
    const double declination = moon.m_declination * kRadiansPerDegree;
    const double localSiderealTime = (siderealTime + place.m_longitude) * kRadiansPerDegree;
    const double x = distance * std::cos(declination) * std::cos(rightAscension) -
                     observer.m_rhoCos * std::cos(localSiderealTime);
    const double y = distance * std::cos(declination) * std::sin(rightAscension) -
                     observer.m_rhoCos * std::sin(localSiderealTime);
    const double z = distance * std::sin(declination) - observer.m_rhoSin;
    // The same line on the ecliptic of the date (Meeus 13.1 and 13.2 as a rotation about the
    // equinox's direction), its longitude moved back to the mean equinox as the libration's
    // formulae take it.
    const double obliquity = nutation.m_trueObliquity * kRadiansPerDegree;
    const double eclipticY = y * std::cos(obliquity) + z * std::sin(obliquity);
    const double eclipticZ = z * std::cos(obliquity) - y * std::sin(obliquity);
    const double longitude = DegreesOfRadians(std::atan2(eclipticY, x)) - nutation.m_longitude;
    const double latitude = DegreesOfRadians(std::atan2(eclipticZ, std::hypot(x, eclipticY)));
    return LibrationAlong(MeanLunarOrbit(jde), nutation, longitude, latitude,
                          DegreesOfRadians(std::atan2(y, x)));
}

CLibration MoonLibrationAt(std::int64_t unixSeconds) {
    return LibrationAt(
        DynamicalFromUniversal(JulianDateOfSeconds(static_cast<double>(unixSeconds))));
}

}  // namespace velmora::almanac
