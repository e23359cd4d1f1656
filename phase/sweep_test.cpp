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
#include "testing/test_support.h"
#include "testing/zone_files.h"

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
    for (std::int64_t s = 0; s <= CTimeValue::kLastSecond; s += kSecondsPerHour) {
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
    EXPECT_EQ(moments, 596524u);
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

// Checks the forecast from `start`: day 0 is the moment itself, and the dates are the
// consecutive dates of the zone's calendar, fewer only where the span ends.
void CheckForecast(const CTimeValue& start, const std::set<CCalendarDate>& skipped,
                   const std::string& zone) {
    const std::vector<CForecastDay> days = ComputeForecast(start);
    ASSERT_FALSE(days.empty());
    ASSERT_EQ(days.front().m_time, start) << zone << " " << IsoUtc(start);
    CCalendarDate expected = DateOf(start.Local());
    for (const CForecastDay& day : days) {
        const CCalendarDate date = DateOf(day.m_time.Local());
        ASSERT_EQ(date, expected) << zone << " from " << IsoUtc(start);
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

TEST(EveryZone, ForecastGivesConsecutiveDatesAroundEachClockChange) {
    const auto zones = testing::ReadZoneDatabase("/usr/share/zoneinfo");
    ASSERT_GT(zones.size(), 300u) << "is tzdata installed?";
    // Zone files built "slim" keep recent clock changes only as a rule, not as listed
    // transitions; the sweep needs them listed.
    const std::int64_t late = testing::Utc(2037, 1, 1).Seconds();
    ASSERT_TRUE(std::any_of(zones.begin(), zones.end(), [late](const testing::CZone& zone) {
        return !zone.m_transitions.empty() && zone.m_transitions.back() > late;
    })) << "the zone files list no transitions up to 2037";

    // Start at 00:30, 02:30 and 23:30 local time on the day before a change, its day and
    // the day after.
    constexpr std::array<std::array<int, 2>, 3> kStartTimes = {{{0, 30}, {2, 30}, {23, 30}}};
    std::size_t forecasts = 0;
    for (const testing::CZone& zone : zones) {
        const testing::CScopedTimeZone scoped(zone.m_name.c_str());
        const std::set<CCalendarDate> skipped = SkippedDates(zone);
        for (const std::int64_t transition : zone.m_transitions) {
            const auto moment = CTimeValue::FromSeconds(transition);
            if (!moment) {
                continue;
            }
            const CCalendarDate day = DateOf(moment->Local());
            for (int offset = -1; offset <= 1; ++offset) {
                for (const auto& [hour, minute] : kStartTimes) {
                    const auto start = CTimeValue::FromLocal(
                        CalendarFields(AddDays(day, offset), hour, minute, 0));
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
