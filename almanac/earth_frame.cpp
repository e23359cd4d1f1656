// The Earth's frame from J. Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell,
// 1998): nutation and the obliquity of the ecliptic from chapter 22 (the IAU 1980 theory of
// nutation), the ecliptic turned to the equator from chapter 13, and sidereal time from
// chapter 12.
#include "almanac/earth_frame.h"

#include <array>
#include <cmath>
#include <complex>
#include <cstdint>

#include "almanac/angle_multiples.h"
#include "math/angles.h"
#include "math/polynomial.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

// One term of nutation: the argument's multiples of D, M, M', F and the Moon's ascending
// node, the sine coefficient of the nutation in longitude and the cosine coefficient of
// the nutation in obliquity, each in 0.0001" with its change per Julian century.
struct CNutationTerm {
    std::int8_t m_elongation;
    std::int8_t m_sunAnomaly;
    std::int8_t m_moonAnomaly;
    std::int8_t m_latitude;
    std::int8_t m_node;
    double m_longitude;
    double m_longitudePerCentury;
    double m_obliquity;
    double m_obliquityPerCentury;
};

// Meeus, Table 22.A: the periodic terms of the IAU 1980 theory of nutation.
constexpr std::array<CNutationTerm, 63> kNutationTerms = {{
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
    {-2, 0, 2, 0, 1, 4, 0, 0, 0},
    {-2, 1, 0, 2, 1, 4, 0, 0, 0},
    {0, 0, 1, -2, 0, 4, 0, 0, 0},
    {-1, 0, 1, 0, 0, -4, 0, 0, 0},
    {-2, 1, 0, 0, 0, -4, 0, 0, 0},
    {1, 0, 0, 0, 0, -4, 0, 0, 0},
    {0, 0, 1, 2, 0, 3, 0, 0, 0},
    {0, 0, -2, 2, 2, -3, 0, 0, 0},
    {-1, -1, 1, 0, 0, -3, 0, 0, 0},
    {0, 1, 1, 0, 0, -3, 0, 0, 0},
    {0, -1, 1, 2, 2, -3, 0, 0, 0},
    {2, -1, -1, 2, 2, -3, 0, 0, 0},
    {0, 0, 3, 2, 2, -3, 0, 0, 0},
    {2, -1, 0, 2, 2, -3, 0, 0, 0},
}};

constexpr double kTenThousandthsPerArcsecond = 10000.0;

}  // namespace

double MeanObliquity(double jde) {
    // Meeus (22.2), in seconds of arc: 23 degrees 26' 21.448" at J2000.
    const double t = CenturiesFromJ2000(jde);
    return 23.0 + Polynomial(t, {26.0 * 60.0 + 21.448, -46.8150, -0.00059, 0.001813}) *
                      kDegreesPerArcsecond;
}

CNutation NutationAt(double jde) {
    // The arguments of nutation, Meeus chapter 22: slightly older fits of D, M, M' and F
    // than chapter 47's, which the table was computed with, and the node of the Moon's
    // mean orbit.
    const double t = CenturiesFromJ2000(jde);
    const CMultiples elongation(
        Revolution(Polynomial(t, {297.85036, 445267.111480, -0.0019142, 1.0 / 189474.0})));
    const CMultiples sunAnomaly(
        Revolution(Polynomial(t, {357.52772, 35999.050340, -0.0001603, -1.0 / 300000.0})));
    const CMultiples moonAnomaly(
        Revolution(Polynomial(t, {134.96298, 477198.867398, 0.0086972, 1.0 / 56250.0})));
    const CMultiples latitude(
        Revolution(Polynomial(t, {93.27191, 483202.017538, -0.0036825, 1.0 / 327270.0})));
    const CMultiples node(
        Revolution(Polynomial(t, {125.04452, -1934.136261, 0.0020708, 1.0 / 450000.0})));
    double inLongitude = 0.0, inObliquity = 0.0;
    for (const CNutationTerm& term : kNutationTerms) {
        const std::complex<double> turn =
            Times(Times(Times(elongation(term.m_elongation), sunAnomaly(term.m_sunAnomaly)),
                        Times(moonAnomaly(term.m_moonAnomaly), latitude(term.m_latitude))),
                  node(term.m_node));
        inLongitude += (term.m_longitude + term.m_longitudePerCentury * t) * turn.imag();
        inObliquity += (term.m_obliquity + term.m_obliquityPerCentury * t) * turn.real();
    }
    const double toDegrees = kDegreesPerArcsecond / kTenThousandthsPerArcsecond;
    return {inLongitude * toDegrees, inObliquity * toDegrees,
            MeanObliquity(jde) + inObliquity * toDegrees};
}

CEquatorialDirection EquatorialOfEcliptic(double longitude, double latitude, double obliquity) {
    const double l = longitude * kRadiansPerDegree;
    const double b = latitude * kRadiansPerDegree;
    const double e = obliquity * kRadiansPerDegree;
    // Meeus (13.3) and (13.4).
    const double rightAscension =
        std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
    const double declination =
        std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l));
    return {Revolution(DegreesOfRadians(rightAscension)), DegreesOfRadians(declination)};
}

double MeanSiderealTime(double universalDate) {
    // Meeus (12.4), the IAU 1982 expression, at any instant of the day.
    const double days = universalDate - kJulianDateOfJ2000;
    const double t = CenturiesFromJ2000(universalDate);
    return Revolution(280.46061837 + kSiderealDegreesPerDay * days + 0.000387933 * t * t -
                      t * t * t / 38710000.0);
}

double ApparentSiderealTime(double universalDate, const CNutation& nutation) {
    return Revolution(MeanSiderealTime(universalDate) +
                      nutation.m_longitude * CosDegrees(nutation.m_trueObliquity));
}

}  // namespace velmora::almanac
