#pragma once

// The instants of the principal phases from libnova, for the tests: the moments when the
// Moon's apparent geocentric ecliptic longitude less the Sun's is 0, 90, 180 or 270 degrees.
// libnova is a fair oracle: written independently of velmora, it takes the Moon from ELP
// 2000-82B (truncated here to within 0.15" of the full series) and the Sun from VSOP87.
//
// ln_get_lunar_ecl_coords and ln_get_solar_geom_coords both give geometric places on the
// fixed ecliptic and equinox of J2000 (the Sun reads 359.67 at the 2024 equinox), while
// ln_get_solar_ecl_coords adds to that a nutation of date that the Moon lacks. Both bodies
// go to the ecliptic and mean equinox of date by one rigorous precession (moving the
// instants by up to 18 s against plain J2000 longitudes); nutation would shift both alike.
// Apparent places: the Sun less its aberration, 20.4898"/R, and the Moon one mean light
// time (1.28 s) earlier. Both theories run on dynamical time: UTC is advanced by Delta T.
#include <libnova/dynamical_time.h>
#include <libnova/lunar.h>
#include <libnova/solar.h>

#include <cmath>
#include <cstdint>

#include "time/civil_calendar.h"

namespace velmora::testing {

inline constexpr double kJulianDateOfUnixEpoch = 2440587.5;
inline constexpr auto kDaySeconds = static_cast<double>(kSecondsPerDay);

inline double JulianDateOfUnixSeconds(std::int64_t unixSeconds) {
    return kJulianDateOfUnixEpoch + static_cast<double>(unixSeconds) / kDaySeconds;
}

// TT - UT in seconds: libnova's table until it ends in 2010 (its own continuation jumps by
// 50 s), then the Espenak-Meeus predictions, which meet it within 4 s.
inline double DeltaTSeconds(double julianDate) {
    if (julianDate < 2455197.5) {
        return ln_get_dynamical_time_diff(julianDate);
    }
    const double year = 2000.0 + (julianDate - 2451545.0) / 365.25;
    const double t = year - 2000.0, u = (year - 1820.0) / 100.0;
    if (year < 2050.0) {
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    return -20.0 + 32.0 * u * u - (year < 2150.0 ? 0.5628 * (2150.0 - year) : 0.0);
}

// A J2000 ecliptic longitude and latitude, in degrees, on the ecliptic and equinox of date
// (IAU 1976 precession; J. Meeus, "Astronomical Algorithms", 21.5).
struct CEclipticOfDate {
    double m_longitude;
    double m_latitude;
};
inline CEclipticOfDate EclipticOfDate(double ephemerisDate, double longitude, double latitude) {
    constexpr double kRad = 0.017453292519943295, kArcsec = kRad / 3600.0;
    const double t = (ephemerisDate - 2451545.0) / 36525.0;
    const double eta = (47.0029 - 0.03302 * t + 0.00006 * t * t) * t * kArcsec;
    const double node = 174.876384 * kRad + (-869.8089 + 0.03536 * t) * t * kArcsec;
    const double p = (5029.0966 + 1.11113 * t - 0.000006 * t * t) * t * kArcsec;
    const double l = longitude * kRad, b = latitude * kRad;
    const double a = std::cos(eta) * std::cos(b) * std::sin(node - l) - std::sin(eta) * std::sin(b);
    const double c = std::cos(eta) * std::sin(b) + std::sin(eta) * std::cos(b) * std::sin(node - l);
    return {(p + node - std::atan2(a, std::cos(b) * std::cos(node - l))) / kRad,
            std::asin(c) / kRad};
}

// The Moon's apparent right ascension and declination of date at a universal date, from
// libnova's ELP 2000-82B, its nutation and Delta T, light time as in the phase oracle.
// The series are cut at 1e-7 radian, within 0.2" of the whole, which costs a tenth of the
// time.
inline double LongitudeOfDate(double ephemerisDate, double longitude, double latitude) {
    return EclipticOfDate(ephemerisDate, longitude, latitude).m_longitude;
}

// The Moon's apparent longitude less the Sun's, in degrees, at a UTC Julian date.
inline double OracleElongation(double julianDate) {
    const double jde = julianDate + DeltaTSeconds(julianDate) / kDaySeconds;
    ln_lnlat_posn moon;
    ln_get_lunar_ecl_coords(jde - 1.2822 / kDaySeconds, &moon, 1e-8);
    ln_helio_posn sun;
    ln_get_solar_geom_coords(jde, &sun);
    return LongitudeOfDate(jde, moon.lng, moon.lat) -
           (LongitudeOfDate(jde, sun.L, sun.B) - 20.4898 / 3600.0 / sun.R);
}

// The Unix second of a zero of `f`, a function of the Julian date: secant steps from x0
// and x1, thirty at most, until they move under 0.1 s.
template <typename TFunction>
std::int64_t SecantRootSeconds(TFunction f, double x0, double x1) {
    double f0 = f(x0);
    for (int step = 0; step < 30 && std::fabs(x1 - x0) > 0.1 / kDaySeconds; ++step) {
        const double f1 = f(x1);
        const double x2 = f1 == f0 ? x1 : x1 - f1 * (x1 - x0) / (f1 - f0);
        x0 = x1;
        f0 = f1;
        x1 = x2;
    }
    return std::llround((x1 - kJulianDateOfUnixEpoch) * kDaySeconds);
}

// The Unix second of the phase `quarter` (0 new, 1 first quarter, 2 full, 3 last quarter)
// nearest to a moment by the mean motion, so the moment should lie well within half a
// lunation of it. Secant steps from the mean-motion guess, until they move under 0.1 s.
inline std::int64_t OracleInstant(std::int64_t nearUnixSeconds, int quarter) {
    const auto past = [quarter](double jd) {  // degrees past the phase, in [-180, 180]
        return std::remainder(OracleElongation(jd) - 90.0 * quarter, 360.0);
    };
    const double x0 = JulianDateOfUnixSeconds(nearUnixSeconds);
    return SecantRootSeconds(past, x0, x0 - past(x0) / (360.0 / 29.530588853));
}

}  // namespace velmora::testing
