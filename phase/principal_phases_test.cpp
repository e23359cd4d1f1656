#include "principal_phases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "moon_phase.h"
#include "test_support.h"

namespace velmora {
namespace {

using testing::Utc;

constexpr std::int64_t kSecondsPerDay = 86400;

double PercentAt(std::int64_t seconds) {
    return CMoonPhase::ComputePhase(
        CMoonPhase::DayCount(CTimeValue::FromSeconds(seconds).value().Universal()));
}

std::string Describe(const CPrincipalPhase& phase) {
    return std::to_string(static_cast<int>(phase.m_kind)) + " at " + IsoUtc(phase.m_time);
}

// Every phase of the four centuries, found once for the tests below.
const std::vector<CPrincipalPhase>& AllPhases() {
    static const std::vector<CPrincipalPhase> phases =
        PrincipalPhases(CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value(),
                        CTimeValue::FromSeconds(CTimeValue::kLastSecond).value());
    return phases;
}

TEST(PrincipalPhases, FollowOneAnotherOnceEachInEveryLunation) {
    const auto& phases = AllPhases();
    // 400 years of 12.37 lunations, four phases each.
    ASSERT_GT(phases.size(), 19'700u);
    ASSERT_LT(phases.size(), 19'900u);
    for (std::size_t i = 1; i < phases.size(); ++i) {
        const int expected = (static_cast<int>(phases[i - 1].m_kind) + 1) % kPrincipalPhases;
        ASSERT_EQ(static_cast<int>(phases[i].m_kind), expected) << Describe(phases[i]);
        // The same phase a lunation later: 29.27 to 29.83 days for the real Moon.
        if (i >= kPrincipalPhases) {
            const double lunation =
                static_cast<double>(phases[i].m_time.Seconds() -
                                    phases[i - kPrincipalPhases].m_time.Seconds()) /
                kSecondsPerDay;
            ASSERT_GT(lunation, 29.0) << Describe(phases[i]);
            ASSERT_LT(lunation, 30.1) << Describe(phases[i]);
        }
    }
}

// The model's elongation at a moment, less the phase's own angle, in (-180, 180].
double DegreesPast(EPrincipalPhase kind, std::int64_t seconds) {
    const double elongation = CMoonPhase::ComputeElongation(
        CMoonPhase::DayCount(CTimeValue::FromSeconds(seconds).value().Universal()));
    const double past = std::remainder(elongation - 90.0 * static_cast<int>(kind), 360.0);
    return past == -180.0 ? 180.0 : past;
}

TEST(PrincipalPhases, AreTheFirstSecondAtWhichTheModelShowsThem) {
    // The elongation has just reached the phase's angle, and a second earlier it had not:
    // at 10 to 15 degrees a day, a second is under 0.0002 degrees.
    constexpr double kOneSecondOfElongation = 0.0002;
    for (const CPrincipalPhase& phase : AllPhases()) {
        const std::int64_t s = phase.m_time.Seconds();
        const double past = DegreesPast(phase.m_kind, s);
        ASSERT_GE(past, 0.0) << Describe(phase);
        ASSERT_LT(past, kOneSecondOfElongation) << Describe(phase);
        ASSERT_LT(DegreesPast(phase.m_kind, s - 1), 0.0) << Describe(phase);
        ASSERT_GT(DegreesPast(phase.m_kind, s - 1), -kOneSecondOfElongation) << Describe(phase);
    }
}

TEST(PrincipalPhases, ShowTheirPercentageAndWhetherTheMoonGrows) {
    // New moon 0 %, full moon 100 %, the quarters 50 %, growing at the first quarter and
    // shrinking at the last.
    for (const CPrincipalPhase& phase : AllPhases()) {
        const std::int64_t s = phase.m_time.Seconds();
        const double percent = PercentAt(s);
        const double hourLater = PercentAt(std::min(s + 3600, CTimeValue::kLastSecond));
        switch (phase.m_kind) {
            case EPrincipalPhase::NewMoon:
                ASSERT_LT(percent, 1e-6) << Describe(phase);
                break;
            case EPrincipalPhase::FullMoon:
                ASSERT_GT(percent, 100.0 - 1e-6) << Describe(phase);
                break;
            case EPrincipalPhase::FirstQuarter:
                ASSERT_NEAR(percent, 50.0, 2e-4) << Describe(phase);
                ASSERT_GT(hourLater, percent) << Describe(phase);
                break;
            case EPrincipalPhase::LastQuarter:
                ASSERT_NEAR(percent, 50.0, 2e-4) << Describe(phase);
                ASSERT_LT(hourLater, percent) << Describe(phase);
                break;
        }
    }
}

TEST(PrincipalPhases, RangeIncludesItsStartAndExcludesItsEnd) {
    const std::vector<CPrincipalPhase> june = PrincipalPhases(Utc(2002, 6, 1), Utc(2002, 7, 1));
    ASSERT_EQ(june.size(), 4u);
    const CTimeValue newMoon = june[1].m_time;
    ASSERT_EQ(june[1].m_kind, EPrincipalPhase::NewMoon);
    const CTimeValue secondAfter = CTimeValue::FromSeconds(newMoon.Seconds() + 1).value();

    EXPECT_EQ(PrincipalPhases(newMoon, Utc(2002, 6, 12)).front(), june[1]);
    EXPECT_EQ(PrincipalPhases(secondAfter, Utc(2002, 7, 1)).front(), june[2]);
    EXPECT_TRUE(PrincipalPhases(Utc(2002, 6, 5), newMoon).empty());
    EXPECT_EQ(PrincipalPhases(Utc(2002, 6, 5), secondAfter).size(), 1u);
    EXPECT_TRUE(PrincipalPhases(newMoon, newMoon).empty());
    EXPECT_TRUE(PrincipalPhases(secondAfter, newMoon).empty());
}

TEST(PrincipalPhases, AgreeWithPublishedInstants) {
    // Instants from published almanac tables, in UTC to the minute. The model is a
    // compact one: within an hour is what it promises.
    struct Case {
        EPrincipalPhase m_kind;
        CTimeValue m_published;
    };
    for (const Case& c : {
             Case{EPrincipalPhase::NewMoon, Utc(2000, 1, 6, 18, 14)},
             Case{EPrincipalPhase::FullMoon, Utc(2000, 1, 21, 4, 40)},
             Case{EPrincipalPhase::NewMoon, Utc(2017, 8, 21, 18, 30)},
             Case{EPrincipalPhase::FullMoon, Utc(2024, 1, 25, 17, 54)},
             Case{EPrincipalPhase::NewMoon, Utc(2024, 4, 8, 18, 21)},
             Case{EPrincipalPhase::FirstQuarter, Utc(2000, 1, 14, 13, 34)},
             Case{EPrincipalPhase::LastQuarter, Utc(2000, 1, 28, 7, 57)},
             Case{EPrincipalPhase::FirstQuarter, Utc(2024, 1, 18, 3, 52)},
             Case{EPrincipalPhase::LastQuarter, Utc(2024, 2, 2, 23, 18)},
         }) {
        const std::int64_t published = c.m_published.Seconds();
        const auto found =
            PrincipalPhases(CTimeValue::FromSeconds(published - 2 * kSecondsPerDay).value(),
                            CTimeValue::FromSeconds(published + 2 * kSecondsPerDay).value());
        ASSERT_EQ(found.size(), 1u) << IsoUtc(c.m_published);
        EXPECT_EQ(found[0].m_kind, c.m_kind) << IsoUtc(c.m_published);
        EXPECT_LT(std::abs(found[0].m_time.Seconds() - published), 3600)
            << IsoUtc(c.m_published) << " found " << IsoUtc(found[0].m_time);
    }
}

TEST(NextPrincipalPhases, AreTheNextFourStrictlyAfterAndFewerAtTheSpansEnd) {
    const CTimeValue noon = CTimeValue::FromSeconds(testing::kReferenceNoon).value();
    const auto next = NextPrincipalPhases(noon, 4);
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next, PrincipalPhases(noon, Utc(2002, 7, 1)));  // the four of June after noon
    EXPECT_EQ(NextPrincipalPhases(next[0].m_time, 1).front(), next[1]);

    const CTimeValue last = CTimeValue::FromSeconds(CTimeValue::kLastSecond).value();
    EXPECT_TRUE(NextPrincipalPhases(last, 4).empty());
    // Twelve days before the end, the phases that are left, and only those.
    const CTimeValue late = Utc(2199, 12, 20);
    const auto left = NextPrincipalPhases(late, 4);
    EXPECT_FALSE(left.empty());
    EXPECT_LT(left.size(), 4u);
    EXPECT_EQ(left, PrincipalPhases(CTimeValue::FromSeconds(late.Seconds() + 1).value(), last));
    // However many are asked for, no more than the span holds.
    EXPECT_EQ(NextPrincipalPhases(late, INT32_MAX), left);
}

}  // namespace
}  // namespace velmora
