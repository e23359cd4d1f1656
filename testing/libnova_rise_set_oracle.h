#pragma once

// Moonrise and moonset from libnova, for the tests. Three oracles, from the least to the
// most exact:
// - ln_get_lunar_rst as it is;
// - libnova's rise-and-set search (ln_get_body_rst_horizon) fed with the Moon's apparent
//   place of the date and the almanac horizon;
// - the instant near a given one where the Moon's altitude, from libnova's ephemeris and
//   sidereal time, equals the almanac horizon, found by secant steps.
//
// Why the second. ln_get_lunar_equ_coords turns ELP 2000-82B's places on the fixed ecliptic
// of J2000 to the equator with the obliquity of the date, and ln_get_lunar_rst sets those
// right ascensions against the sidereal time of the date: its instants run late or early
// by the precession since 2000, about 50" of right ascension a year, 3.4 s of time a year,
// so some 11 minutes in 1800 and 2199. It also takes the Moon at the universal date (no
// Delta T) and a fixed horizon of +0.125 degree, the almanac horizon at the Moon's mean
// distance, which is 0.04 degree off at perigee and apogee.
//
// Its search itself is Meeus's (chapter 15): the Moon's place at 0h UT of the day before,
// the day and the day after, interpolated, so it works a UT day at a time. It reports the
// first rise, set and transit at or after the moment it is given, within a day of 0h. With
// the Moon's 13 degrees a day the interpolated place misses now and then by several tenths
// of a degree, and the instant by up to a quarter of an hour: at such an instant libnova's
// own Moon, computed there, is that far from the horizon.
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/rise_set.h>
#include <libnova/sidereal_time.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "testing/libnova_phase_oracle.h"

namespace velmora::testing {

inline constexpr double kOracleSeriesPrecision = 1e-7;

inline void OracleLunarPlaceOfDate(double universalDate, ln_equ_posn* place) {
    constexpr double kRad = 0.017453292519943295;
    const double jde = universalDate + DeltaTSeconds(universalDate) / kDaySeconds;
    ln_lnlat_posn j2000;
    ln_get_lunar_ecl_coords(jde - 1.2822 / kDaySeconds, &j2000, kOracleSeriesPrecision);
    const CEclipticOfDate ofDate = EclipticOfDate(jde, j2000.lng, j2000.lat);
    ln_nutation nutation;
    ln_get_nutation(jde, &nutation);
    const double l = (ofDate.m_longitude + nutation.longitude) * kRad;
    const double b = ofDate.m_latitude * kRad;
    const double e = (nutation.ecliptic + nutation.obliquity) * kRad;
    const double ra =
        std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
    place->ra = std::fmod(ra / kRad + 360.0, 360.0);
    place->dec =
        std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) / kRad;
}

// The almanac horizon, 0.7275 of the Moon's horizontal parallax less 34' of refraction, from
// libnova's distance at a universal date.
inline double OracleLunarHorizon(double universalDate) {
    constexpr double kEquatorialRadiusKm = 6378.14;
    const double jde = universalDate + DeltaTSeconds(universalDate) / kDaySeconds;
    ln_rect_posn moon;
    ln_get_lunar_geo_posn(jde, &moon, kOracleSeriesPrecision);
    const double distance = std::sqrt(moon.X * moon.X + moon.Y * moon.Y + moon.Z * moon.Z);
    const double parallax = std::asin(kEquatorialRadiusKm / distance);
    return 0.7275 * parallax / 0.017453292519943295 - 34.0 / 60.0;
}

// The Moon's geocentric altitude less the almanac horizon, in degrees, at a place and a
// universal date.
inline double OracleHeightAboveHorizon(double latitude, double longitude, double universalDate) {
    constexpr double kRad = 0.017453292519943295;
    ln_equ_posn moon;
    OracleLunarPlaceOfDate(universalDate, &moon);
    const double hourAngle =
        (ln_get_apparent_sidereal_time(universalDate) * 15.0 + longitude - moon.ra) * kRad;
    const double declination = moon.dec * kRad, phi = latitude * kRad;
    const double altitude = std::asin(std::sin(phi) * std::sin(declination) +
                                      std::cos(phi) * std::cos(declination) * std::cos(hourAngle));
    return altitude / kRad - OracleLunarHorizon(universalDate);
}

// The Unix second, near `nearSeconds`, where that height is zero: secant steps from there
// and a minute later, until they move under 0.1 s.
inline std::int64_t OracleCrossingNear(double latitude, double longitude,
                                       std::int64_t nearSeconds) {
    const auto height = [&](double jd) {
        return OracleHeightAboveHorizon(latitude, longitude, jd);
    };
    const double x0 = JulianDateOfUnixSeconds(nearSeconds);
    return SecantRootSeconds(height, x0, x0 + 60.0 / kDaySeconds);
}

// The rise and the set that libnova finds in the UT day that begins at `dayStart` (Unix
// seconds of a 0h UT), each in Unix seconds, or none where it finds none in that day.
struct COracleDay {
    std::optional<std::int64_t> m_rise;
    std::optional<std::int64_t> m_set;
};

enum class EOracle { LunarRst, PlaceOfDate };

inline COracleDay OracleRisesAndSets(EOracle oracle, double latitude, double longitude,
                                     std::int64_t dayStart) {
    ln_lnlat_posn observer{longitude, latitude};  // east positive, as libnova 0.16 takes it
    const double day = JulianDateOfUnixSeconds(dayStart);
    ln_rst_time rst{};
    const int circumpolar = oracle == EOracle::LunarRst
                                ? ln_get_lunar_rst(day, &observer, &rst)
                                : ln_get_body_rst_horizon(day, &observer, OracleLunarPlaceOfDate,
                                                          OracleLunarHorizon(day + 0.5), &rst);
    COracleDay found;
    if (circumpolar != 0) {
        return found;
    }
    const auto withinDay = [&](double julianDate) -> std::optional<std::int64_t> {
        if (julianDate < day || julianDate >= day + 1.0) {
            return std::nullopt;
        }
        return std::llround((julianDate - kJulianDateOfUnixEpoch) * kDaySeconds);
    };
    found.m_rise = withinDay(rst.rise);
    found.m_set = withinDay(rst.set);
    return found;
}

}  // namespace velmora::testing
