// Windows: the clock and local time through the Win32 time-zone API. The C runtime cannot serve the
// span: _mktime64 refuses every year before 1970 and reads a TZ such as Europe/Berlin as UTC with
// United States rules.
//
// Local time follows the zone chosen in Windows (GetDynamicTimeZoneInformation) with the
// rules Windows keeps for it year by year (GetTimeZoneInformationForYear); the API covers
// the years 1601 to 30827. Windows keeps no local mean time: before a zone's first rule
// it applies that rule.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <map>

#include "time/local_clock.h"
#include "time/time_value.h"

namespace velmora {
namespace {

// The SYSTEMTIME API's years.
constexpr std::int64_t kFirstWindowsYear = 1601;
constexpr std::int64_t kLastWindowsYear = 30827;

// The offset from UTC of local time at a moment, and whether it is daylight saving time.
struct COffset {
    std::int64_t m_seconds = 0;
    bool m_daylightSaving = false;
    friend bool operator==(const COffset&, const COffset&) = default;
};

// The rules of the zone chosen in Windows for a year: the year's own where Windows keeps
// rules year by year, else the zone's fixed ones; none at all where daylight saving is
// switched off in Windows' settings.
// (`zone` is a copy: the API asks for a pointer to non-const.)
TIME_ZONE_INFORMATION ReadRules(DYNAMIC_TIME_ZONE_INFORMATION zone, WORD year) {
    TIME_ZONE_INFORMATION rules{};
    if (!GetTimeZoneInformationForYear(year, &zone, &rules)) {
        // A zone without a key in the registry (a custom one) has only its fixed rules,
        // which begin the dynamic structure.
        static_assert(offsetof(DYNAMIC_TIME_ZONE_INFORMATION, DaylightBias) ==
                      offsetof(TIME_ZONE_INFORMATION, DaylightBias));
        std::memcpy(&rules, &zone, sizeof rules);
    }
    if (zone.DynamicDaylightTimeDisabled) {
        rules.DaylightDate = SYSTEMTIME{};
    }
    return rules;
}

// Reading a year's rules takes Windows tens of microseconds (the registry), and every
// conversion needs them several times; so each thread keeps the rules it has read for as
// long as the zone chosen in Windows stays the same.
std::optional<TIME_ZONE_INFORMATION> RulesFor(WORD year) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        return std::nullopt;
    }
    struct CRulesCache {
        DYNAMIC_TIME_ZONE_INFORMATION m_zone{};
        std::map<WORD, TIME_ZONE_INFORMATION> m_rules;
    };
    thread_local CRulesCache cache;
    if (std::memcmp(&cache.m_zone, &zone, sizeof zone) != 0) {
        cache.m_zone = zone;
        cache.m_rules.clear();
    }
    auto found = cache.m_rules.find(year);
    if (found == cache.m_rules.end()) {
        found = cache.m_rules.emplace(year, ReadRules(zone, year)).first;
    }
    return found->second;
}

std::int64_t SecondsOf(const SYSTEMTIME& time) {
    return DaysFromCivil(time.wYear, time.wMonth, time.wDay) * kSecondsPerDay +
           SecondOfDay(time.wHour, time.wMinute, time.wSecond);
}

// Local time at a UTC moment by the rules of one year, or nothing.
std::optional<SYSTEMTIME> LocalTimeByRulesOf(WORD year, const SYSTEMTIME& universal) {
    const std::optional<TIME_ZONE_INFORMATION> rules = RulesFor(year);
    SYSTEMTIME local{};
    if (!rules || !SystemTimeToTzSpecificLocalTime(&*rules, &universal, &local)) {
        return std::nullopt;
    }
    return local;
}

std::optional<COffset> OffsetAt(std::int64_t seconds) {
    const std::tm utc = FieldsOfSeconds(seconds);
    const std::int64_t year = std::int64_t{utc.tm_year} + 1900;
    if (year < kFirstWindowsYear || year > kLastWindowsYear) {
        return std::nullopt;
    }
    SYSTEMTIME universal{};
    universal.wYear = static_cast<WORD>(year);
    universal.wMonth = static_cast<WORD>(utc.tm_mon + 1);
    universal.wDay = static_cast<WORD>(utc.tm_mday);
    universal.wHour = static_cast<WORD>(utc.tm_hour);
    universal.wMinute = static_cast<WORD>(utc.tm_min);
    universal.wSecond = static_cast<WORD>(utc.tm_sec);
    std::optional<SYSTEMTIME> local = LocalTimeByRulesOf(universal.wYear, universal);
    // Around New Year the local date can lie in the other year, whose rules then hold
    // (they differ where a zone changed its standard offset at New Year).
    if (local && local->wYear != universal.wYear) {
        const std::optional<SYSTEMTIME> byLocalYear = LocalTimeByRulesOf(local->wYear, universal);
        if (byLocalYear && byLocalYear->wYear == local->wYear) {
            local = byLocalYear;
        }
    }
    if (!local) {
        return std::nullopt;
    }
    const std::optional<TIME_ZONE_INFORMATION> rules = RulesFor(local->wYear);
    const std::int64_t offset = SecondsOf(*local) - seconds;
    // Biases are minutes west of UTC; a year without daylight saving has no DaylightDate.
    const bool daylightSaving = rules && rules->DaylightDate.wMonth != 0 &&
                                rules->DaylightBias != rules->StandardBias &&
                                offset == -60 * std::int64_t{rules->Bias + rules->DaylightBias};
    return COffset{offset, daylightSaving};
}

}  // namespace

namespace platform {

std::optional<std::int64_t> CurrentSeconds() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // 100-nanosecond ticks since 1601-01-01 00:00 UTC.
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    const std::int64_t ticks =
        static_cast<std::int64_t>((std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
    return ticks / kTicksPerSecond - kSecondsFrom1601To1970;
}

std::tm LocalFields(std::int64_t seconds) {
    // Inside the API's years a conversion does not fail; were it to, UTC is shown rather
    // than nothing.
    const COffset offset = OffsetAt(seconds).value_or(COffset{});
    std::tm fields = FieldsOfSeconds(seconds + offset.m_seconds);
    fields.tm_isdst = offset.m_daylightSaving ? 1 : 0;
    return fields;
}

std::optional<std::int64_t> LocalSeconds(const std::tm& fields) {
    const std::int64_t wallClock = SecondsOfFields(fields);
    // Every offset in use lies within a day of UTC, so the offsets that can hold at this
    // wall-clock time are among those in effect a day before, at and a day after it.
    std::array<COffset, 3> nearby{};
    for (std::size_t i = 0; i < nearby.size(); ++i) {
        const auto offset =
            OffsetAt(wallClock + (static_cast<std::int64_t>(i) - 1) * kSecondsPerDay);
        if (!offset) {
            return std::nullopt;
        }
        nearby[i] = *offset;
    }
    // An offset reads the wall clock right if it is the one in effect at the moment it gives.
    std::optional<std::int64_t> earliest;
    std::optional<std::int64_t> earliestWithFlag;
    for (const COffset& offset : nearby) {
        const std::int64_t moment = wallClock - offset.m_seconds;
        if (OffsetAt(moment) != offset) {
            continue;
        }
        earliest = std::min(earliest.value_or(moment), moment);
        if (fields.tm_isdst >= 0 && offset.m_daylightSaving == (fields.tm_isdst > 0)) {
            earliestWithFlag = std::min(earliestWithFlag.value_or(moment), moment);
        }
    }
    if (earliestWithFlag) {
        return earliestWithFlag;
    }
    if (fields.tm_isdst >= 0) {
        // The time is asked for with a flag the zone does not have there: read it with
        // the nearby offset that has the flag, as mktime does, if there is one.
        for (const COffset& offset : nearby) {
            if (offset.m_daylightSaving == (fields.tm_isdst > 0)) {
                return wallClock - offset.m_seconds;
            }
        }
    }
    if (earliest) {
        return earliest;  // a time that happens twice: the first
    }
    // A time the clocks skip: read with the offset from before the jump, which moves it on
    // by the size of the jump.
    return wallClock - nearby.front().m_seconds;
}

}  // namespace platform
}  // namespace velmora
