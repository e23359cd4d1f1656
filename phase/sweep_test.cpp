// Sweeps over the whole time span and every time zone of the system's database.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "phase/forecast.h"
#include "phase/moon_phase.h"
#include "testing/model_oracles.h"
#include "testing/test_support.h"
#include "testing/zone_files.h"

namespace velmora {
namespace {

using testing::ExpectedCp1251;

constexpr std::int64_t kSecondsPerHour = 3600;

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

// One moment in every hour of the years the 32-bit span covered, 1970 to 2038, and one in
// every seventh hour elsewhere, at a minute and second that change from one to the next so
// that every term of the day count is exercised.
std::vector<std::int64_t> SweepMoments() {
    constexpr std::int64_t kOldSpanEnd = INT32_MAX;
    constexpr std::int64_t kStepOutsideOldSpan = 7 * kSecondsPerHour;
    std::vector<std::int64_t> moments;
    for (std::int64_t hour = CTimeValue::kFirstSecond / kSecondsPerHour;; ++hour) {
        const bool insideOldSpan = hour >= 0 && hour * kSecondsPerHour <= kOldSpanEnd;
        if (!insideOldSpan && hour % (kStepOutsideOldSpan / kSecondsPerHour) != 0) {
            continue;
        }
        const std::int64_t s = hour * kSecondsPerHour +
                               ((hour * 61) % kSecondsPerHour + kSecondsPerHour) % kSecondsPerHour;
        if (s > CTimeValue::kLastSecond) {
            break;
        }
        moments.push_back(s);
    }
    return moments;
}

TEST(WholeSpan, EveryMomentHasATrueDayCountAValueInRangeAndASentence) {
    const CSentenceForms forms;
    const std::int64_t epoch = testing::Utc(1984, 12, 31).Seconds();
    const std::vector<std::int64_t> moments = SweepMoments();
    for (const std::int64_t s : moments) {
        const CTimeValue time = CTimeValue::FromSeconds(s).value();
        const double days = CMoonPhase::DayCount(time.Universal());
        const double elapsed = static_cast<double>(s - epoch) / kSecondsPerDay;
        ASSERT_NEAR(days, elapsed, 1e-6) << IsoUtc(time);

        const CMoonPhase report(time);
        ASSERT_GE(report.m_value, 0.5) << IsoUtc(time);
        ASSERT_LE(report.m_value, 100.5) << IsoUtc(time);
        ASSERT_TRUE(forms.Matches(report.m_text, report.m_value)) << IsoUtc(time);
    }
    // 596,524 hours of 1970 to 2038, and a seventh of the other 332 years' hours.
    EXPECT_GT(moments.size(), 596'000u + 410'000u);
}

TEST(WholeSpan, WrapDegreesGivesTheTurnByTurnDoubleForTenMillionAngles) {
    // Angles as the model produces them (the Sun's and the Moon's longitudes and anomalies
    // at day counts from 1800 to 2199), weighted towards the cheaper ranges so the slow
    // reference loop keeps the sweep quick, and doubles of every size down to subnormals.
    std::mt19937_64 random(20021231);
    struct Range {
        double m_limit;
        int m_count;
    };
    constexpr std::array<Range, 4> kRanges = {{
        {720.0, 4'000'000},      // the solar anomaly and longitude: a turn or two
        {10'000.0, 3'000'000},   // the lunar anomaly
        {80'000.0, 1'500'000},   // the Sun's mean longitude
        {1'100'000.0, 500'000},  // the Moon's mean longitude
    }};
    for (const Range& range : kRanges) {
        std::uniform_real_distribution<double> angle(-range.m_limit, range.m_limit);
        for (int i = 0; i < range.m_count; ++i) {
            const double in = angle(random);
            double out = in;
            CMoonPhase::WrapDegrees(out);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(out),
                      std::bit_cast<std::uint64_t>(testing::WrapDegreesTurnByTurn(in)))
                << std::hexfloat << in;
        }
    }
    // Random bit patterns with exponents from the subnormals up to 2^20, either sign.
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t{1} << 52) - 1);
    std::uniform_int_distribution<int> exponent(0, 1023 + 20);  // biased exponent
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t bits = (std::uint64_t{i % 2 == 0} << 63) |
                                   (static_cast<std::uint64_t>(exponent(random)) << 52) |
                                   mantissa(random);
        const double in = std::bit_cast<double>(bits);
        double out = in;
        CMoonPhase::WrapDegrees(out);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(out),
                  std::bit_cast<std::uint64_t>(testing::WrapDegreesTurnByTurn(in)))
            << std::hexfloat << in;
    }
}

// The offset from UTC, in seconds, of the zone in effect at a moment.
std::int64_t OffsetAt(std::int64_t seconds) {
    std::tm local = CTimeValue::FromSeconds(seconds).value().Local();
    return UniversalSeconds(local) - seconds;
}

// The last second of a year, in seconds since 1970, whether or not the span reaches it.
std::int64_t EndOfYear(int year) {
    std::tm nextYear = CalendarFields({year + 1, 1, 1}, 0, 0, 0);
    return UniversalSeconds(nextYear) - 1;
}

// The clock changes of the zone in effect during one year, found from its local time: a
// zone file lists changes only up to 2037 and leaves the years after to a rule.
std::vector<std::int64_t> ClockChangesIn(int year) {
    const std::int64_t start = testing::Utc(year, 1, 1).Seconds();
    const std::int64_t end = std::min(EndOfYear(year), CTimeValue::kLastSecond);
    // A rule changes the clocks in spring and autumn; a zone whose offset is the same at
    // each quarter of the year has none.
    constexpr std::int64_t kQuarter = 91 * kSecondsPerDay;
    const std::int64_t first = OffsetAt(start);
    if (OffsetAt(start + kQuarter) == first && OffsetAt(start + 2 * kQuarter) == first &&
        OffsetAt(start + 3 * kQuarter) == first) {
        return {};
    }
    std::vector<std::int64_t> changes;
    for (std::int64_t day = start; day < end; day += kSecondsPerDay) {
        std::int64_t before = day;
        std::int64_t after = std::min(day + kSecondsPerDay, end);
        if (OffsetAt(before) == OffsetAt(after)) {
            continue;
        }
        while (after - before > 1) {
            const std::int64_t middle = before + (after - before) / 2;
            (OffsetAt(middle) == OffsetAt(before) ? before : after) = middle;
        }
        changes.push_back(after);
    }
    return changes;
}

// The clock changes inside the span that the zone file lists, from local mean time on.
std::vector<std::int64_t> ListedChanges(const testing::CZone& zone) {
    std::vector<std::int64_t> changes;
    for (const std::int64_t transition : zone.m_transitions) {
        if (transition > CTimeValue::kFirstSecond && transition <= CTimeValue::kLastSecond) {
            changes.push_back(transition);
        }
    }
    return changes;
}

// The year after which the zone's rule alone changes its clocks: that of the last listed
// change, and no earlier than 2037, up to which zone files list them.
int LastListedYear(const std::vector<std::int64_t>& listed) {
    constexpr int kListedUpTo = 2037;
    return listed.empty()
               ? kListedUpTo
               : std::max(kListedUpTo,
                          DateOf(CTimeValue::FromSeconds(listed.back())->Universal()).m_year);
}

// The clock changes that the rule of the zone in effect makes after `lastListedYear`:
// those in every seventh year and in the span's last year.
std::vector<std::int64_t> RuleChanges(int lastListedYear) {
    constexpr int kYearStep = 7;
    const int lastYear =
        DateOf(CTimeValue::FromSeconds(CTimeValue::kLastSecond)->Universal()).m_year;
    std::vector<int> years;
    for (int year = lastListedYear + 1; year < lastYear; year += kYearStep) {
        years.push_back(year);
    }
    years.push_back(lastYear);
    std::vector<std::int64_t> changes;
    for (const int year : years) {
        for (const std::int64_t change : ClockChangesIn(year)) {
            changes.push_back(change);
        }
    }
    return changes;
}

// What the forecasts around a listed clock change see of the zone: its clocks from a few
// days before the change to a few days after the last of those forecasts ends. Zones that
// agree there (the eastern zones of the United States for most of their changes since
// 1967, Europe's since 1996) give the same forecasts around it. (Asked for a daylight
// saving flag that the clocks do not have then, mktime looks farther afield for an offset
// to try; the program checks the moment it gets against the date, so that a guess from
// another year can only pick another moment of a skipped hour.)
struct CStretch {
    std::int64_t m_change;
    testing::CClock m_before;
    std::vector<std::pair<std::int64_t, testing::CClock>> m_changes;
    friend auto operator<=>(const CStretch&, const CStretch&) = default;
};

CStretch StretchAround(const testing::CZone& zone, std::int64_t change) {
    constexpr std::int64_t kBefore = 4 * kSecondsPerDay;
    constexpr std::int64_t kAfter = (kForecastDays + 6) * kSecondsPerDay;
    const auto& times = zone.m_transitions;
    auto at = std::lower_bound(times.begin(), times.end(), change - kBefore);
    const auto index = [&](auto it) { return static_cast<std::size_t>(it - times.begin()); };
    CStretch stretch{
        change, at == times.begin() ? zone.m_firstClock : zone.m_clocks[index(at) - 1], {}};
    for (; at != times.end() && *at <= change + kAfter; ++at) {
        stretch.m_changes.emplace_back(*at, zone.m_clocks[index(at)]);
    }
    return stretch;
}

// The local dates the zone in effect skips entirely, such as 30 December 2011 in Samoa.
std::set<CCalendarDate> SkippedDates(const std::vector<std::int64_t>& changes) {
    std::set<CCalendarDate> skipped;
    for (const std::int64_t change : changes) {
        const CCalendarDate before = DateOf(CTimeValue::FromSeconds(change - 1)->Local());
        const CCalendarDate after = DateOf(CTimeValue::FromSeconds(change)->Local());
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

// Checks the forecasts that start at 00:30, 02:30 and 23:30 local time on the day before a
// clock change, its day and the day after, until one fails; returns how many there were.
std::size_t CheckForecastsAround(std::int64_t change, const std::set<CCalendarDate>& skipped,
                                 const std::string& zone) {
    constexpr std::array<std::array<int, 2>, 3> kStartTimes = {{{0, 30}, {2, 30}, {23, 30}}};
    std::size_t forecasts = 0;
    for (const CCalendarDate& day : DatesAround(change)) {
        for (const auto& [hour, minute] : kStartTimes) {
            const auto start = CTimeValue::FromLocal(CalendarFields(day, hour, minute, 0));
            if (!start) {
                continue;  // before the span began or after it ended
            }
            CheckForecast(*start, skipped, zone);
            if (::testing::Test::HasFatalFailure()) {
                return forecasts;
            }
            ++forecasts;
        }
    }
    return forecasts;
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

    // The forecasts around a change are walked once for all the zones whose clocks agree
    // around it, and the years of a rule once for all the zones that end in it after the
    // same year, which keep the same clocks from then on: the C library reads the rule
    // anew for every moment past a file's last transition, and most of the sweep's time
    // went to the same rules and the same modern changes in zone after zone.
    std::set<CStretch> walkedStretches;
    std::map<std::pair<std::string, int>, std::vector<std::int64_t>> ruleChanges;
    std::size_t forecasts = 0;
    std::size_t changesAfterListed = 0;
    for (const testing::CZone& zone : zones) {
        const testing::CScopedTimeZone scoped(zone.m_name.c_str());
        const std::vector<std::int64_t> listed = ListedChanges(zone);
        const int lastListedYear = LastListedYear(listed);
        // A file without a rule keeps its last clock, its own: it shares nothing, and is
        // known by its name (which no rule can be).
        const std::string rule = zone.m_rule.empty() ? zone.m_name : zone.m_rule;
        const auto [byRule, firstWithRule] = ruleChanges.try_emplace({rule, lastListedYear});
        if (firstWithRule) {
            byRule->second = RuleChanges(lastListedYear);
        }
        std::vector<std::int64_t> changes = listed;
        changes.insert(changes.end(), byRule->second.begin(), byRule->second.end());
        const std::set<CCalendarDate> skipped = SkippedDates(changes);
        for (const std::int64_t change : listed) {
            if (walkedStretches.insert(StretchAround(zone, change)).second) {
                forecasts += CheckForecastsAround(change, skipped, zone.m_name);
            }
        }
        if (firstWithRule) {
            for (const std::int64_t change : byRule->second) {
                changesAfterListed += change > testing::Utc(2038, 1, 1).Seconds() ? 1 : 0;
                forecasts += CheckForecastsAround(change, skipped, zone.m_name);
            }
        }
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // The rules for the years after 2037 are in the files and applied.
    EXPECT_GT(changesAfterListed, 1000u);
    std::printf("%zu zones, %zu forecasts, around %zu clock changes after 2037 among others\n",
                zones.size(), forecasts, changesAfterListed);
}

}  // namespace
}  // namespace velmora
