#include "almanac/moon_rise_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "time/civil_calendar.h"

namespace velmora::almanac {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

std::int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DaysFromCivil(year, month, day) * kDay + hour * kHour + minute * kMinute + second;
}

constexpr CGeographicPlace kWashington{38.8895, -77.0353};
constexpr CGeographicPlace kTromso{69.6492, 18.9553};
constexpr CGeographicPlace kLongyearbyen{78.2232, 15.6267};
constexpr CGeographicPlace kFairbanks{64.8378, -147.7164};
constexpr CGeographicPlace kWellington{-41.2865, 174.7762};
constexpr CGeographicPlace kQuito{-0.1807, -78.4678};

std::string Describe(const std::vector<CHorizonCrossing>& crossings) {
    std::string text;
    for (const CHorizonCrossing& crossing : crossings) {
        text += (crossing.m_event == EHorizonEvent::Rise ? " rise " : " set ") +
                std::to_string(crossing.m_seconds);
    }
    return text.empty() ? " none" : text;
}

TEST(MoonRisesAndSets, FollowTheEdgeCasesOfTheMoonsDailyPath) {
    // Each case: a stretch of time, whether the Moon is up at its start, the events in it,
    // and for the grazing passes the instants where libnova's ELP 2000-82B puts the Moon
    // on the same horizon (libnova_rise_set_oracle.h), which ours must meet to the minute.
    struct Case {
        const char* m_what;
        CGeographicPlace m_place;
        std::int64_t m_from, m_to;
        bool m_upAtStart;
        std::vector<EHorizonEvent> m_events;
        std::vector<std::int64_t> m_instants;
    };
    using enum EHorizonEvent;
    const std::vector<Case> cases = {
        // The Moon rises 50 minutes later each day, so about once a month a day has no rise:
        // 2024-01-02 23:26 and 2024-01-04 00:25 EST.
        {"Washington, 2024-01-03 EST: no rise",
         kWashington,
         Utc(2024, 1, 3, 5),
         Utc(2024, 1, 4, 5),
         true,
         {Set},
         {}},
        {"Washington, 2024-01-17 EST: no set",
         kWashington,
         Utc(2024, 1, 17, 5),
         Utc(2024, 1, 18, 5),
         false,
         {Rise},
         {}},
        // North of 62 degrees the Moon, near its greatest declinations of 2024-2025, stays
        // below or above the horizon for days.
        {"Tromso, 2024-01-08 CET: below all day",
         kTromso,
         Utc(2024, 1, 7, 23),
         Utc(2024, 1, 8, 23),
         false,
         {},
         {}},
        {"Tromso, 2024-01-22 CET: above all day",
         kTromso,
         Utc(2024, 1, 21, 23),
         Utc(2024, 1, 22, 23),
         true,
         {},
         {}},
        {"Longyearbyen, 2024-01-10: below all day",
         kLongyearbyen,
         Utc(2024, 1, 9, 23),
         Utc(2024, 1, 10, 23),
         false,
         {},
         {}},
        {"Longyearbyen, 2024-01-24: above all day",
         kLongyearbyen,
         Utc(2024, 1, 23, 23),
         Utc(2024, 1, 24, 23),
         true,
         {},
         {}},
        // There the Moon can also rise twice in a day.
        {"Tromso, 2024-06-03 CET: two rises",
         kTromso,
         Utc(2024, 6, 2, 23),
         Utc(2024, 6, 3, 23),
         false,
         {Rise, Set, Rise},
         {}},
        {"Longyearbyen, 2024-06-02 CET: two rises",
         kLongyearbyen,
         Utc(2024, 6, 1, 23),
         Utc(2024, 6, 2, 23),
         false,
         {Rise, Set, Rise},
         {}},
        // Grazing passes: the Moon dips under the horizon or lifts over it for minutes.
        {"Tromso, 2024-11-21: nine minutes below",
         kTromso,
         Utc(2024, 11, 21, 15),
         Utc(2024, 11, 21, 17),
         true,
         {Set, Rise},
         {Utc(2024, 11, 21, 15, 54, 25), Utc(2024, 11, 21, 16, 3, 51)}},
        // Between the whole hours 21:00 and 22:00 both samples lie above the horizon.
        {"Tromso, 2024-08-31: 27 minutes below, between two hourly samples",
         kTromso,
         Utc(2024, 8, 31, 20),
         Utc(2024, 8, 31, 23),
         true,
         {Set, Rise},
         {Utc(2024, 8, 31, 21, 10, 28), Utc(2024, 8, 31, 21, 37, 30)}},
        {"Fairbanks, 2024-12-05: 16 minutes above",
         kFairbanks,
         Utc(2024, 12, 5, 0),
         Utc(2024, 12, 5, 2),
         false,
         {Rise, Set},
         {Utc(2024, 12, 5, 0, 56, 3), Utc(2024, 12, 5, 1, 12, 28)}},
        {"Fairbanks, 2024-07-21: 19 minutes above",
         kFairbanks,
         Utc(2024, 7, 21, 9),
         Utc(2024, 7, 21, 11),
         false,
         {Rise, Set},
         {Utc(2024, 7, 21, 9, 57, 41), Utc(2024, 7, 21, 10, 16, 41)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        const std::vector<CHorizonCrossing> found = MoonRisesAndSets(c.m_place, c.m_from, c.m_to);
        std::vector<EHorizonEvent> events;
        for (const CHorizonCrossing& crossing : found) {
            events.push_back(crossing.m_event);
        }
        EXPECT_EQ(events, c.m_events) << Describe(found);
        EXPECT_EQ(MoonIsUp(c.m_place, c.m_from), c.m_upAtStart);
        for (std::size_t i = 0; i < c.m_instants.size() && i < found.size(); ++i) {
            EXPECT_NEAR(found[i].m_seconds, c.m_instants[i], kMinute) << i;
        }
        // Between the events the Moon is where they leave it.
        bool up = c.m_upAtStart;
        std::int64_t since = c.m_from;
        for (std::size_t i = 0; i <= found.size(); ++i) {
            const std::int64_t until = i < found.size() ? found[i].m_seconds : c.m_to;
            for (const std::int64_t at : {since + 1, (since + until) / 2, until - 2}) {
                if (at > since && at < until) {
                    EXPECT_EQ(MoonIsUp(c.m_place, at), up) << "at " << at;
                }
            }
            up = !up;
            since = until;
        }
    }
}

TEST(MoonRisesAndSets, AlternateRiseAndSetForAYearEverywhere) {
    // Over a year, at every latitude: a rise always follows a set and the reverse, the
    // first one fits whether the Moon is up at the start, and the instants increase. A lost
    // or invented crossing breaks the alternation from there on.
    for (const CGeographicPlace& place :
         {kQuito, kWashington, kWellington, kFairbanks, kTromso, kLongyearbyen,
          CGeographicPlace{-72.0, 2.5}, CGeographicPlace{88.0, -40.0}}) {
        SCOPED_TRACE(std::to_string(place.m_latitude));
        const std::int64_t from = Utc(2025, 1, 1), to = Utc(2026, 1, 1);
        const std::vector<CHorizonCrossing> found = MoonRisesAndSets(place, from, to);
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front().m_event,
                  MoonIsUp(place, from) ? EHorizonEvent::Set : EHorizonEvent::Rise);
        for (std::size_t i = 1; i < found.size(); ++i) {
            ASSERT_NE(found[i].m_event, found[i - 1].m_event) << found[i].m_seconds;
            ASSERT_LT(found[i - 1].m_seconds, found[i].m_seconds);
        }
        EXPECT_EQ(found.back().m_event,
                  MoonIsUp(place, to) ? EHorizonEvent::Rise : EHorizonEvent::Set);
        // Below the polar circles the Moon rises on all but about one day a month.
        if (std::fabs(place.m_latitude) < 60.0) {
            EXPECT_GT(found.size(), 2u * 340u);
            EXPECT_LT(found.size(), 2u * 356u);
        }
    }
}

TEST(MoonRisesAndSets, FindEveryChangeThatAMinuteByMinuteWatchSees) {
    // Where the Moon's path skims the horizon: every change of MoonIsUp from one minute to
    // the next is a crossing found, and every crossing found is such a change, but for a
    // pass shorter than the watch's minute.
    struct Case {
        CGeographicPlace m_place;
        std::int64_t m_from;
    };
    for (const Case& c :
         {Case{kTromso, Utc(2024, 8, 30)}, Case{kTromso, Utc(2024, 11, 20)},
          Case{kFairbanks, Utc(2024, 12, 4)}, Case{kLongyearbyen, Utc(2024, 6, 1)}}) {
        const std::int64_t to = c.m_from + 3 * kDay;
        const std::vector<CHorizonCrossing> found = MoonRisesAndSets(c.m_place, c.m_from, to);
        std::vector<CHorizonCrossing> watched;
        bool up = MoonIsUp(c.m_place, c.m_from);
        for (std::int64_t at = c.m_from + kMinute; at < to; at += kMinute) {
            const bool now = MoonIsUp(c.m_place, at);
            if (now != up) {
                watched.push_back({now ? EHorizonEvent::Rise : EHorizonEvent::Set, at});
            }
            up = now;
        }
        ASSERT_EQ(found.size(), watched.size()) << Describe(found) << " /" << Describe(watched);
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].m_event, watched[i].m_event);
            EXPECT_GE(found[i].m_seconds, watched[i].m_seconds - kMinute);
            EXPECT_LE(found[i].m_seconds, watched[i].m_seconds);
        }
    }
}

TEST(MoonRisesAndSets, RangeIncludesItsStartAndExcludesItsEnd) {
    const std::int64_t day = Utc(2024, 1, 3, 5);
    const std::vector<CHorizonCrossing> found = MoonRisesAndSets(kWashington, day, day + kDay);
    ASSERT_EQ(found.size(), 1u);
    const CHorizonCrossing set = found.front();
    EXPECT_EQ(MoonRisesAndSets(kWashington, set.m_seconds, set.m_seconds + 1),
              std::vector<CHorizonCrossing>{set});
    EXPECT_TRUE(MoonRisesAndSets(kWashington, set.m_seconds + 1, day + kDay).empty());
    EXPECT_TRUE(MoonRisesAndSets(kWashington, day, set.m_seconds).empty());
    EXPECT_TRUE(MoonRisesAndSets(kWashington, set.m_seconds, set.m_seconds).empty());
    EXPECT_TRUE(MoonRisesAndSets(kWashington, set.m_seconds + 1, set.m_seconds).empty());
}

TEST(MoonRisesAndSets, DayByDayGiveWhatTheWholeRangeGives) {
    // The callers ask a local day at a time, 23 or 25 hours on the days the clocks change,
    // or the whole fortnight at once. Cut anywhere, even on a crossing's own second or the
    // one after it, the pieces together give the whole range's crossings, each once.
    for (const CGeographicPlace& place : {kWashington, kTromso, kWellington}) {
        const std::int64_t from = Utc(2024, 3, 3, 5), to = from + 15 * kDay;
        const std::vector<CHorizonCrossing> whole = MoonRisesAndSets(place, from, to);
        std::vector<std::vector<std::int64_t>> cuttings = {{}, {}, {}};
        for (std::int64_t midnight = from + kDay; midnight < to; midnight += kDay) {
            // Local days of 24 hours, then of 23 and 25 hours around a change of clocks.
            cuttings[0].push_back(midnight);
            cuttings[1].push_back(midnight + (midnight >= from + 7 * kDay ? -kHour : 0));
        }
        for (const CHorizonCrossing& crossing : whole) {
            cuttings[2].push_back(crossing.m_seconds + (cuttings[2].size() % 2));
        }
        for (const std::vector<std::int64_t>& cuts : cuttings) {
            std::vector<CHorizonCrossing> joined;
            std::int64_t start = from;
            for (std::size_t i = 0; i <= cuts.size(); ++i) {
                const std::int64_t end = i < cuts.size() ? cuts[i] : to;
                const std::vector<CHorizonCrossing> piece = MoonRisesAndSets(place, start, end);
                joined.insert(joined.end(), piece.begin(), piece.end());
                start = end;
            }
            EXPECT_EQ(joined, whole) << place.m_latitude;
        }
    }
}

// Moonrise and moonset as almanac offices and observatories published them
// (testdata/published_moonrise.txt).
struct CPublishedItem {
    std::string m_place;
    std::string m_kind;          // rise, set, up or down
    std::int64_t m_seconds = 0;  // the instant, or the start of the local day
    std::string m_source;
};

struct CPublished {
    std::map<std::string, CGeographicPlace> m_places;
    std::vector<CPublishedItem> m_items;
};

CPublished ReadPublished() {
    std::ifstream file(VELMORA_ALMANAC_TESTDATA "/published_moonrise.txt");
    CPublished published;
    std::map<std::string, std::int64_t> offsetMinutes;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "place") {
            std::string id;
            CGeographicPlace place{};
            fields >> id >> place.m_latitude >> place.m_longitude >> offsetMinutes[id];
            published.m_places[id] = place;
            continue;
        }
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        char dash = 0, colon = 0;
        std::string next;
        fields >> year >> dash >> month >> dash >> day >> next;
        CPublishedItem item{first, next, 0, ""};
        if (next != "up" && next != "down") {
            std::istringstream(next) >> hour >> colon >> minute;
            fields >> item.m_kind;
        }
        fields >> item.m_source;
        item.m_seconds = Utc(year, month, day, hour, minute) - offsetMinutes[first] * kMinute;
        published.m_items.push_back(item);
    }
    return published;
}

TEST(MoonRisesAndSets, MatchPublishedAlmanacsToTheirMinute) {
    const CPublished published = ReadPublished();
    ASSERT_GE(published.m_items.size(), 9u);
    for (std::size_t i = 0; i < published.m_items.size(); ++i) {
        const CPublishedItem& item = published.m_items[i];
        const CGeographicPlace& place = published.m_places.at(item.m_place);
        const std::int64_t bound = (std::fabs(place.m_latitude) > 60.0 ? 5 : 2) * kMinute;
        SCOPED_TRACE(item.m_place + " " + item.m_kind + " at " + std::to_string(item.m_seconds) +
                     " (" + item.m_source + ")");
        const bool wholeDay = item.m_kind == "up" || item.m_kind == "down";
        if (wholeDay) {
            EXPECT_TRUE(MoonRisesAndSets(place, item.m_seconds, item.m_seconds + kDay).empty());
            EXPECT_EQ(MoonIsUp(place, item.m_seconds + kDay / 2), item.m_kind == "up");
        } else {
            // Ours to the nearest minute, as almanacs round.
            const std::vector<CHorizonCrossing> near = MoonRisesAndSets(
                place, item.m_seconds - bound - kMinute, item.m_seconds + bound + kMinute);
            ASSERT_EQ(near.size(), 1u) << Describe(near);
            EXPECT_EQ(near.front().m_event,
                      item.m_kind == "rise" ? EHorizonEvent::Rise : EHorizonEvent::Set);
            const std::int64_t minute = (near.front().m_seconds + kMinute / 2) / kMinute * kMinute;
            EXPECT_LE(std::llabs(minute - item.m_seconds), bound) << near.front().m_seconds;
        }
        // Nothing rises or sets between items published as a run.
        if (i + 1 < published.m_items.size() && published.m_items[i + 1].m_place == item.m_place) {
            const std::int64_t end = item.m_seconds + (wholeDay ? kDay : bound + kMinute);
            const std::int64_t nextStart = published.m_items[i + 1].m_seconds - bound - kMinute;
            if (nextStart > end && nextStart - end < 26 * kHour) {
                EXPECT_TRUE(MoonRisesAndSets(place, end, nextStart).empty());
            }
        }
    }
}

}  // namespace
}  // namespace velmora::almanac
