#include "phase/forecast.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "phase/moon_phase.h"
#include "testing/gtest_zone.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::CScopedTimeZone;

std::vector<std::string> LocalDates(const std::vector<CForecastDay>& days) {
    std::vector<std::string> dates;
    for (const CForecastDay& day : days) {
        dates.push_back(IsoDate(day.m_time.Local()));
    }
    return dates;
}

// The dates of `count` consecutive days from a first date, independently of the code
// under test: one step of 86400 s at noon UTC per day.
std::vector<std::string> ConsecutiveDates(int year, int month, int day, int count) {
    std::vector<std::string> dates;
    const std::int64_t first = testing::Utc(year, month, day, 12).Seconds();
    for (int i = 0; i < count; ++i) {
        dates.push_back(IsoDate(CTimeValue::FromSeconds(first + i * 86400).value().Universal()));
    }
    return dates;
}

TEST(Forecast, CrossesMonthYearAndLeapDayEdges) {
    VELMORA_IN_ZONE("UTC");
    struct Case {
        int m_year, m_month, m_day;
    };
    for (const Case c :
         {Case{2002, 12, 25}, Case{2004, 2, 20}, Case{2001, 2, 20}, Case{2004, 2, 29},
          Case{2002, 1, 31}, Case{2002, 4, 30}, Case{2002, 5, 17}}) {
        const auto days = ComputeForecast(testing::Local(c.m_year, c.m_month, c.m_day, 12, 0));
        EXPECT_EQ(LocalDates(days), ConsecutiveDates(c.m_year, c.m_month, c.m_day, 15))
            << c.m_year << "-" << c.m_month << "-" << c.m_day;
    }
}

TEST(Forecast, KeepsTheTimeOfDayAndTheReportsOwnValues) {
    VELMORA_IN_ZONE("UTC");
    const CTimeValue start = CTimeValue::FromSeconds(testing::kReferenceNoon).value();
    const auto days = ComputeForecast(start);
    ASSERT_EQ(days.size(), 15u);
    EXPECT_EQ(days.front().m_time, start);
    EXPECT_NEAR(days.front().m_value, 73.97282023774724, 1e-9);
    // The next day at the same time: the model's 64.35676534693101 plus one half.
    EXPECT_EQ(IsoUtc(days[1].m_time), "2002-06-01T12:00:00Z");
    EXPECT_NEAR(days[1].m_value, 64.85676534693101, 1e-9);
    // 10 June 2002 is the day of the new moon; the last day is 14 June, still at noon.
    EXPECT_EQ(ShownPercent(days[10].m_value), 0);
    EXPECT_EQ(IsoUtc(days[14].m_time), "2002-06-14T12:00:00Z");
}

TEST(Forecast, GivesConsecutiveDatesAtTheSameLocalTimeAcrossClockChanges) {
    struct Case {
        const char* m_zone;
        int m_year, m_month, m_day, m_hour, m_minute;
    };
    const std::vector<Case> cases = {
        Case{"UTC", 2002, 3, 1, 0, 30},                     // just after midnight
        Case{"Europe/Berlin", 2002, 3, 25, 0, 30},          // across 31 March's change
        Case{"Europe/Berlin", 2002, 10, 20, 2, 30},         // 27 October's repeated hour
        Case{"Europe/Berlin", 2002, 3, 25, 2, 30},          // 02:30 is skipped on 31 March
        Case{"America/Sao_Paulo", 2018, 11, 1, 0, 30},      // the clock skips midnight
        Case{"America/Santiago", 2025, 9, 1, 0, 30},        // and so by today's rule
        Case{"Asia/Kuala_Lumpur", 1981, 12, 30, 23, 30},    // 23:30 skipped before 1982
        Case{"Australia/Lord_Howe", 2002, 10, 20, 23, 30},  // half-hour change
        Case{"Asia/Kathmandu", 2002, 12, 25, 0, 30},        // UTC+05:45
        Case{"Pacific/Chatham", 2002, 3, 10, 2, 30},        // UTC+12:45 / +13:45
    };
    VELMORA_FOR_EACH_CASE_IN_ITS_ZONE(cases, [](const Case& c) {
        const CTimeValue start = testing::Local(c.m_year, c.m_month, c.m_day, c.m_hour, c.m_minute);
        const auto days = ComputeForecast(start);
        const std::tm startLocal = start.Local();
        EXPECT_EQ(days.front().m_time, start) << c.m_zone;
        EXPECT_EQ(LocalDates(days), ConsecutiveDates(startLocal.tm_year + 1900,
                                                     startLocal.tm_mon + 1, startLocal.tm_mday, 15))
            << c.m_zone;
        // Every day keeps the time of day, except where the clocks skip it: there the jump
        // moves it by at most an hour, on one day of the fortnight at most.
        int movedDays = 0;
        for (const CForecastDay& day : days) {
            const std::tm local = day.m_time.Local();
            const int moved = local.tm_hour * 60 + local.tm_min - (c.m_hour * 60 + c.m_minute);
            if (moved != 0) {
                ++movedDays;
                EXPECT_LE(std::abs(moved), 60) << c.m_zone << " " << IsoDate(local);
            }
        }
        EXPECT_LE(movedDays, 1) << c.m_zone;
    });
}

TEST(Forecast, PassesOverADateTheZoneSkipped) {
    // Samoa moved across the date line at the end of 29 December 2011.
    VELMORA_IN_ZONE("Pacific/Apia");
    const auto dates = LocalDates(ComputeForecast(testing::Local(2011, 12, 25, 12, 0)));
    ASSERT_EQ(dates.size(), 15u);
    EXPECT_EQ(dates[4], "2011-12-29");
    EXPECT_EQ(dates[5], "2011-12-31");
    EXPECT_EQ(dates[14], "2012-01-09");
}

TEST(Forecast, EndsWithTheSpan) {
    VELMORA_IN_ZONE("UTC");
    // 31 December 2199 at 23:59:59 is the last moment there is.
    EXPECT_EQ(ComputeForecast(testing::Local(2199, 12, 22, 23, 59, 59)).size(), 10u);
    EXPECT_EQ(ComputeForecast(testing::Local(2199, 12, 23, 0, 0)).size(), 9u);
    EXPECT_EQ(ComputeForecast(CTimeValue::FromSeconds(CTimeValue::kLastSecond).value()).size(), 1u);
    EXPECT_EQ(ComputeForecast(CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value()).size(),
              15u);
    // Where the old 32-bit span ended, the forecast now runs on.
    EXPECT_EQ(ComputeForecast(testing::Local(2038, 1, 19, 3, 14, 7)).size(), 15u);
}

}  // namespace
}  // namespace velmora
