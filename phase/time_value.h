#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace velmora {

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

// A moment as a signed 64-bit count of seconds since 1970-01-01 00:00 UTC, inside the
// span from kFirstSecond (1800-01-01T00:00:00Z) to kLastSecond (2199-12-31T23:59:59Z).
// Every way of building one checks the span and yields nothing outside it, never a
// wrapped or truncated value.
//
// Local time is the platform's, for the zone in effect (local_clock.h). On Linux that is
// the C library's (TZ): localtime_r one way and mktime the other, with the history of the
// system's time zone database, local mean time before a zone's first clock change and
// the rule its file carries for the years after its last listed change. On Windows it is
// the zone chosen in Windows, with the rules Windows keeps for it. On both, where the
// clocks skip or repeat a local time:
// - a local time that the clocks skip is moved on by the size of the jump (read with the
//   offset from before it), except where OnLocalDate must keep a date's moment on its
//   date;
// - a local time that happens twice is read as either pass on Linux, as mktime chooses
//   (glibc's choice depends on its earlier calls; usually the first), and as the first
//   on Windows;
// - a local date that the zone skipped entirely has no moment (OnLocalDate), and the
//   command line refuses a time of day that the clocks skip on its date.
class CTimeValue {
  public:
    static constexpr std::int64_t kFirstSecond = -5'364'662'400;  // 1800-01-01T00:00:00Z
    static constexpr std::int64_t kLastSecond = 7'258'118'399;    // 2199-12-31T23:59:59Z

    CTimeValue() = default;

    [[nodiscard]] static std::optional<CTimeValue> FromSeconds(std::int64_t seconds);
    // The moment, or the span's nearer end for one outside it.
    [[nodiscard]] static CTimeValue NearestTo(std::int64_t seconds);

    // The current moment, or nothing once the clock has left the span.
    [[nodiscard]] static std::optional<CTimeValue> Now();

    // Builds a moment from local calendar fields as mktime does, carrying an out-of-range
    // day or month into the next month or year. Only tm_year, tm_mon, tm_mday, tm_hour,
    // tm_min, tm_sec and tm_isdst are read.
    [[nodiscard]] static std::optional<CTimeValue> FromLocal(const std::tm& fields);

    // The moment at a local time of day on a local date. The platform decides whether
    // daylight saving is in effect. Where the time of day does not exist on the date (the
    // clocks skip it), the moment the platform moves it to is kept if it still falls on the
    // date, and otherwise the date's moment nearest to it, so the moment always lies on
    // its date. Nothing for a date the zone skipped entirely or outside the span.
    [[nodiscard]] static std::optional<CTimeValue> OnLocalDate(const CCalendarDate& date, int hour,
                                                               int minute, int second);

    [[nodiscard]] std::int64_t Seconds() const { return m_seconds; }
    [[nodiscard]] std::tm Universal() const;
    // Local time of the zone in effect. On Linux, call tzset() after changing TZ.
    [[nodiscard]] std::tm Local() const;

    friend auto operator<=>(const CTimeValue&, const CTimeValue&) = default;

  private:
    explicit CTimeValue(std::int64_t seconds) : m_seconds(seconds) {}

    std::int64_t m_seconds = 0;
};

// The first and the last local date, in the zone in effect, on which every time of day
// lies inside the span, so that any time of day on any date between them can be told.
struct CWholeDays {
    CCalendarDate m_first;
    CCalendarDate m_last;
};
[[nodiscard]] CWholeDays WholeLocalDaysOfSpan();

// "YYYY-MM-DD" of a broken-down time.
[[nodiscard]] std::string IsoDate(const std::tm& fields);
// "YYYY-MM-DDTHH:MM:SSZ" of a moment.
[[nodiscard]] std::string IsoUtc(const CTimeValue& time);
// The span's two ends as messages and the usage text state it: "<first> to <last>".
[[nodiscard]] std::string SpanText();

}  // namespace velmora
