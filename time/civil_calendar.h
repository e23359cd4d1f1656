#pragma once

#include <compare>
#include <cstdint>
#include <ctime>

// The proleptic Gregorian calendar, for the whole span and on every platform alike: days
// and seconds since 1970-01-01 to and from calendar fields, by arithmetic alone. After
// H. Hinnant's days_from_civil and civil_from_days ("chrono-Compatible Low-Level Date
// Algorithms"). Local time, which needs the platform's zone, is local_clock.h's.
namespace velmora {

inline constexpr std::int64_t kSecondsPerDay = 86'400;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerMinute = 60;

// Seconds since midnight of a time of day (or of an offset from UTC, in hours and minutes).
[[nodiscard]] constexpr std::int64_t SecondOfDay(std::int64_t hour, std::int64_t minute,
                                                 std::int64_t second) {
    return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}
static_assert(SecondOfDay(24, 0, 0) == kSecondsPerDay);

// a / b rounded towards minus infinity.
[[nodiscard]] constexpr std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Gregorian calendar helpers; `year` is the full year (2004), `month` runs 1 to 12.
[[nodiscard]] bool IsLeapYear(int year);
[[nodiscard]] int DaysInMonth(int year, int month);

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (negative before it),
// counted in 400-year eras of 146,097 days from a year that starts in March, so that the
// leap day ends the counted year.
[[nodiscard]] constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const int monthFromMarch = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}
static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11'017);
static_assert(DaysFromCivil(1800, 1, 1) == -62'091);

// A day of the calendar: full year, month 1 to 12, day of the month.
struct CCalendarDate {
    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    friend auto operator<=>(const CCalendarDate&, const CCalendarDate&) = default;
};

[[nodiscard]] CCalendarDate DateOf(const std::tm& fields);
// Broken-down fields for a date and time of day, with daylight saving left to the C
// library (tm_isdst = -1), ready for CTimeValue::FromLocal.
[[nodiscard]] std::tm CalendarFields(const CCalendarDate& date, int hour, int minute, int second);
// The date `days` days later (or earlier, for a negative count).
[[nodiscard]] CCalendarDate AddDays(const CCalendarDate& date, int days);
// Seconds since 1970-01-01 00:00 UTC of calendar fields read as UTC, as timegm reads them:
// out-of-range fields carry into the next unit, and `fields` is normalised in place.
std::int64_t UniversalSeconds(std::tm& fields);
// Seconds of calendar fields read as UTC, carrying out-of-range fields, without touching
// them.
[[nodiscard]] std::int64_t SecondsOfFields(const std::tm& fields);
// Calendar fields of a count of seconds since 1970-01-01 00:00 UTC (tm_isdst 0), with the
// day of the week and of the year.
[[nodiscard]] std::tm FieldsOfSeconds(std::int64_t seconds);

// A date of the proleptic Gregorian calendar from days since 1970-01-01: the inverse of
// DaysFromCivil.
[[nodiscard]] constexpr CCalendarDate CivilFromDays(std::int64_t days) {
    days += 719'468;
    const std::int64_t era = FloorDivide(days, 146'097);
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}
static_assert(CivilFromDays(0) == CCalendarDate{1970, 1, 1});
static_assert(CivilFromDays(11'016) == CCalendarDate{2000, 2, 29});
static_assert(CivilFromDays(-62'091) == CCalendarDate{1800, 1, 1});

}  // namespace velmora
