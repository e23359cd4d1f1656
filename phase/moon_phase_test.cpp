#include "phase/moon_phase.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "testing/model_oracles.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::ExpectedCp1251;
using testing::Utc;

constexpr double kTolerance = 1e-9;

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

TEST(WrapDegrees, BringsAnglesIntoClosedRangeByWholeTurns) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double below360 = std::nextafter(360.0, 0.0);
    struct Case {
        double m_in;
        double m_out;
    };
    for (const Case c : {
             Case{0.0, 0.0}, Case{-0.0, -0.0},  // not below zero, so left as it is
             Case{360.0, 360.0}, Case{-10.0, 350.0}, Case{725.0, 5.0}, Case{-725.0, 355.0},
             Case{720.0, 360.0},  // a remainder would give 0
             Case{-360.0, 0.0},   // +0, not -0
             Case{-720.0, 0.0}, Case{359.5, 359.5},
             Case{std::nextafter(720.0, 1e9), std::nextafter(720.0, 1e9) - 720.0},
             Case{std::nextafter(720.0, 0.0), std::nextafter(720.0, 0.0) - 360.0},
             Case{std::nextafter(-360.0, 0.0), std::nextafter(-360.0, 0.0) + 360.0},
             Case{std::nextafter(-360.0, -1e9), below360}, Case{tiny, tiny},
             Case{-tiny, 360.0},  // the one addition rounds
             Case{-1e-300, 360.0}, Case{-below360, 360.0 - below360},
             // Huge angles: exact multiples of 360 and one more degree.
             Case{360.0 * 0x1p40, 360.0}, Case{360.0 * 0x1p40 + 1.0, 1.0},
             Case{-360.0 * 0x1p40 + 1.0, 1.0},
             Case{std::ldexp(45.0, 50), 360.0},  // 45 * 2^50 = 360 * 2^47
         }) {
        double angle = c.m_in;
        CMoonPhase::WrapDegrees(angle);
        EXPECT_EQ(Bits(angle), Bits(c.m_out)) << "input " << c.m_in << " gave " << angle;
    }
}

TEST(WrapDegrees, GivesTheTurnByTurnResultAtWholeTurnsAndTheirNeighbours) {
    // Every seventh whole number of turns up to the model's largest angles (about 1.04e6
    // degrees), and the doubles just beside each: the reduction must round exactly where adding or
    // removing one turn at a time does.
    for (int turns = -2900; turns <= 2900; turns += 7) {
        double angle = turns * 360.0;
        for (int i = 0; i < 3; ++i) {
            angle = std::nextafter(angle, -1e9);
        }
        for (int step = 0; step < 7; ++step, angle = std::nextafter(angle, 1e9)) {
            double wrapped = angle;
            CMoonPhase::WrapDegrees(wrapped);
            ASSERT_EQ(Bits(wrapped), Bits(testing::WrapDegreesTurnByTurn(angle))) << angle;
        }
    }
}

TEST(WrapDegrees, LeavesNonFiniteAnglesAloneAndEndsOnHugeOnes) {
    double angle = std::numeric_limits<double>::infinity();
    CMoonPhase::WrapDegrees(angle);
    EXPECT_TRUE(std::isinf(angle));
    angle = std::numeric_limits<double>::quiet_NaN();
    CMoonPhase::WrapDegrees(angle);
    EXPECT_TRUE(std::isnan(angle));
    // Where removing one turn at a time would never end, the exact remainder.
    for (const double huge : {0x1p62, -0x1p70, std::numeric_limits<double>::max()}) {
        angle = huge;
        CMoonPhase::WrapDegrees(angle);
        EXPECT_GE(angle, 0.0) << huge;
        EXPECT_LE(angle, 360.0) << huge;
    }
}

TEST(ToRadians, GivesKnownAngles) {
    EXPECT_EQ(CMoonPhase::ToRadians(180.0), std::numbers::pi);
    EXPECT_EQ(CMoonPhase::ToRadians(0.0), 0.0);
    EXPECT_DOUBLE_EQ(CMoonPhase::ToRadians(90.0), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(CMoonPhase::ToRadians(-360.0), -2 * std::numbers::pi);
    EXPECT_DOUBLE_EQ(std::sin(CMoonPhase::ToRadians(30.0)), 0.5);
}

TEST(ComputePhase, MeetsReferenceResults) {
    struct Case {
        double m_days;
        double m_percent;
    };
    for (const Case c : {Case{1.0, 66.35343450599385}, Case{167.5, 3.866832165702494},
                         Case{5539.0, 24.585854878664144}, Case{6360.5, 73.47282023774724},
                         Case{6370.625, 0.1513297384960588}, Case{19376.0, 88.48258209874835}}) {
        EXPECT_NEAR(CMoonPhase::ComputePhase(c.m_days), c.m_percent, kTolerance)
            << "day count " << c.m_days;
    }
}

TEST(ComputePhase, ChangesSmoothlyHourByHourOverTheSpan) {
    // At most about 0.4 per hour near a quarter: a jump would betray a wrong reduction of
    // an angle or a term in the wrong order.
    constexpr double kHour = 1.0 / 24.0;
    double previous = CMoonPhase::ComputePhase(-5478.0);
    for (double days = -5478.0 + kHour; days < 19743.0; days += kHour) {
        const double percent = CMoonPhase::ComputePhase(days);
        ASSERT_LT(std::abs(percent - previous), 0.6) << days;
        previous = percent;
    }
}

TEST(DayCount, CountsDaysSinceTheEpochInUniversalTime) {
    struct Case {
        CTimeValue m_time;
        double m_days;
    };
    for (const Case& c : {
             Case{Utc(1985, 1, 1), 1.0},
             Case{Utc(1985, 1, 1, 12), 1.5},
             Case{Utc(1986, 1, 1), 366.0},
             Case{Utc(2000, 3, 1), 5539.0},
             Case{Utc(2002, 5, 31, 12), 6360.5},
             Case{Utc(1984, 12, 31), 0.0},  // the epoch itself
             Case{Utc(1984, 12, 31, 6), 0.25},
             Case{Utc(1970, 1, 1), -5478.0},  // counted back over 1970 to 1984
             Case{Utc(1980, 3, 1), -1766.0},
             Case{Utc(1900, 3, 1), -30986.0},  // 1900 is no leap year
             Case{Utc(1800, 1, 1), -67569.0},
             Case{Utc(2199, 12, 31, 12), 78527.5},
         }) {
        EXPECT_NEAR(CMoonPhase::DayCount(c.m_time.Universal()), c.m_days, kTolerance)
            << c.m_time.Seconds();
    }
}

TEST(DayCount, AgreesWithElapsedSecondsAcrossTheSpan) {
    // Gregorian leap years: 1900 and 2100 are common years, 2000 and 2096 leap years.
    const std::int64_t epoch = Utc(1984, 12, 31).Seconds();
    for (const CTimeValue& time :
         {Utc(1800, 1, 1), Utc(1900, 2, 28), Utc(1900, 3, 1), Utc(1970, 1, 1, 0, 0, 1),
          Utc(1972, 2, 29, 23, 59, 59), Utc(1984, 12, 30, 18, 30), Utc(2000, 2, 29, 12),
          Utc(2038, 1, 19, 3, 14, 7), Utc(2096, 2, 29, 12), Utc(2100, 2, 28), Utc(2100, 3, 1),
          Utc(2199, 12, 31, 23, 59, 59)}) {
        const double expected = static_cast<double>(time.Seconds() - epoch) / 86400.0;
        EXPECT_NEAR(CMoonPhase::DayCount(time.Universal()), expected, 1e-6) << IsoUtc(time);
    }
}

TEST(DayCount, GivesTheYearByYearDoubleAtEveryMoment) {
    // Adding whole years one at a time rounds the count each time it passes a power of
    // two; the count must come out the same to the last bit, or every reference value
    // would drift.
    std::mt19937_64 random(19850101);
    std::uniform_int_distribution<std::int64_t> seconds(CTimeValue::kFirstSecond,
                                                        CTimeValue::kLastSecond);
    for (int i = 0; i < 200'000; ++i) {
        const std::tm universal = CTimeValue::FromSeconds(seconds(random)).value().Universal();
        ASSERT_EQ(Bits(CMoonPhase::DayCount(universal)),
                  Bits(testing::DayCountYearByYear(universal)))
            << IsoDate(universal) << " " << universal.tm_hour << ":" << universal.tm_min << ":"
            << universal.tm_sec;
    }
}

// What follows "Луна сейчас " for the reference moments.
struct ReportCase {
    const char* m_name;  // names the case in the test's name
    CTimeValue m_time;
    double m_value;
    const char* m_tail;
};

// Failures and ctest's list name the case, not its bytes.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.m_name;
}

class ReferenceMoment : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReferenceMoment, GivesStoredValueAndSentence) {
    const ReportCase& c = GetParam();
    const CMoonPhase report(c.m_time);
    EXPECT_NEAR(report.m_value, c.m_value, kTolerance);
    EXPECT_EQ(report.m_text, ExpectedCp1251(std::string("Луна сейчас ") + c.m_tail));
}

INSTANTIATE_TEST_SUITE_P(
    Design, ReferenceMoment,
    ::testing::Values(
        ReportCase{"Waxing67", Utc(1985, 1, 1), 66.85343450599385,
                   "увеличивается Gibbous (67% от полной)"},
        ReportCase{"Waning74", Utc(2002, 5, 31, 12), 73.97282023774724,
                   "уменьшается Gibbous (74% от полной)"},
        ReportCase{"New", Utc(2002, 6, 10, 15), 0.6513297384960588, "Новая "},
        ReportCase{"Full", Utc(2002, 1, 28, 9), 100.0263461355074, "Полная "},
        ReportCase{"FirstQuarter", Utc(2002, 1, 21, 17), 50.227226231595864, "в первую четверть"},
        ReportCase{"LastQuarter", Utc(2002, 1, 6, 4), 50.64348315569377, "в последнюю четверть"},
        ReportCase{"Waxing1", Utc(2002, 1, 14, 7), 1.0430574728522153,
                   "увеличивается полумесяц (1% от полной)"},
        // k = 49 although the sentence prints 50: the text shows the stored value rounded.
        ReportCase{"Waning49PrintsFifty", Utc(2002, 1, 6, 6), 49.702068728641116,
                   "уменьшается полумесяц (50% от полной)"},
        // The next day (99.82...) is not above the stored value: shrinking, not full.
        ReportCase{"Waning99PrintsHundred", Utc(2002, 1, 28, 7), 99.87948397513871,
                   "уменьшается Gibbous (100% от полной)"}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.m_name; });

TEST(PhaseReport, SentenceFollowsTheDecisionEdges) {
    struct Case {
        double m_value;
        double m_nextDay;
        const char* m_tail;
    };
    for (const Case& c : {
             Case{0.5, 99.0, "Новая "},
             Case{0.99, 99.0, "Новая "},
             Case{1.0, 2.0, "увеличивается полумесяц (1% от полной)"},
             Case{30.7, 35.0, "увеличивается полумесяц (31% от полной)"},
             Case{30.7, 30.7, "уменьшается полумесяц (31% от полной)"},  // a tie shrinks
             Case{30.7, 30.6, "уменьшается полумесяц (31% от полной)"},  // 30.2 rises to 30.6
             Case{49.99, 60.0, "увеличивается полумесяц (50% от полной)"},
             Case{50.0, 60.0, "в первую четверть"},
             Case{50.0, 50.0, "в последнюю четверть"},
             Case{50.99, 51.0, "в первую четверть"},
             Case{50.99, 40.0, "в последнюю четверть"},
             Case{51.0, 40.0, "уменьшается Gibbous (51% от полной)"},
             Case{99.99, 98.0, "уменьшается Gibbous (100% от полной)"},
             Case{100.0, 0.0, "Полная "},
             Case{100.5, 100.0, "Полная "},
         }) {
        EXPECT_EQ(CMoonPhase::ComposeSentence(c.m_value, c.m_nextDay),
                  ExpectedCp1251(std::string("Луна сейчас ") + c.m_tail))
            << c.m_value << " then " << c.m_nextDay;
    }
}

TEST(PhaseReport, CoversTheWholeSpan) {
    for (const CTimeValue& time : {CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value(),
                                   CTimeValue::FromSeconds(CTimeValue::kLastSecond).value()}) {
        const CMoonPhase report(time);
        EXPECT_GE(report.m_value, 0.5);
        EXPECT_LE(report.m_value, 100.5);
        EXPECT_EQ(report.m_text.rfind(ExpectedCp1251("Луна сейчас "), 0), 0u);
    }
}

}  // namespace
}  // namespace velmora
