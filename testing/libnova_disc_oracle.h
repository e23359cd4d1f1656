#pragma once

// The Moon's lit disc and its place in an observer's sky from libnova, for the tests.
//
// The lit fraction is libnova's own (ln_get_lunar_disk), at the ephemeris date, as its
// lunar theory runs. Its bright limb (ln_get_lunar_bright_limb) is not measured from the
// pole of the date: it sets the Moon's and the Sun's places on the fixed ecliptic and
// equinox of J2000, turned to the equator with the obliquity of the date, so its north
// point is that frame's pole, which precession carries 20" a year away from the date's:
// its angle drifts from the date's by up to 1.4 degrees at the ends of 1800 to 2199.
// Within some 15 degrees of a new or a full moon, where a small shift of either body turns
// the limb's midpoint far, it also strays by up to several degrees from what its own
// places give. So the oracle gives two angles:
// - the bright limb from Meeus's formula (48.5) applied to libnova's apparent places of
//   the date: the Moon's from the rise-and-set oracle, the Sun's from VSOP87 likewise
//   (precession to the date, libnova's nutation, aberration 20.4898"/R);
// - libnova's own, turned from its frame's pole to the date's by the position angle of
//   the one pole at the Moon, measured from the other.
// For the sky the Moon's apparent place of the date is shifted by the parallax
// (ln_get_parallax, the oblate Earth, sea level) and turned to the horizon
// (ln_get_hrz_from_equ, no refraction), from libnova's sidereal time. The parallactic
// angle is Meeus's formula (14.1) applied to libnova's topocentric hour angle and
// declination.
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/parallax.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>
#include <cstdint>

#include "testing/libnova_phase_oracle.h"
#include "testing/libnova_rise_set_oracle.h"

namespace velmora::testing {

struct COracleDisc {
    double m_illuminatedFraction;
    double m_brightLimbAngle;          // (48.5) from libnova's places of the date
    double m_libnovasBrightLimbAngle;  // ln_get_lunar_bright_limb, turned to the date's pole
    double m_elongation;               // of the Moon from the Sun, from the same places
    double m_altitude;
    double m_azimuth;  // from the north through east
    double m_parallacticAngle;
    // The Sun's apparent place turned to the same horizon (its parallax, under 9", left out).
    double m_sunAltitude;
    double m_sunAzimuth;
};

// Ecliptic longitude and latitude of the date to the true equator, Meeus (13.3) and (13.4),
// all in degrees.
inline ln_equ_posn OracleEquatorial(double longitude, double latitude, double obliquity) {
    constexpr double kRad = 0.017453292519943295;
    const double l = longitude * kRad, b = latitude * kRad, e = obliquity * kRad;
    const double ra =
        std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
    return {std::fmod(ra / kRad + 360.0, 360.0),
            std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) / kRad};
}

// The position angle of the direction to `to`, seen at `from`, from the north through
// east, in degrees (the form of Meeus's 48.5).
inline double OraclePositionAngle(const ln_equ_posn& to, const ln_equ_posn& from) {
    constexpr double kRad = 0.017453292519943295;
    const double apart = (to.ra - from.ra) * kRad;
    const double d0 = to.dec * kRad, d = from.dec * kRad;
    return std::atan2(std::cos(d0) * std::sin(apart),
                      std::sin(d0) * std::cos(d) - std::cos(d0) * std::sin(d) * std::cos(apart)) /
           kRad;
}

inline COracleDisc OracleDisc(std::int64_t unixSeconds, double latitude, double longitude) {
    constexpr double kRad = 0.017453292519943295;
    constexpr double kKilometresPerAu = 149597870.7;
    const double universalDate = JulianDateOfUnixSeconds(unixSeconds);
    const double jde = universalDate + DeltaTSeconds(universalDate) / kDaySeconds;
    COracleDisc disc{};
    disc.m_illuminatedFraction = ln_get_lunar_disk(jde);

    ln_nutation nutation;
    ln_get_nutation(jde, &nutation);
    const double obliquity = nutation.ecliptic + nutation.obliquity;
    ln_equ_posn moon;
    OracleLunarPlaceOfDate(universalDate, &moon);
    ln_helio_posn earth;
    ln_get_solar_geom_coords(jde, &earth);
    const CEclipticOfDate sunOfDate = EclipticOfDate(jde, earth.L, earth.B);
    const ln_equ_posn sun =
        OracleEquatorial(sunOfDate.m_longitude + nutation.longitude - 20.4898 / 3600.0 / earth.R,
                         sunOfDate.m_latitude, obliquity);
    disc.m_brightLimbAngle = std::fmod(OraclePositionAngle(sun, moon) + 360.0, 360.0);
    disc.m_elongation = std::acos(std::sin(sun.dec * kRad) * std::sin(moon.dec * kRad) +
                                  std::cos(sun.dec * kRad) * std::cos(moon.dec * kRad) *
                                      std::cos((sun.ra - moon.ra) * kRad)) /
                        kRad;
    // The pole of libnova's frame: ecliptic longitude 90 and latitude 90 less the obliquity
    // on the ecliptic of J2000, here carried to the date's.
    const CEclipticOfDate pole = EclipticOfDate(jde, 90.0, 90.0 - obliquity);
    disc.m_libnovasBrightLimbAngle = std::fmod(
        ln_get_lunar_bright_limb(jde) +
            OraclePositionAngle(
                OracleEquatorial(pole.m_longitude + nutation.longitude, pole.m_latitude, obliquity),
                moon) +
            720.0,
        360.0);

    ln_rect_posn geocentric;
    ln_get_lunar_geo_posn(jde, &geocentric, kOracleSeriesPrecision);
    const double distance = std::sqrt(geocentric.X * geocentric.X + geocentric.Y * geocentric.Y +
                                      geocentric.Z * geocentric.Z);
    ln_lnlat_posn observer{longitude, latitude};  // east positive, as libnova 0.16 takes it
    ln_equ_posn shift;
    ln_get_parallax(&moon, distance / kKilometresPerAu, &observer, 0.0, universalDate, &shift);
    ln_equ_posn topocentric{moon.ra + shift.ra, moon.dec + shift.dec};
    ln_hrz_posn horizontal;
    ln_get_hrz_from_equ(&topocentric, &observer, universalDate, &horizontal);
    disc.m_altitude = horizontal.alt;
    disc.m_azimuth = std::fmod(horizontal.az + 180.0, 360.0);  // libnova counts from the south
    ln_equ_posn sunPlace = sun;
    ln_hrz_posn sunHorizontal;
    ln_get_hrz_from_equ(&sunPlace, &observer, universalDate, &sunHorizontal);
    disc.m_sunAltitude = sunHorizontal.alt;
    disc.m_sunAzimuth = std::fmod(sunHorizontal.az + 180.0, 360.0);

    const double hourAngle =
        (ln_get_apparent_sidereal_time(universalDate) * 15.0 + longitude - topocentric.ra) * kRad;
    const double declination = topocentric.dec * kRad, phi = latitude * kRad;
    disc.m_parallacticAngle =
        std::atan2(std::sin(hourAngle) * std::cos(phi),
                   std::sin(phi) * std::cos(declination) -
                       std::cos(phi) * std::sin(declination) * std::cos(hourAngle)) /
        kRad;
    return disc;
}

}  // namespace velmora::testing
