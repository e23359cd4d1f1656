#include "almanac/moon_position.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::almanac {
namespace {

constexpr double kArcsecond = 1.0 / 3600.0;

TEST(MoonPosition, ReproducesTheTextbooksWorkedExample) {
    // Meeus, "Astronomical Algorithms", example 47.a: 1992 April 12 at 0h TD. The book
    // prints six decimals of a degree, and turns its apparent longitude and obliquity,
    // rounded to those six, to the equator: its right ascension and declination carry that
    // rounding, up to 1.5e-6 degree.
    constexpr double kJde = 2448724.5;
    constexpr double kPrinted = 0.5e-6 + 1e-9;
    const CEclipticPlace geometric = MoonGeometricPlace(kJde);
    EXPECT_NEAR(geometric.m_longitude, 133.162655, kPrinted);
    EXPECT_NEAR(geometric.m_latitude, -3.229126, kPrinted);
    EXPECT_NEAR(geometric.m_distance, 368409.7, 0.05);

    const CNutation nutation = NutationAt(kJde);
    EXPECT_NEAR(nutation.m_longitude, 0.004610, kPrinted);
    EXPECT_NEAR(nutation.m_trueObliquity, 23.440636, 2 * kPrinted);

    const CEquatorialPlace apparent = MoonApparentPlace(kJde);
    EXPECT_NEAR(apparent.m_rightAscension, 134.688470, 4 * kPrinted);
    EXPECT_NEAR(apparent.m_declination, 13.768368, 4 * kPrinted);
    EXPECT_NEAR(apparent.m_distance, 368409.7, 0.05);
    EXPECT_NEAR(apparent.m_parallax, 0.991990, kPrinted);
}

TEST(Nutation, ReproducesTheTextbooksWorkedExample) {
    // Meeus, example 22.a: 1987 April 10 at 0h TD, to the thousandth of a second of arc.
    constexpr double kJde = 2446895.5;
    const CNutation nutation = NutationAt(kJde);
    EXPECT_NEAR(nutation.m_longitude / kArcsecond, -3.788, 0.001);
    EXPECT_NEAR(nutation.m_obliquity / kArcsecond, 9.443, 0.001);
    EXPECT_NEAR((MeanObliquity(kJde) - 23.0) / kArcsecond, 26 * 60 + 27.407, 0.0005);
    EXPECT_NEAR((nutation.m_trueObliquity - 23.0) / kArcsecond, 26 * 60 + 36.850, 0.0005);
}

TEST(SiderealTime, ReproducesTheTextbooksWorkedExamples) {
    // Meeus, examples 12.a and 12.b, in seconds of time (15" of arc each).
    struct Case {
        double m_universalDate;
        double m_meanSeconds;      // after 0h of sidereal time
        double m_apparentSeconds;  // the same with the nutation, where the book gives it
    };
    constexpr double kSecondOfTime = 15.0 * kArcsecond;
    for (const Case& c : {
             // 1987 April 10, 0h UT: 13h10m46.3668s, apparent 13h10m46.1351s.
             Case{2446895.5, 13 * 3600 + 10 * 60 + 46.3668, 13 * 3600 + 10 * 60 + 46.1351},
             // 1987 April 10, 19h21m00s UT: 8h34m57.0896s.
             Case{2446896.30625, 8 * 3600 + 34 * 60 + 57.0896, 0.0},
         }) {
        EXPECT_NEAR(MeanSiderealTime(c.m_universalDate) / kSecondOfTime, c.m_meanSeconds, 0.0005);
        if (c.m_apparentSeconds != 0.0) {
            // The book's instant is in UT; the nutation's date differs by Delta T, which
            // moves the equation of the equinoxes by nothing that shows.
            const double apparent =
                ApparentSiderealTime(c.m_universalDate, NutationAt(c.m_universalDate));
            EXPECT_NEAR(apparent / kSecondOfTime, c.m_apparentSeconds, 0.0005);
        }
    }
}

TEST(MoonPosition, RightAscensionStaysInOneTurnAcrossTheEquinox) {
    // Near longitude 0 the right ascension passes from 359.99 to 0.00, never below zero.
    double previous = -1.0;
    bool wrapped = false;
    for (double jde = 2451545.0; jde < 2451545.0 + 30.0; jde += 0.25) {
        const double ra = MoonApparentPlace(jde).m_rightAscension;
        ASSERT_GE(ra, 0.0);
        ASSERT_LT(ra, 360.0);
        wrapped = wrapped || (previous > 300.0 && ra < 60.0);
        previous = ra;
    }
    EXPECT_TRUE(wrapped);
}

}  // namespace
}  // namespace velmora::almanac
