// The geometry of the Moon's lit disc from J. Meeus, "Astronomical Algorithms", 2nd ed.
// (Willmann-Bell, 1998): the phase angle, the lit fraction and the bright limb from
// chapter 48; the observer's place on the flattened Earth from chapter 11, the parallax in
// right ascension and declination from chapter 40, altitude and azimuth from chapter 13,
// the parallactic angle from chapter 14 and the refraction from chapter 16.
#include "almanac/moon_disc.h"

#include <cmath>
#include <optional>

#include "almanac/delta_t.h"
#include "almanac/earth_frame.h"
#include "math/angles.h"
#include "time/julian_date.h"

namespace velmora::almanac {

CMoonDisc LitDisc(const CEquatorialPlace& moon, const CSunPlace& sun) {
    const double moonDeclination = moon.m_declination * kRadiansPerDegree;
    const double sunDeclination = sun.m_declination * kRadiansPerDegree;
    const double apart = (sun.m_rightAscension - moon.m_rightAscension) * kRadiansPerDegree;
    // The direction of the Sun in a frame at the Moon: towards east and north on the
    // disc, and along the line of sight. The last is cos psi of (48.2), psi the Moon's
    // elongation from the Sun; the first two are the numerator and the denominator of
    // tan chi (48.5). Together they are a unit vector, so sin psi is the length of the
    // first two: psi from both stays exact near 0 and 180 degrees, where cos psi alone
    // loses it.
    const double east = std::cos(sunDeclination) * std::sin(apart);
    const double north = std::sin(sunDeclination) * std::cos(moonDeclination) -
                         std::cos(sunDeclination) * std::sin(moonDeclination) * std::cos(apart);
    const double cosElongation =
        std::sin(sunDeclination) * std::sin(moonDeclination) +
        std::cos(sunDeclination) * std::cos(moonDeclination) * std::cos(apart);
    const double sinElongation = std::hypot(east, north);
    // The phase angle i, the Sun's and the Earth's directions seen from the Moon (48.3):
    // tan i = R sin psi / (Delta - R cos psi). Its cosine is all (48.1) asks.
    const double sunDistance = sun.m_distance * kKilometresPerAstronomicalUnit;
    const double across = sunDistance * sinElongation;
    const double along = moon.m_distance - sunDistance * cosElongation;
    const double cosPhaseAngle = along / std::hypot(across, along);
    return {
        (1.0 + cosPhaseAngle) / 2.0,
        Revolution(DegreesOfRadians(std::atan2(east, north))),
        std::nullopt,
    };
}

double ApparentAltitude(double altitude) {
    constexpr double kLowestSeen = -1.0;
    if (altitude < kLowestSeen) {
        return altitude;
    }
    // Saemundsson's formula, Meeus (16.4): R = 1.02' / tan(h + 10.3 / (h + 5.11)), h the
    // geometric altitude in degrees, with the 0.0019279' the book adds to make it vanish in
    // the zenith. It lifts a body seen on the horizon by 34.4', where the almanacs' rises
    // and sets take 34', and above the horizon it agrees with Bennett's formula from the
    // apparent altitude (16.3) to 4".
    const double refractionMinutes =
        1.02 / std::tan((altitude + 10.3 / (altitude + 5.11)) * kRadiansPerDegree) + 0.0019279;
    return altitude + refractionMinutes / 60.0;
}

CMoonAtPlace MoonAtPlace(const CEquatorialPlace& moon, double siderealTime,
                         const CGeographicPlace& place) {
    const double latitude = place.m_latitude * kRadiansPerDegree;
    const double sinLatitude = std::sin(latitude);
    const double cosLatitude = std::cos(latitude);
    const CPlaceOnSpheroid observer = OnSpheroid(place);
    const double rhoSin = observer.m_rhoSin;
    const double rhoCos = observer.m_rhoCos;

    // The geocentric hour angle (east longitudes positive), then the topocentric place,
    // (40.2) and (40.3): the shift in right ascension and the declination seen from there.
    const double hourAngle =
        (siderealTime + place.m_longitude - moon.m_rightAscension) * kRadiansPerDegree;
    const double declination = moon.m_declination * kRadiansPerDegree;
    const double sinParallax = std::sin(moon.m_parallax * kRadiansPerDegree);
    const double cosDeclination = std::cos(declination);
    const double below = cosDeclination - rhoCos * sinParallax * std::cos(hourAngle);
    const double shift = std::atan2(-rhoCos * sinParallax * std::sin(hourAngle), below);
    const double topocentricDeclination =
        std::atan2((std::sin(declination) - rhoSin * sinParallax) * std::cos(shift), below);
    // The topocentric hour angle grows as the right ascension shrinks.
    const double topocentricHourAngle = hourAngle - shift;

    const double sinH = std::sin(topocentricHourAngle);
    const double cosH = std::cos(topocentricHourAngle);
    const double sinD = std::sin(topocentricDeclination);
    const double cosD = std::cos(topocentricDeclination);
    // Altitude (13.6), and azimuth (13.5), which the book counts from the south, multiplied
    // through by cos delta so that no tangent is taken.
    const double altitude = std::asin(sinLatitude * sinD + cosLatitude * cosD * cosH);
    const double azimuthFromSouth =
        std::atan2(cosD * sinH, cosD * cosH * sinLatitude - sinD * cosLatitude);
    // The parallactic angle (14.1), tan q = sin H / (tan phi cos delta - sin delta cos H),
    // multiplied through by cos phi, which is never negative: the same quadrant, and no
    // tangent to overflow at the poles.
    const double parallactic =
        std::atan2(sinH * cosLatitude, sinLatitude * cosD - cosLatitude * sinD * cosH);
    return {
        DegreesOfRadians(parallactic),
        DegreesOfRadians(altitude),
        ApparentAltitude(DegreesOfRadians(altitude)),
        Revolution(DegreesOfRadians(azimuthFromSouth) + 180.0),
    };
}

CMoonDisc MoonDiscAt(std::int64_t unixSeconds, const std::optional<CGeographicPlace>& place) {
    const double universalDate = JulianDateOfSeconds(static_cast<double>(unixSeconds));
    const double jde = DynamicalFromUniversal(universalDate);
    // One nutation for the Moon, the Sun and the sidereal time: all three on the true
    // equator and equinox of the date.
    const CNutation nutation = NutationAt(jde);
    const CEquatorialPlace moon = MoonApparentPlace(jde, nutation);
    CMoonDisc disc = LitDisc(moon, SunApparentPlace(jde, nutation));
    if (place) {
        const double siderealTime = ApparentSiderealTime(universalDate, nutation);
        disc.m_atPlace = MoonAtPlace(moon, siderealTime, *place);
        disc.m_atPlace->m_libration =
            TopocentricLibration(jde, nutation, moon, siderealTime, *place);
    }
    return disc;
}

}  // namespace velmora::almanac
