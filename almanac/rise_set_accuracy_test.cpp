// Checks moonrise and moonset against libnova (libnova_rise_set_oracle.h), at a seeded
// sample of places between 66 degrees south and north and of dates across 1800 to 2199.
//
// libnova's Moon is ELP 2000-82B, nearly complete, where the almanac's is Meeus's
// truncation of it; its sidereal time, nutation and the test's precession are its own.
// Both sides take Delta T from Espenak and Meeus's polynomials after 2010; before, libnova's
// table differs from them by a second or two, worth a second of rise or set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "almanac/moon_position.h"
#include "almanac/moon_rise_set.h"
#include "testing/libnova_rise_set_oracle.h"

namespace velmora {
namespace {

using almanac::CGeographicPlace;
using almanac::CHorizonCrossing;
using almanac::EHorizonEvent;

constexpr std::int64_t kDay = 86400;
constexpr double kHighLatitude = 60.0;
constexpr double kSecond = 1.0 / 60.0;  // in minutes, as the differences are kept

// A place and the 0h UT that starts three days there.
struct CSample {
    CGeographicPlace m_place;
    std::int64_t m_dayStart;
};

std::vector<CSample> SeededSample(int count) {
    std::mt19937_64 generator(18000412);
    std::uniform_real_distribution<double> latitude(-66.0, 66.0), longitude(-180.0, 180.0);
    // Days since 1970 from 1800-01-01 to 2199-12-28.
    std::uniform_int_distribution<std::int64_t> day(-62091, 84000);
    std::vector<CSample> samples;
    for (int i = 0; i < count; ++i) {
        samples.push_back({{latitude(generator), longitude(generator)}, day(generator) * kDay});
    }
    return samples;
}

double Minutes(std::int64_t seconds) {
    return std::fabs(static_cast<double>(seconds)) / 60.0;
}

// Differences in minutes, kept apart for the two bands of latitude that have their own
// bounds.
struct CMisses {
    std::vector<double> m_low, m_high;

    void Add(const CGeographicPlace& place, double minutes) {
        (std::fabs(place.m_latitude) > kHighLatitude ? m_high : m_low).push_back(minutes);
    }
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    }
    static double Percentile95(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() * 95 / 100];
    }
    static double Worst(const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    }
    void Print(const char* what) const {
        std::printf(
            "%s, minutes: up to %g degrees, %zu events, median %.2f, p95 %.2f, worst "
            "%.2f; above, %zu events, median %.2f, p95 %.2f, worst %.2f\n",
            what, kHighLatitude, m_low.size(), Median(m_low), Percentile95(m_low), Worst(m_low),
            m_high.size(), Median(m_high), Percentile95(m_high), Worst(m_high));
    }
};

std::string Describe(const CSample& sample, std::int64_t seconds) {
    return "at " + std::to_string(sample.m_place.m_latitude) + ", " +
           std::to_string(sample.m_place.m_longitude) + ", Unix second " + std::to_string(seconds);
}

TEST(MoonPositionAccuracy, FollowsElp2000WithinTheTruncationsBounds) {
    // Meeus gives his 120 terms as good to about 10" in longitude and 4" in latitude; a
    // wrong coefficient or argument among the larger terms shows as much more. libnova's
    // places, on the fixed ecliptic of J2000, are carried to the ecliptic of date.
    std::mt19937_64 generator(19920412);
    std::uniform_real_distribution<double> dates(2378496.5, 2524593.5);  // 1800 to 2199
    double longitude = 0.0, latitude = 0.0, distance = 0.0, nutationLongitude = 0.0,
           nutationObliquity = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const double jde = dates(generator);
        const almanac::CEclipticPlace ours = almanac::MoonGeometricPlace(jde);
        ln_lnlat_posn j2000;
        ln_get_lunar_ecl_coords(jde - 1.2822 / 86400.0, &j2000, testing::kOracleSeriesPrecision);
        const testing::CEclipticOfDate theirs = testing::EclipticOfDate(jde, j2000.lng, j2000.lat);
        longitude = std::max(
            longitude, std::fabs(std::remainder(ours.m_longitude - theirs.m_longitude, 360.0)));
        latitude = std::max(latitude, std::fabs(ours.m_latitude - theirs.m_latitude));
        ln_rect_posn moon;
        ln_get_lunar_geo_posn(jde, &moon, testing::kOracleSeriesPrecision);
        distance = std::max(
            distance, std::fabs(ours.m_distance -
                                std::sqrt(moon.X * moon.X + moon.Y * moon.Y + moon.Z * moon.Z)));
        const almanac::CNutation nutation = almanac::NutationAt(jde);
        ln_nutation libnova;
        ln_get_nutation(jde, &libnova);
        nutationLongitude =
            std::max(nutationLongitude, std::fabs(nutation.m_longitude - libnova.longitude));
        nutationObliquity =
            std::max(nutationObliquity, std::fabs(nutation.m_obliquity - libnova.obliquity));
    }
    std::printf(
        "the Moon against ELP 2000-82B, worst of 2000 dates: longitude %.2f\", latitude "
        "%.2f\", distance %.1f km; nutation %.3f\" and %.3f\"\n",
        longitude * 3600, latitude * 3600, distance, nutationLongitude * 3600,
        nutationObliquity * 3600);
    EXPECT_LT(longitude * 3600, 20.0);
    EXPECT_LT(latitude * 3600, 6.0);
    EXPECT_LT(distance, 25.0);
    EXPECT_LT(nutationLongitude * 3600, 0.01);
    EXPECT_LT(nutationObliquity * 3600, 0.01);
}

TEST(MoonRiseSetAccuracy, CrossingsLieOnLibnovasHorizon) {
    // Each crossing against the instant, found from it, where libnova's Moon stands on the
    // same horizon: the difference is the two ephemerides' (about 15" apart at most) and
    // the Delta T's, divided by the speed at which the Moon climbs, slower the higher the
    // latitude and the more the Moon's path slants.
    CMisses misses;
    for (const CSample& sample : SeededSample(150)) {
        const CGeographicPlace& place = sample.m_place;
        for (const CHorizonCrossing& crossing :
             almanac::MoonRisesAndSets(place, sample.m_dayStart, sample.m_dayStart + 3 * kDay)) {
            const std::int64_t oracle = testing::OracleCrossingNear(
                place.m_latitude, place.m_longitude, crossing.m_seconds);
            misses.Add(place, Minutes(crossing.m_seconds - oracle));
            // A rise where libnova's Moon climbs, a set where it sinks.
            const double later =
                testing::OracleHeightAboveHorizon(place.m_latitude, place.m_longitude,
                                                  testing::JulianDateOfUnixSeconds(oracle + 600));
            EXPECT_EQ(later > 0.0, crossing.m_event == EHorizonEvent::Rise)
                << Describe(sample, crossing.m_seconds);
        }
    }
    misses.Print("rise and set against libnova's Moon on the horizon");
    EXPECT_GT(misses.m_low.size(), 600u);  // 812
    EXPECT_GT(misses.m_high.size(), 40u);  // 61
    // Both sides are rounded to the second. Measured: up to 60 degrees median 0 s (652 of
    // the 812 to the second), worst 1 s; above, median 0 s, worst 2 s.
    EXPECT_LE(CMisses::Median(misses.m_low), 1 * kSecond);
    EXPECT_LE(CMisses::Worst(misses.m_low), 2 * kSecond);
    EXPECT_LE(CMisses::Median(misses.m_high), 1 * kSecond);
    EXPECT_LE(CMisses::Worst(misses.m_high), 4 * kSecond);
}

// The crossing of a kind nearest to an instant, of those found.
std::optional<CHorizonCrossing> Nearest(const std::vector<CHorizonCrossing>& found,
                                        EHorizonEvent event, std::int64_t seconds) {
    std::optional<CHorizonCrossing> nearest;
    for (const CHorizonCrossing& crossing : found) {
        if (crossing.m_event == event &&
            (!nearest ||
             std::llabs(crossing.m_seconds - seconds) < std::llabs(nearest->m_seconds - seconds))) {
            nearest = crossing;
        }
    }
    return nearest;
}

TEST(MoonRiseSetAccuracy, FindsWhatLibnovasSearchFindsDayByDay) {
    // libnova's own search, a UT day at a time, fed with the Moon's place of the date. Each
    // rise and set it finds must be ours within kAgree, or else its search strayed: then
    // the instant where its own Moon really crosses the horizon, found from its instant,
    // must be a crossing of the same kind and ours within a few seconds of it. Ours
    // agreeing with libnova's Moon there while lying farther than kAgree from its search
    // is what shows that the search, not ours, is off; a crossing we lost is near neither.
    // ln_get_lunar_rst, which also takes the Moon's place on the equinox of J2000 for the
    // date's, is shown for comparison at every fourth place (it is ten times slower).
    constexpr double kAgree = 2.0;
    // Measured against libnova's Moon: 2 s at worst (CrossingsLieOnLibnovasHorizon).
    constexpr double kOnItsHorizon = 4 * kSecond;
    CMisses search, lunarRst;
    int strayed = 0;
    double strayedWorst = 0.0;
    const std::vector<CSample> samples = SeededSample(150);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const CSample& sample = samples[i];
        const CGeographicPlace& place = sample.m_place;
        const std::vector<CHorizonCrossing> ours = almanac::MoonRisesAndSets(
            place, sample.m_dayStart - kDay, sample.m_dayStart + 4 * kDay);
        for (std::int64_t day = sample.m_dayStart; day < sample.m_dayStart + 3 * kDay;
             day += kDay) {
            std::vector<testing::EOracle> oracles = {testing::EOracle::PlaceOfDate};
            if (i % 4 == 0) {
                oracles.push_back(testing::EOracle::LunarRst);
            }
            for (const testing::EOracle oracle : oracles) {
                const testing::COracleDay found =
                    testing::OracleRisesAndSets(oracle, place.m_latitude, place.m_longitude, day);
                for (const auto& [event, instant] : {std::pair{EHorizonEvent::Rise, found.m_rise},
                                                     std::pair{EHorizonEvent::Set, found.m_set}}) {
                    if (!instant) {
                        continue;
                    }
                    const std::optional<CHorizonCrossing> nearest = Nearest(ours, event, *instant);
                    ASSERT_TRUE(nearest.has_value()) << Describe(sample, *instant);
                    const double minutes = Minutes(nearest->m_seconds - *instant);
                    if (oracle == testing::EOracle::LunarRst) {
                        lunarRst.Add(place, minutes);
                        continue;
                    }
                    search.Add(place, minutes);
                    if (minutes <= kAgree) {
                        continue;
                    }
                    ++strayed;
                    const std::int64_t crossing =
                        testing::OracleCrossingNear(place.m_latitude, place.m_longitude, *instant);
                    const double later = testing::OracleHeightAboveHorizon(
                        place.m_latitude, place.m_longitude,
                        testing::JulianDateOfUnixSeconds(crossing + 600));
                    EXPECT_EQ(later > 0.0, event == EHorizonEvent::Rise)
                        << Describe(sample, *instant);
                    const std::optional<CHorizonCrossing> atCrossing =
                        Nearest(ours, event, crossing);
                    ASSERT_TRUE(atCrossing.has_value()) << Describe(sample, *instant);
                    const double off = Minutes(atCrossing->m_seconds - crossing);
                    strayedWorst = std::max(strayedWorst, off);
                    EXPECT_LE(off, kOnItsHorizon) << Describe(sample, *instant);
                }
            }
        }
    }
    search.Print("rise and set against libnova's search with the place of date");
    std::printf(
        "  of those, %d farther than %g minutes, where libnova's search strayed: ours within "
        "%.0f s of where its Moon crosses\n",
        strayed, kAgree, strayedWorst * 60);
    lunarRst.Print("rise and set against ln_get_lunar_rst");
    // libnova's interpolation, not ours, sets these figures. Measured: up to 60 degrees
    // median 0.33, p95 2.13, worst 5.93 minutes; above, median 0.28, worst 129.73. The
    // worst bounds keep the crossing found from libnova's instant near it.
    EXPECT_LE(CMisses::Median(search.m_low), 0.5);
    EXPECT_LE(CMisses::Percentile95(search.m_low), 4.0);
    EXPECT_LE(CMisses::Worst(search.m_low), 10.0);
    EXPECT_LE(CMisses::Median(search.m_high), 0.5);
    EXPECT_LE(CMisses::Worst(search.m_high), 200.0);
}

}  // namespace
}  // namespace velmora
