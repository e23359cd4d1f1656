#include "almanac/moon_disc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "almanac/delta_t.h"
#include "almanac/moon_rise_set.h"
#include "almanac/principal_phases.h"
#include "almanac/sun_position.h"
#include "almanac/vsop87_earth.h"
#include "math/angles.h"
#include "time/civil_calendar.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t Utc(int year, int month, int day) {
    return DaysFromCivil(year, month, day) * kDay;
}

// The Moon's horizontal parallax at an instant in universal time.
double HorizontalParallax(std::int64_t unixSeconds) {
    const double universalDate = JulianDateOfSeconds(static_cast<double>(unixSeconds));
    return MoonApparentPlace(universalDate +
                             DeltaTSeconds(DecimalYear(universalDate)) / static_cast<double>(kDay))
        .m_parallax;
}

// The angle from b to a, in (-180, 180].
double Turn(double a, double b) {
    return std::remainder(a - b, 360.0);
}

TEST(SunPosition, ReproducesTheTextbooksWorkedExample) {
    // Meeus, "Astronomical Algorithms", example 25.b: 1992 October 13 at 0h TD with the
    // series of Appendix III, printed to six decimals of a degree and eight of an
    // astronomical unit: the Earth's heliocentric place, then the Sun's apparent place
    // with chapter 22's nutation (15.908" in longitude), the almanac's own. The complete
    // VSOP87 puts the Sun 0.3" from there (13h13m30.749s, -7 47' 01.74"): the truncation's
    // share, which sun_accuracy_test.cpp bounds across the span.
    constexpr double kJde = 2448908.5;
    constexpr double kSixDecimals = 0.5e-6 + 1e-12, kEightDecimals = 0.5e-8 + 1e-12;
    const CHeliocentricPlace earth = EarthHeliocentricPlace(kJde);
    EXPECT_NEAR(earth.m_longitude, 19.907372, kSixDecimals);
    EXPECT_NEAR(earth.m_latitude, -0.000179, kSixDecimals);
    EXPECT_NEAR(earth.m_radius, 0.99760775, kEightDecimals);

    const CSunPlace sun = SunApparentPlace(kJde, NutationAt(kJde));
    EXPECT_NEAR(sun.m_rightAscension, 198.378178, kSixDecimals);
    EXPECT_NEAR(sun.m_declination, -7.783871, kSixDecimals);
    EXPECT_NEAR(sun.m_distance, 0.99760775, kEightDecimals);
}

TEST(MoonDisc, ReproducesTheTextbooksWorkedExample) {
    // Meeus, example 48.a: 1992 April 12 at 0h TD, k = 0.6786 and chi = 285.0 degrees,
    // from the places the book prints...
    constexpr double kFraction = 0.6786, kLimb = 285.0;
    const CEquatorialPlace moon{134.6885, 13.7684, 368410.0, 0.0};
    const CSunPlace sun{20.6579, 8.6964, 149971520.0 / kKilometresPerAstronomicalUnit};
    const CMoonDisc fromBook = LitDisc(moon, sun);
    EXPECT_NEAR(fromBook.m_illuminatedFraction, kFraction, 0.00005);
    EXPECT_NEAR(fromBook.m_brightLimbAngle, kLimb, 0.05);
    EXPECT_FALSE(fromBook.m_atPlace.has_value());

    // ...and from the almanac's own, at the same instant in universal time. Its Sun is
    // not the book's (within a second of arc), and its instant falls on a whole second, but
    // both move k and chi by less than the book prints.
    const std::int64_t instant =
        Utc(1992, 4, 12) - std::llround(DeltaTSeconds(DecimalYear(2448724.5)));
    const CMoonDisc ours = MoonDiscAt(instant, std::nullopt);
    EXPECT_NEAR(ours.m_illuminatedFraction, kFraction, 0.00005);
    EXPECT_NEAR(ours.m_brightLimbAngle, kLimb, 0.05);
    EXPECT_FALSE(ours.m_atPlace.has_value());
    EXPECT_TRUE(MoonDiscAt(instant, CGeographicPlace{0.0, 0.0}).m_atPlace.has_value());
}

TEST(MoonDisc, FollowsTheLunationsPrincipalPhases) {
    // At each principal phase of a few lunations at both ends of the span and in between:
    // the lit fraction, which the Moon's latitude (up to 5.3 degrees) keeps from reaching 0
    // or 1 and the Sun's distance keeps a little above a half at the quarters, and the
    // bright limb facing the Sun, west of the disc's north point while the Moon waxes. The
    // ecliptic, which both follow, leans up to 23.4 degrees to the equator, and the Moon
    // 5.3 more from it.
    struct Expected {
        double m_fraction;
        double m_tolerance;
        std::optional<double> m_limb;
    };
    const Expected expected[] = {
        {0.0, 0.0025, std::nullopt},  // new moon
        {0.5, 0.003, 270.0},          // first quarter
        {1.0, 0.0025, std::nullopt},  // full moon
        {0.5, 0.003, 90.0},           // last quarter
    };
    for (const std::int64_t from : {Utc(1800, 1, 2), Utc(2024, 3, 1), Utc(2199, 10, 1)}) {
        const std::vector<CPrincipalPhase> phases =
            PrincipalPhases(CTimeValue::FromSeconds(from).value(),
                            CTimeValue::FromSeconds(from + 59 * kDay).value());
        ASSERT_GE(phases.size(), 7u);
        for (const CPrincipalPhase& phase : phases) {
            const Expected& e = expected[static_cast<int>(phase.m_kind)];
            const CMoonDisc disc = MoonDiscAt(phase.m_time.Seconds(), std::nullopt);
            EXPECT_NEAR(disc.m_illuminatedFraction, e.m_fraction, e.m_tolerance)
                << phase.m_time.Seconds();
            if (e.m_limb) {
                EXPECT_NEAR(Turn(disc.m_brightLimbAngle, *e.m_limb), 0.0, 30.0)
                    << phase.m_time.Seconds();
            }
        }
        // Between them, every six hours: the fraction grows from new to full and shrinks
        // after, and the bright limb is in the west half of the disc while the Moon waxes
        // and in the east half while it wanes, once the crescent is wide enough for its
        // midpoint to mean something.
        for (std::size_t i = 0; i + 1 < phases.size(); ++i) {
            const bool waxing = phases[i].m_kind == EPrincipalPhase::NewMoon ||
                                phases[i].m_kind == EPrincipalPhase::FirstQuarter;
            double previous =
                MoonDiscAt(phases[i].m_time.Seconds(), std::nullopt).m_illuminatedFraction;
            for (std::int64_t t = phases[i].m_time.Seconds() + 6 * 3600;
                 t < phases[i + 1].m_time.Seconds(); t += 6 * 3600) {
                const CMoonDisc disc = MoonDiscAt(t, std::nullopt);
                EXPECT_EQ(disc.m_illuminatedFraction > previous, waxing) << t;
                previous = disc.m_illuminatedFraction;
                if (disc.m_illuminatedFraction > 0.05 && disc.m_illuminatedFraction < 0.95) {
                    EXPECT_EQ(disc.m_brightLimbAngle > 180.0, waxing) << t;
                }
            }
        }
    }
}

TEST(MoonAtPlace, TurnsTheSkyAsTheTextbookFormulasDo) {
    // Places of the Moon made up for the purpose, at a stated hour angle. With no parallax
    // the altitude and the azimuth are those of a fixed star, and the parallactic angle
    // points the top of the disc at the zenith.
    struct Case {
        const char* m_what;
        double m_latitude;
        double m_declination;
        double m_hourAngle;
        double m_parallax;
        double m_altitude;
        double m_azimuth;
        double m_parallacticAngle;
    };
    // The Moon's horizontal parallax at its mean distance, and the altitude it leaves of
    // a body on the horizon of the centre seen from the equator: sin p = sin pi cos p.
    constexpr double kParallax = 0.9507;
    const double onHorizon = -DegreesOfRadians(std::atan(SinDegrees(kParallax)));
    const Case cases[] = {
        {"south of the zenith on the meridian", 50.0, 10.0, 0.0, 0.0, 50.0, 180.0, 0.0},
        {"north of the zenith on the meridian", -30.0, 10.0, 0.0, 0.0, 50.0, 0.0, 180.0},
        {"lower culmination", 40.0, -20.0, 180.0, 0.0, -70.0, 0.0, 0.0},
        {"rising due east at the equator", 0.0, 0.0, -90.0, 0.0, 0.0, 90.0, -90.0},
        {"setting due west at the equator", 0.0, 0.0, 90.0, 0.0, 0.0, 270.0, 90.0},
        {"in the zenith: no parallax there", 0.0, 0.0, 0.0, kParallax, 90.0, 0.0, 0.0},
        {"on the centre's horizon, lowered by the parallax", 0.0, 0.0, 90.0, kParallax, onHorizon,
         270.0, 90.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        const CEquatorialPlace moon{100.0, c.m_declination, 384400.0, c.m_parallax};
        // Sidereal time and longitude chosen so that the hour angle is the case's.
        const CMoonAtPlace seen =
            MoonAtPlace(moon, 100.0 + c.m_hourAngle - 30.0, CGeographicPlace{c.m_latitude, 30.0});
        EXPECT_NEAR(seen.m_altitude, c.m_altitude, 1e-9);
        if (c.m_altitude < 90.0) {  // the azimuth and the angle mean nothing in the zenith
            EXPECT_NEAR(Turn(seen.m_azimuth, c.m_azimuth), 0.0, 1e-9);
            EXPECT_NEAR(Turn(seen.m_parallacticAngle, c.m_parallacticAngle), 0.0, 1e-9);
        }
    }

    // East and west of the meridian mirror each other: the angle changes sign, the
    // azimuth goes round from the east half to the west one.
    const CEquatorialPlace moon{100.0, 10.0, 384400.0, kParallax};
    const CGeographicPlace place{50.0, 0.0};
    const CMoonAtPlace east = MoonAtPlace(moon, 100.0 - 60.0, place);
    const CMoonAtPlace west = MoonAtPlace(moon, 100.0 + 60.0, place);
    EXPECT_LT(east.m_parallacticAngle, 0.0);
    EXPECT_NEAR(east.m_parallacticAngle, -west.m_parallacticAngle, 1e-9);
    EXPECT_GT(east.m_azimuth, 90.0);
    EXPECT_LT(east.m_azimuth, 180.0);
    EXPECT_NEAR(east.m_azimuth + west.m_azimuth, 360.0, 1e-9);
    EXPECT_NEAR(east.m_altitude, west.m_altitude, 1e-9);
}

TEST(MoonDisc, StandsOnTheRiseAndSetHorizonAtEachCrossing) {
    // At a rise or a set the almanac puts the upper limb on a sea horizon under 34' of
    // refraction, which leaves the centre, seen from the place and unrefracted, at
    // -(0.2725 pi + 34'): the parallax, the longitude's sign and the sidereal time must
    // all be right for the altitude to come out there, and the azimuth in the east half at
    // a rise and in the west half at a set.
    for (const CGeographicPlace& place :
         {CGeographicPlace{38.8895, -77.0353}, CGeographicPlace{-41.2865, 174.7762}}) {
        const std::int64_t from = Utc(2024, 1, 1);
        for (const CHorizonCrossing& crossing : MoonRisesAndSets(place, from, from + 5 * kDay)) {
            SCOPED_TRACE(crossing.m_seconds);
            const CMoonDisc disc = MoonDiscAt(crossing.m_seconds, place);
            ASSERT_TRUE(disc.m_atPlace.has_value());
            const double parallax = HorizontalParallax(crossing.m_seconds);
            EXPECT_NEAR(disc.m_atPlace->m_altitude, -(0.2725 * parallax + 34.0 / 60.0), 0.01);
            EXPECT_EQ(disc.m_atPlace->m_azimuth < 180.0, crossing.m_event == EHorizonEvent::Rise);
        }
    }
}

}  // namespace
}  // namespace velmora::almanac
