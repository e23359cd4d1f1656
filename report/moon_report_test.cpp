#include "report/moon_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "math/angles.h"
#include "phase/forecast.h"
#include "report/data_keys.h"
#include "report/moon_picture.h"
#include "report/report_texts.h"
#include "testing/gtest_zone.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::Utc;

// The days that name a phase, as "local date: phase" lines.
std::vector<std::string> DaysWithPhases(const CMoonReport& report) {
    std::vector<std::string> lines;
    for (const CReportDay& day : report.m_days) {
        for (const CPrincipalPhase& phase : day.m_phases) {
            lines.push_back(IsoDate(day.m_time.Local()) + ": " +
                            std::string(PhaseId(phase.m_kind)));
        }
    }
    return lines;
}

// The fortnight from 31 May 2002 holds the last quarter of 3 June at 00:05 UTC and the new
// moon of 10 June at 23:47 UTC: on the same dates in UTC, and on 3 and 11 June in
// Kathmandu (UTC+5:45), where the new moon came at 05:32 the next morning.
TEST(MoonReport, NamesEachPhaseOnTheLocalDateOfItsMinute) {
    struct Case {
        const char* m_zone;
        std::vector<std::string> m_expected;
    };
    const std::vector<Case> cases = {
        {"UTC", {"2002-06-03: last_quarter", "2002-06-10: new"}},
        {"Asia/Kathmandu", {"2002-06-03: last_quarter", "2002-06-11: new"}},
    };
    VELMORA_FOR_EACH_CASE_IN_ITS_ZONE(cases, [](const Case& c) {
        const CMoonReport report = ComposeReport(Utc(2002, 5, 31, 12));
        EXPECT_EQ(report.m_days.size(), static_cast<std::size_t>(kForecastDays)) << c.m_zone;
        EXPECT_EQ(DaysWithPhases(report), c.m_expected) << c.m_zone;
        // The sentence and the values are the model's, the instants the almanac's.
        EXPECT_EQ(report.m_phase.m_value, CMoonPhase(report.m_time).m_value);
        EXPECT_EQ(report.m_days[3].m_value, CMoonPhase(report.m_days[3].m_time).m_value);
        ASSERT_EQ(report.m_nextPhases.size(), 4u);
        EXPECT_EQ(report.m_nextPhases[1].m_kind, EPrincipalPhase::NewMoon);
        EXPECT_NEAR(report.m_ageDays, 19.05, 0.01);
    });
}

// An instant in a day's last half minute rounds to the next day's first minute, and is
// named there, as almanacs print it.
// A phase belongs to the date of the minute it is shown at, which is its own local date:
// one in a date's last half minute shows at 23:59 of that date, not at the next's 00:00.
TEST(MoonReport, APhaseInTheLastHalfMinuteStaysOnItsDate) {
    VELMORA_IN_ZONE("UTC");
    const std::vector<CPrincipalPhase> phases = {
        {EPrincipalPhase::FullMoon, 1, Utc(2002, 6, 24, 23, 59, 29)},
        {EPrincipalPhase::LastQuarter, 1, Utc(2002, 6, 25, 23, 59, 30)},
        {EPrincipalPhase::NewMoon, 2, Utc(2002, 6, 27, 0, 0, 0)}};
    EXPECT_EQ(PhasesOnLocalDate(Utc(2002, 6, 24, 12), phases).size(), 1u);
    const auto quarter = PhasesOnLocalDate(Utc(2002, 6, 25, 12), phases);
    ASSERT_EQ(quarter.size(), 1u);
    EXPECT_EQ(quarter[0].m_kind, EPrincipalPhase::LastQuarter);
    EXPECT_TRUE(PhasesOnLocalDate(Utc(2002, 6, 26, 0), phases).empty());
    EXPECT_EQ(PhasesOnLocalDate(Utc(2002, 6, 27, 0), phases).size(), 1u);
}

// A local day runs from its first moment to the next date's: 23 hours on the day the clocks
// spring forward, 25 on the day they fall back, to the date after a skipped one, held to
// the span at its ends.
TEST(MoonReport, LocalDaysFollowTheClocksAndTheSpan) {
    struct Case {
        const char* m_zone;
        CTimeValue m_moment;
        std::int64_t m_first;
        std::int64_t m_hours;  // or the seconds to the span's end
    };
    constexpr std::int64_t kHour = 3600;
    const std::vector<Case> cases = {
        {"Europe/Berlin", Utc(2024, 3, 31, 12), Utc(2024, 3, 30, 23).Seconds(), 23},
        {"Europe/Berlin", Utc(2024, 10, 27, 12), Utc(2024, 10, 26, 22).Seconds(), 25},
        {"UTC", Utc(2024, 6, 1, 12), Utc(2024, 6, 1).Seconds(), 24},
        // Samoa skipped 30 December 2011: the 29th (UTC-10) runs on to the 31st (UTC+14).
        {"Pacific/Apia", Utc(2011, 12, 29, 22), Utc(2011, 12, 29, 10).Seconds(), 24},
    };
    VELMORA_FOR_EACH_CASE_IN_ITS_ZONE(cases, [](const Case& c) {
        const CLocalDay day = LocalDayOf(c.m_moment);
        EXPECT_EQ(day.m_first, c.m_first) << c.m_zone;
        EXPECT_EQ(day.m_end - day.m_first, c.m_hours * kHour) << c.m_zone;
    });
}

// The sky's line says "над горизонтом" exactly when the Moon is up by the rule of its rises
// and sets, whatever its centre's height. The moments lie a minute and a half either side
// of rises and sets, east and west of Greenwich and south of the equator, about a grazing
// pass in Tromsø, and in two days at 78 degrees north that the Moon never leaves, with its
// centre half a degree and 0.7 degree under the horizon at the lower culmination. The
// instants, and the Moon up all day there, are where libnova's ELP 2000-82B puts the upper
// limb on the almanac horizon (testing/libnova_rise_set_oracle.h, OracleCrossingNear and
// OracleHeightAboveHorizon every 30 s, at its lowest 0.33 and 0.10 degree above it). The
// Moon moves by under 0.4 degree of height in a minute and a half, so while it is up its
// centre, a semidiameter under the upper limb, is seen at 0 degrees to the whole degree.
TEST(MoonReport, TheSkysLineSaysUpExactlyWhileTheMoonIsUp) {
    VELMORA_IN_ZONE("UTC");
    struct Case {
        const char* m_what;
        CGeographicPlace m_place;
        CTimeValue m_moment;
        bool m_up;
    };
    constexpr CGeographicPlace kMoscow{55.7558, 37.6178};
    constexpr CGeographicPlace kWashington{38.8895, -77.0353};
    constexpr CGeographicPlace kWellington{-41.2865, 174.7762};
    constexpr CGeographicPlace kTromso{69.6492, 18.9553};
    constexpr CGeographicPlace kLongyearbyen{78.2232, 15.6267};
    constexpr int kBefore = -90;
    constexpr int kAfter = 90;
    const auto around = [](CTimeValue crossing, int seconds) {
        return CTimeValue::FromSeconds(crossing.Seconds() + seconds).value();
    };
    const Case cases[] = {
        {"Moscow, rise 2026-12-13 08:50:40Z", kMoscow,
         around(Utc(2026, 12, 13, 8, 50, 40), kBefore), false},
        {"Moscow, rise 2026-12-13 08:50:40Z", kMoscow, around(Utc(2026, 12, 13, 8, 50, 40), kAfter),
         true},
        {"Moscow, 20:03 MSK, three minutes before the set at 17:05:39Z", kMoscow,
         Utc(2026, 12, 13, 17, 3), true},
        {"Moscow, set 2026-12-13 17:05:39Z", kMoscow, around(Utc(2026, 12, 13, 17, 5, 39), kAfter),
         false},
        {"Washington, set 2025-03-10 09:50:44Z", kWashington,
         around(Utc(2025, 3, 10, 9, 50, 44), kBefore), true},
        {"Washington, set 2025-03-10 09:50:44Z", kWashington,
         around(Utc(2025, 3, 10, 9, 50, 44), kAfter), false},
        {"Washington, rise 2025-03-10 19:39:38Z", kWashington,
         around(Utc(2025, 3, 10, 19, 39, 38), kBefore), false},
        {"Washington, rise 2025-03-10 19:39:38Z", kWashington,
         around(Utc(2025, 3, 10, 19, 39, 38), kAfter), true},
        {"Wellington, rise 2025-06-01 00:09:52Z", kWellington,
         around(Utc(2025, 6, 1, 0, 9, 52), kBefore), false},
        {"Wellington, rise 2025-06-01 00:09:52Z", kWellington,
         around(Utc(2025, 6, 1, 0, 9, 52), kAfter), true},
        {"Wellington, set 2025-06-01 10:14:26Z", kWellington,
         around(Utc(2025, 6, 1, 10, 14, 26), kBefore), true},
        {"Wellington, set 2025-06-01 10:14:26Z", kWellington,
         around(Utc(2025, 6, 1, 10, 14, 26), kAfter), false},
        {"Tromso, set 2024-11-21 15:54:25Z", kTromso,
         around(Utc(2024, 11, 21, 15, 54, 25), kBefore), true},
        {"Tromso, between the set and the rise 16:03:51Z", kTromso, Utc(2024, 11, 21, 15, 59),
         false},
        {"Tromso, rise 2024-11-21 16:03:51Z", kTromso, around(Utc(2024, 11, 21, 16, 3, 51), kAfter),
         true},
        {"Longyearbyen, up all of 2024-12-20", kLongyearbyen, Utc(2024, 12, 20, 15, 45), true},
        {"Longyearbyen, up all of 2024-09-29", kLongyearbyen, Utc(2024, 9, 29, 21, 15), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_what) + " " + IsoUtc(c.m_moment));
        const CMoonReport report =
            ComposeReport(c.m_moment, CWhere{CPlace{c.m_place, EPlaceSource::Option}, "UTC"});
        ASSERT_TRUE(report.m_moonUp.has_value() && report.m_disc.m_atPlace.has_value());
        EXPECT_EQ(*report.m_moonUp, c.m_up);
        const std::string line = MoonInSkyText(*report.m_disc.m_atPlace, *report.m_moonUp);
        EXPECT_TRUE(line.starts_with(c.m_up ? "Луна над горизонтом: высота 0°"
                                            : "Луна под горизонтом: высота "))
            << line;
        if (c.m_place.m_latitude > 78.0) {
            EXPECT_EQ(MoonEventTexts(report.m_days.front()),
                      std::vector<std::string>{"весь день над горизонтом"});
        }
    }
}

// From a place the Moon's picture shows the face the place sees: with the Moon on its
// horizon, as at the rises and sets of TheSkysLineSaysUpExactlyWhileTheMoonIsUp (libnova's
// instants), the point of the Moon facing the observer lies the whole horizontal parallax,
// asin(Earth's radius / distance), from the one facing the centre, towards the zenith's
// side of the disc: at the parallactic angle q on the sky, the position angle of the
// zenith (the shift of b along the Moon's north, at the axis' angle P, and of l along its
// eastern limb, at P - 90). The moment's picture, the first day's (at the same moment)
// and the one drawn for the moment alone agree.
TEST(MoonReport, ThePictureTurnsTheFaceThePlaceSees) {
    VELMORA_IN_ZONE("UTC");
    struct Case {
        CGeographicPlace m_place;
        CTimeValue m_moment;
    };
    const Case cases[] = {
        {{55.7558, 37.6178}, Utc(2026, 12, 13, 8, 50, 40)},   // Moscow, rising
        {{55.7558, 37.6178}, Utc(2026, 12, 13, 17, 5, 39)},   // Moscow, setting
        {{-41.2865, 174.7762}, Utc(2025, 6, 1, 10, 14, 26)},  // Wellington, setting
        {{38.8895, -77.0353}, Utc(2025, 3, 10, 19, 39, 38)},  // Washington, rising
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IsoUtc(c.m_moment));
        const CWhere where{CPlace{c.m_place, EPlaceSource::Option}, "UTC"};
        const CMoonReport report = ComposeReport(c.m_moment, where);
        ASSERT_TRUE(report.m_disc.m_atPlace.has_value());
        const CMoonView view = SkyMoonView(report);
        const almanac::CLibration& centre = report.m_libration;
        const double along = view.m_centreLatitude - centre.m_latitude;
        const double across =
            (view.m_centreLongitude - centre.m_longitude) * CosDegrees(centre.m_latitude);
        const double parallax =
            DegreesOfRadians(std::asin(6378.14 / report.m_distance.m_geocentric.m_distance));
        EXPECT_NEAR(std::hypot(along, across), parallax, 0.01);
        const double towards =
            centre.m_axisPositionAngle + DegreesOfRadians(std::atan2(-across, along));
        EXPECT_NEAR(std::remainder(towards - report.m_disc.m_atPlace->m_parallacticAngle, 360.0),
                    0.0, 1.0);
        for (const CMoonView& other :
             {SkyMoonView(report.m_days.front()), SkyMoonView(c.m_moment, where)}) {
            EXPECT_EQ(other.m_centreLongitude, view.m_centreLongitude);
            EXPECT_EQ(other.m_centreLatitude, view.m_centreLatitude);
            EXPECT_EQ(other.m_axisAngle, view.m_axisAngle);
        }
    }
}

// At the span's ends the days, and so the rises and sets, stop at the span: Moscow's first
// local day began before 1800 in UTC, and the last one ends with it.
TEST(MoonReport, RisesAndSetsStayInsideTheSpan) {
    VELMORA_IN_ZONE("Europe/Moscow");
    const CWhere moscow{CPlace{{55.7558, 37.6178}, EPlaceSource::Option}, "Europe/Moscow"};
    const CTimeValue first = CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value();
    EXPECT_EQ(LocalDayOf(first).m_first, CTimeValue::kFirstSecond);
    const CTimeValue last = CTimeValue::FromSeconds(CTimeValue::kLastSecond).value();
    EXPECT_EQ(LocalDayOf(last).m_end, CTimeValue::kLastSecond + 1);
    for (const CTimeValue& moment : {first, last}) {
        const CMoonReport report = ComposeReport(moment, moscow);
        for (const CReportDay& day : report.m_days) {
            for (const almanac::CHorizonCrossing& crossing : day.m_moonEvents) {
                EXPECT_GE(crossing.m_seconds, CTimeValue::kFirstSecond);
                EXPECT_LE(crossing.m_seconds, CTimeValue::kLastSecond);
            }
        }
    }
}

// Of a local date that the span cuts short only a part is known: it claims nothing about the
// whole day, whatever the Moon did in its part. Berlin's 1 January 2200 has one hour in the
// span; Moscow's 1 January 1800 (local mean time, UTC+2:30:17) begins before the span.
TEST(MoonReport, ADayTheSpanCutsShortClaimsNothingAboutTheWholeDay) {
    struct Case {
        const char* m_zone;
        CTimeValue m_moment;
        CGeographicPlace m_place;
    };
    // Places where the Moon stays up, or down, through the whole known part.
    const std::vector<Case> cases = {
        {"Europe/Berlin", CTimeValue::FromSeconds(CTimeValue::kLastSecond).value(), {52.5, 13.37}},
        {"Europe/Berlin", CTimeValue::FromSeconds(CTimeValue::kLastSecond).value(), {-52.5, 13.37}},
        {"Europe/Moscow",
         CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value(),
         {55.76, 37.62}},
        {"Europe/Moscow",
         CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value(),
         {-55.76, 37.62}},
    };
    VELMORA_NEEDS_TZ_DATABASE_HISTORY();
    const auto claimsNothing = [](const Case& c) {
        ASSERT_TRUE(LocalDayOf(c.m_moment).m_cutShort) << c.m_zone;
        const CWhere where{CPlace{c.m_place, EPlaceSource::Option}, c.m_zone};
        const CMoonReport report = ComposeReport(c.m_moment, where);
        const CReportDay& day = report.m_days.front();
        EXPECT_FALSE(day.m_moonUpAllDay) << c.m_zone << ' ' << c.m_place.m_latitude;
        EXPECT_EQ(MoonEventsText(day, " ").find("весь день"), std::string::npos);
    };
    VELMORA_FOR_EACH_CASE_IN_ITS_ZONE(cases, claimsNothing);
    // A whole day beside it still claims what it knows.
    VELMORA_IN_ZONE("UTC");
    EXPECT_FALSE(LocalDayOf(CTimeValue::FromSeconds(CTimeValue::kLastSecond).value()).m_cutShort);
}

TEST(MoonReport, ShortensAtTheEndOfTheSpan) {
    VELMORA_IN_ZONE("UTC");
    const CMoonReport report =
        ComposeReport(CTimeValue::FromSeconds(CTimeValue::kLastSecond).value());
    EXPECT_EQ(report.m_days.size(), 1u);
    EXPECT_TRUE(report.m_nextPhases.empty());
}

// The instant an event of a calendar takes its place by.
std::int64_t InstantOf(const CCalendarEvent& event) {
    if (const auto* phase = std::get_if<CReportPhase>(&event)) {
        return phase->m_time.Seconds();
    }
    if (const auto* eclipse = std::get_if<CEclipseEvent>(&event)) {
        return GreatestShown(*eclipse);
    }
    return std::get<CLunarApsis>(event).m_seconds;
}

// A calendar of twenty years, sought a year at a time, holds every event of its years once
// and in time order, up to its end: each principal phase follows the one before by a
// quarter and each apsis the one before by half an anomalistic month, from the new moon of
// 4 January 1992 at 23:10 UT (TIME Almanac 1993) to that of 21 February 2012 at 22:35 UTC
// (Sea and Sky, 2012), as almanac/testdata/published_phases.txt quotes them. Espenak and
// Meeus's Five Millennium Canons (almanac/testdata/nasa_*_eclipses.csv) list 45 lunar
// eclipses between them, from 15 June 1992 to 10 December 2011, and 45 solar ones, from
// 4 January 1992 to 25 November 2011.
TEST(CalendarEvents, HoldEveryEventOfTheirYearsOnceInTimeOrder) {
    std::vector<CCalendarEvent> events;
    ForEachCalendarEvent(Utc(1992, 1, 1), Utc(2012, 2, 22), {},
                         [&](const CCalendarEvent& event) { events.push_back(event); });
    std::vector<CReportPhase> phases;
    std::vector<CLunarApsis> apsides;
    std::vector<std::string> lunar;
    std::vector<std::string> solar;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(InstantOf(events[i - 1]), InstantOf(events[i])) << "event " << i;
        }
        if (const auto* phase = std::get_if<CReportPhase>(&events[i])) {
            phases.push_back(*phase);
        } else if (const auto* apsis = std::get_if<CLunarApsis>(&events[i])) {
            apsides.push_back(*apsis);
        } else {
            const auto& eclipse = std::get<CEclipseEvent>(events[i]);
            (BodyOf(eclipse) == EEclipseBody::Moon ? lunar : solar)
                .push_back(IsoDate(CTimeValue::NearestTo(GreatestOf(eclipse)).Universal()));
        }
    }
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front().m_kind, EPrincipalPhase::NewMoon);
    EXPECT_EQ(NearestMinute(phases.front().m_time), Utc(1992, 1, 4, 23, 10));
    EXPECT_EQ(phases.back().m_kind, EPrincipalPhase::NewMoon);
    EXPECT_EQ(NearestMinute(phases.back().m_time), Utc(2012, 2, 21, 22, 35));
    for (std::size_t i = 1; i < phases.size(); ++i) {
        const CReportPhase& before = phases[i - 1];
        const bool nextLunation = before.m_kind == EPrincipalPhase::LastQuarter;
        EXPECT_EQ(static_cast<int>(phases[i].m_kind),
                  (static_cast<int>(before.m_kind) + 1) % kPrincipalPhases)
            << IsoUtc(phases[i].m_time);
        EXPECT_EQ(phases[i].m_lunation, before.m_lunation + (nextLunation ? 1 : 0))
            << IsoUtc(phases[i].m_time);
    }
    ASSERT_FALSE(apsides.empty());
    for (std::size_t i = 1; i < apsides.size(); ++i) {
        EXPECT_EQ(apsides[i].m_halfMonths, apsides[i - 1].m_halfMonths + 1);
        EXPECT_NE(apsides[i].m_kind, apsides[i - 1].m_kind);
    }
    ASSERT_EQ(lunar.size(), 45u);
    EXPECT_EQ(lunar.front(), "1992-06-15");
    EXPECT_EQ(lunar.back(), "2011-12-10");
    ASSERT_EQ(solar.size(), 45u);
    EXPECT_EQ(solar.front(), "1992-01-04");
    EXPECT_EQ(solar.back(), "2011-11-25");
}

// A month holds each of its dates at local noon, and each of its principal phases on the local
// date of the minute it shows at: the full moon of 24 June 2002 at 21:42 UTC falls on the
// 24th in New York and UTC but on the 25th in Tokyo; the new moon of 10 March 2024 at
// 09:00 UTC on the 10th in Berlin, in the month its clocks spring forward.
TEST(MonthReport, HoldsEveryDateAndEachPhaseOnItsLocalDate) {
    struct Case {
        const char* m_zone;
        int m_year, m_month;
        int m_days;
        EPrincipalPhase m_kind;
        int m_day;  // the local date the phase falls on
    };
    const std::vector<Case> cases = {
        {"UTC", 2002, 6, 30, EPrincipalPhase::FullMoon, 24},
        {"America/New_York", 2002, 6, 30, EPrincipalPhase::FullMoon, 24},
        {"Asia/Tokyo", 2002, 6, 30, EPrincipalPhase::FullMoon, 25},
        {"Europe/Berlin", 2024, 3, 31, EPrincipalPhase::NewMoon, 10},
        {"UTC", 2024, 2, 29, EPrincipalPhase::FullMoon, 24},
        {"UTC", 2023, 2, 28, EPrincipalPhase::FullMoon, 5},
    };
    const auto check = [](const Case& c) {
        const CMonthReport month = ComposeMonth(c.m_year, c.m_month);
        ASSERT_EQ(month.m_days.size(), static_cast<std::size_t>(c.m_days)) << c.m_zone;
        int phaseDays = 0;
        for (std::size_t i = 0; i < month.m_days.size(); ++i) {
            const std::tm local = month.m_days[i].m_time.Local();
            EXPECT_EQ(DateOf(local), (CCalendarDate{c.m_year, c.m_month, static_cast<int>(i) + 1}));
            EXPECT_EQ(local.tm_hour, 12) << c.m_zone;
            for (const CPrincipalPhase& phase : month.m_days[i].m_phases) {
                ++phaseDays;
                if (phase.m_kind == c.m_kind) {
                    EXPECT_EQ(static_cast<int>(i) + 1, c.m_day) << c.m_zone;
                }
            }
        }
        // Every phase of the month on exactly one of its days, three to five of them.
        EXPECT_EQ(phaseDays, static_cast<int>(month.m_phases.size())) << c.m_zone;
        EXPECT_GE(month.m_phases.size(), 3u);
        EXPECT_LE(month.m_phases.size(), 5u);
    };
    VELMORA_FOR_EACH_CASE_IN_ITS_ZONE(cases, check);
}

// A principal phase on a month's first or last date, before or after local noon, east and
// west of Greenwich, is the month's and its date's, though the month's days stand at noon.
// The instants are libnova's (ELP 2000-82B and VSOP87, testing/libnova_phase_oracle.h,
// OracleInstant), but for New York's new moon of 1995, the TIME Almanac's (10:56 UT, as in
// almanac/testdata/published_phases.txt). Kathmandu's last quarter of 31 December 2026 and
// New York's new moon of 30 September 2016 fall on the UTC date before or after.
TEST(MonthReport, HoldsThePhasesOfItsFirstAndLastDates) {
    using enum EPrincipalPhase;
    struct Case {
        const char* m_zone;
        int m_year, m_month;
        bool m_firstDate;  // else the last
        EPrincipalPhase m_kind;
        CTimeValue m_instant;
    };
    const std::vector<Case> cases = {
        // 09:08:33 MSK, as README.md's example shows it.
        {"Europe/Moscow", 2026, 12, true, LastQuarter, Utc(2026, 12, 1, 6, 8, 33)},
        {"Europe/Moscow", 2024, 5, true, LastQuarter, Utc(2024, 5, 1, 11, 27, 11)},       // 14:27
        {"Europe/Moscow", 2025, 8, false, FirstQuarter, Utc(2025, 8, 31, 6, 25, 6)},      // 09:25
        {"Europe/Moscow", 2028, 12, false, FullMoon, Utc(2028, 12, 31, 16, 48, 23)},      // 19:48
        {"Asia/Kathmandu", 2026, 12, true, LastQuarter, Utc(2026, 12, 1, 6, 8, 33)},      // 11:53
        {"Asia/Kathmandu", 2026, 12, false, LastQuarter, Utc(2026, 12, 30, 18, 59, 23)},  // 00:44
        {"Asia/Kathmandu", 2026, 5, false, FullMoon, Utc(2026, 5, 31, 8, 45, 6)},         // 14:30
        {"America/New_York", 1995, 1, true, NewMoon, Utc(1995, 1, 1, 10, 56)},            // 05:56
        {"America/New_York", 2024, 12, true, NewMoon, Utc(2024, 12, 1, 6, 21, 19)},       // 01:21
        {"America/New_York", 2027, 8, false, NewMoon, Utc(2027, 8, 31, 17, 41, 4)},       // 13:41
        {"America/New_York", 2016, 9, false, NewMoon, Utc(2016, 10, 1, 0, 11, 20)},       // 20:11
    };
    const auto check = [](const Case& c) {
        SCOPED_TRACE(std::string(c.m_zone) + " " + IsoUtc(c.m_instant));
        const CMonthReport month = ComposeMonth(c.m_year, c.m_month);
        ASSERT_FALSE(month.m_days.empty());
        const CReportDay& day = c.m_firstDate ? month.m_days.front() : month.m_days.back();
        const auto isIt = [&c](const CPrincipalPhase& phase) {
            return phase.m_kind == c.m_kind &&
                   std::llabs(phase.m_time.Seconds() - c.m_instant.Seconds()) <= 60;
        };
        EXPECT_TRUE(std::any_of(month.m_phases.begin(), month.m_phases.end(), isIt));
        EXPECT_TRUE(std::any_of(day.m_phases.begin(), day.m_phases.end(), isIt));
    };
    VELMORA_FOR_EACH_CASE_IN_ITS_ZONE(cases, check);
}

// The span's first and last months hold what the span reaches.
TEST(MonthReport, StopsAtTheSpansEnds) {
    VELMORA_IN_ZONE("UTC");
    EXPECT_EQ(ComposeMonth(1800, 1).m_days.size(), 31u);
    EXPECT_EQ(ComposeMonth(2199, 12).m_days.size(), 31u);
    const CWhere moscow{CPlace{{55.7558, 37.6178}, EPlaceSource::Option}, "UTC"};
    const CMonthReport withPlace = ComposeMonth(2199, 12, moscow);
    EXPECT_FALSE(withPlace.m_days.back().m_moonEvents.empty() &&
                 !withPlace.m_days.back().m_moonUpAllDay);
}

// A day's eclipses are told as the place sees them, in the month and in the forecast alike.
// The solar eclipse of 12 August 2026, total in Spain, was partial over northern Russia:
// magnitude 0.83 at St Petersburg, 0.84 at Murmansk and 0.85 at Kaliningrad by the
// Institute of Applied Astronomy of the Russian Academy of Sciences (RIA Novosti, December
// 2025). The total lunar eclipse of 3 March 2026, greatest at 11:33:37 UT with umbral
// magnitude 1.1507 (NASA, Five Millennium Canon: 11:34:52 TD, ΔT 75 s), was seen from
// Primorye and Kamchatka, while at Moscow the Moon was under the horizon (Moscow
// Planetarium, TASS, 24 December 2025). The annular eclipse of 17 February 2026 was seen
// from Antarctica alone (NASA, Five Millennium Canon).
TEST(MoonReport, ADaysEclipsesAreToldAsThePlaceSeesThem) {
    VELMORA_IN_ZONE("UTC");
    const auto at = [](double latitude, double longitude) {
        return CWhere{CPlace{{latitude, longitude}, EPlaceSource::Option}, "UTC"};
    };
    struct SolarCase {
        const char* m_name;
        CWhere m_where;
        double m_magnitude;
    };
    for (const SolarCase& c : {SolarCase{"St Petersburg", at(59.9386, 30.3141), 0.83},
                               SolarCase{"Murmansk", at(68.9585, 33.0827), 0.84},
                               SolarCase{"Kaliningrad", at(54.7104, 20.4522), 0.85}}) {
        const CReportDay day = ComposeMonth(2026, 8, c.m_where).m_days[11];
        ASSERT_EQ(day.m_eclipses.size(), 1u) << c.m_name;
        const CEclipseEvent& eclipse = day.m_eclipses.front();
        ASSERT_EQ(BodyOf(eclipse), EEclipseBody::Sun) << c.m_name;
        EXPECT_EQ(std::get<CSolarEclipse>(eclipse.m_detail).m_type, ESolarEclipse::Total);
        ASSERT_TRUE(eclipse.m_fromPlace && eclipse.m_local) << c.m_name;
        EXPECT_EQ(eclipse.m_local->m_type, ESolarEclipse::Partial) << c.m_name;
        EXPECT_NEAR(eclipse.m_local->m_magnitude, c.m_magnitude, 0.01) << c.m_name;
        // The forecast's day, the dialog's, holds the same.
        const CMoonReport report = ComposeReport(testing::Utc(2026, 8, 10, 12), c.m_where);
        ASSERT_EQ(report.m_days[2].m_eclipses.size(), 1u);
        EXPECT_EQ(report.m_days[2].m_eclipses.front().m_local, eclipse.m_local) << c.m_name;
    }

    struct LunarCase {
        const char* m_name;
        CWhere m_where;
        bool m_seen;
    };
    for (const LunarCase& c : {LunarCase{"Moscow", at(55.7558, 37.6178), false},
                               LunarCase{"Vladivostok", at(43.1056, 131.8735), true},
                               LunarCase{"Petropavlovsk-Kamchatsky", at(53.0167, 158.65), true}}) {
        const CReportDay day = ComposeMonth(2026, 3, c.m_where).m_days[2];
        ASSERT_EQ(day.m_eclipses.size(), 1u) << c.m_name;
        const CEclipseEvent& eclipse = day.m_eclipses.front();
        EXPECT_EQ(BodyOf(eclipse), EEclipseBody::Moon) << c.m_name;
        EXPECT_TRUE(eclipse.m_fromPlace) << c.m_name;
        EXPECT_EQ(eclipse.m_seen, c.m_seen) << c.m_name;
        const std::string text = EclipseOnDayText(eclipse);
        EXPECT_TRUE(text.starts_with("полное лунное затмение в 11:34, фаза 1,151")) << text;
        EXPECT_TRUE(text.ends_with(c.m_seen ? "; здесь видно" : "; здесь не видно")) << text;
    }

    const CReportDay annular = ComposeMonth(2026, 2, at(55.7558, 37.6178)).m_days[16];
    ASSERT_EQ(annular.m_eclipses.size(), 1u);
    EXPECT_EQ(EclipseOnDayText(annular.m_eclipses.front()),
              "кольцеобразное солнечное затмение; здесь не видно");

    // Without a place nothing is said of any place: the eclipse as a whole.
    const CReportDay anywhere = ComposeMonth(2026, 3).m_days[2];
    ASSERT_EQ(anywhere.m_eclipses.size(), 1u);
    EXPECT_FALSE(anywhere.m_eclipses.front().m_fromPlace);
    EXPECT_EQ(EclipseOnDayText(anywhere.m_eclipses.front()),
              "полное лунное затмение в 11:34, фаза 1,151");
}

}  // namespace
}  // namespace velmora
