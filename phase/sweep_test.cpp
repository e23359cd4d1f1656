// Sweeps over the whole time span and every time zone of the system's database.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "forecast.h"
#include "moon_phase.h"
#include "test_support.h"
#include "zone_files.h"

namespace velmora {
namespace {

using testing::ExpectedCp1251;

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

// The eight sentence forms, grouped by what decides them.
class CSentenceForms {
  public:
    CSentenceForms()
        : m_new(Sentence("Новая ")),
          m_full(Sentence("Полная ")),
          m_quarters{Sentence("в первую четверть"), Sentence("в последнюю четверть")},
          m_percentEnd(ExpectedCp1251("% от полной)")) {
        for (const char* head : {"увеличивается ", "уменьшается "}) {
            m_gibbous.push_back(Sentence(std::string(head) + "Gibbous ("));
            m_crescent.push_back(Sentence(std::string(head) + "полумесяц ("));
        }
    }

    // True when `text` is the form the stored value calls for: new below 1, full from 100,
    // a quarter from 50 to below 51, otherwise gibbous above 50 or crescent below it with
    // the stored value rounded to nearest, as printf rounds it.
    [[nodiscard]] bool Matches(const std::string& text, double storedValue) const {
        const int k = static_cast<int>(storedValue);
        if (k == 0) {
            return text == m_new;
        }
        if (k == 100) {
            return text == m_full;
        }
        if (k == 50) {
            return text == m_quarters[0] || text == m_quarters[1];
        }
        const std::string percent = std::to_string(std::lrint(storedValue)) + m_percentEnd;
        for (const std::string& start : storedValue > 50.0 ? m_gibbous : m_crescent) {
            if (text == start + percent) {
                return true;
            }
        }
        return false;
    }

  private:
    static std::string Sentence(const std::string& tail) {
        return ExpectedCp1251("Луна сейчас " + tail);
    }

    std::string m_new;
    std::string m_full;
    std::array<std::string, 2> m_quarters;
    std::string m_percentEnd;
    std::vector<std::string> m_gibbous;
    std::vector<std::string> m_crescent;
};

TEST(WholeSpan, EveryHourHasATrueDayCountAValueInRangeAndASentence) {
    const CSentenceForms forms;
    const std::int64_t epoch = testing::Utc(1984, 12, 31).Seconds();
    std::size_t moments = 0;
    // One moment in every hour, at a minute and second that change from hour to hour so
    // that every term of the day count is exercised.
    for (std::int64_t hour = 0;; ++hour) {
        const std::int64_t s = hour * kSecondsPerHour + (hour * 61) % kSecondsPerHour;
        if (s > CTimeValue::kLastSecond) {
            break;
        }
        const CTimeValue time = CTimeValue::FromSeconds(s).value();
        const double days = CMoonPhase::DayCount(time.Universal());
        const double elapsed = static_cast<double>(s - epoch) / kSecondsPerDay;
        ASSERT_NEAR(days, elapsed, 1e-6) << IsoUtc(time);

        const CMoonPhase report(time);
        ASSERT_GE(report.m_value, 0.5) << IsoUtc(time);
        ASSERT_LE(report.m_value, 100.5) << IsoUtc(time);
        ASSERT_TRUE(forms.Matches(report.m_text, report.m_value)) << IsoUtc(time);
        ++moments;
    }
    EXPECT_GT(moments, 596000u);
}

// The local dates the zone in effect skips entirely, such as 30 December 2011 in Samoa.
std::set<CCalendarDate> SkippedDates(const testing::CZone& zone) {
    std::set<CCalendarDate> skipped;
    for (const std::int64_t transition : zone.m_transitions) {
        if (transition <= 0 || transition > CTimeValue::kLastSecond) {
            continue;
        }
        const CCalendarDate before = DateOf(CTimeValue::FromSeconds(transition - 1)->Local());
        const CCalendarDate after = DateOf(CTimeValue::FromSeconds(transition)->Local());
        for (CCalendarDate d = AddDays(before, 1); d < after; d = AddDays(d, 1)) {
            skipped.insert(d);
        }
    }
    return skipped;
}

// Whether the local time of day exists on the date in the zone in effect.
bool TimeOfDayExists(const CCalendarDate& date, const std::tm& timeOfDay) {
    std::tm fields = CalendarFields(date, timeOfDay.tm_hour, timeOfDay.tm_min, timeOfDay.tm_sec);
    for (const int daylightSaving : {0, 1}) {
        fields.tm_isdst = daylightSaving;
        const auto moment = CTimeValue::FromLocal(fields);
        if (moment) {
            const std::tm local = moment->Local();
            if (DateOf(local) == date && local.tm_hour == timeOfDay.tm_hour &&
                local.tm_min == timeOfDay.tm_min && local.tm_sec == timeOfDay.tm_sec) {
                return true;
            }
        }
    }
    return false;
}

// Checks the forecast from `start`: day 0 is the moment itself, the dates are the
// consecutive dates of the zone's calendar, fewer only where the span ends, and each day
// keeps the start's time of day unless the clocks skip it on that date.
void CheckForecast(const CTimeValue& start, const std::set<CCalendarDate>& skipped,
                   const std::string& zone) {
    const std::vector<CForecastDay> days = ComputeForecast(start);
    ASSERT_FALSE(days.empty());
    ASSERT_EQ(days.front().m_time, start) << zone << " " << IsoUtc(start);
    const std::tm startLocal = start.Local();
    CCalendarDate expected = DateOf(startLocal);
    for (const CForecastDay& day : days) {
        const std::tm local = day.m_time.Local();
        ASSERT_EQ(DateOf(local), expected) << zone << " from " << IsoUtc(start);
        const bool sameTime = local.tm_hour == startLocal.tm_hour &&
                              local.tm_min == startLocal.tm_min &&
                              local.tm_sec == startLocal.tm_sec;
        ASSERT_TRUE(sameTime || !TimeOfDayExists(expected, startLocal))
            << zone << " from " << IsoUtc(start) << " on " << IsoDate(local);
        expected = AddDays(expected, 1);
        while (skipped.contains(expected)) {
            expected = AddDays(expected, 1);
        }
    }
    if (days.size() < kForecastDays) {
        // Only the span's end cuts the forecast short: the next day would have fallen past
        // it (within a day and a clock change).
        ASSERT_GT(days.back().m_time.Seconds() + kSecondsPerDay + 2 * kSecondsPerHour,
                  CTimeValue::kLastSecond)
            << zone << " from " << IsoUtc(start) << ": " << days.size() << " days";
    }
}

// The local dates around a clock change: the day before, the day of it and the day after.
// Where the change skips a whole date, the days on both sides of the gap are included.
std::set<CCalendarDate> DatesAround(std::int64_t transition) {
    const CCalendarDate last = DateOf(CTimeValue::FromSeconds(transition - 1)->Local());
    const CCalendarDate first = DateOf(CTimeValue::FromSeconds(transition)->Local());
    return {AddDays(last, -1), last, first, AddDays(first, 1)};
}

TEST(EveryZone, ForecastGivesConsecutiveDatesAroundEachClockChange) {
    const auto database = testing::ReadZoneDatabase("/usr/share/zoneinfo");
    const auto& zones = database.m_zones;
    ASSERT_GT(zones.size(), 300u) << "is tzdata installed?";
    ASSERT_TRUE(database.m_unreadable.empty()) << database.m_unreadable.front();
    // Zone files built "slim" keep recent clock changes only as a rule, not as listed
    // transitions; the sweep needs them listed.
    const auto berlin = testing::ReadZoneFile("/usr/share/zoneinfo/Europe/Berlin");
    ASSERT_TRUE(berlin && !berlin->empty());
    ASSERT_GT(berlin->back(), testing::Utc(2037, 1, 1).Seconds())
        << "the zone files do not list the clock changes up to 2037";

    // Start at 00:30, 02:30 and 23:30 local time on the day before a change, its day and
    // the day after.
    constexpr std::array<std::array<int, 2>, 3> kStartTimes = {{{0, 30}, {2, 30}, {23, 30}}};
    std::size_t forecasts = 0;
    for (const testing::CZone& zone : zones) {
        const testing::CScopedTimeZone scoped(zone.m_name.c_str());
        const std::set<CCalendarDate> skipped = SkippedDates(zone);
        for (const std::int64_t transition : zone.m_transitions) {
            if (transition <= CTimeValue::kFirstSecond || transition > CTimeValue::kLastSecond) {
                continue;
            }
            for (const CCalendarDate& day : DatesAround(transition)) {
                for (const auto& [hour, minute] : kStartTimes) {
                    const auto start = CTimeValue::FromLocal(CalendarFields(day, hour, minute, 0));
                    if (!start) {
                        continue;  // before the span began or after it ended
                    }
                    CheckForecast(*start, skipped, zone.m_name);
                    if (::testing::Test::HasFatalFailure()) {
                        return;
                    }
                    ++forecasts;
                }
            }
        }
    }
    std::printf("%zu zones, %zu forecasts\n", zones.size(), forecasts);
}

}  // namespace
}  // namespace velmora
