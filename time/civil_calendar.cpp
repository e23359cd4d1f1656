#include "time/civil_calendar.h"

namespace velmora {
namespace {

constexpr int kMonthsPerYear = 12;

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    switch (month) {
        case 2:
            return IsLeapYear(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

CCalendarDate DateOf(const std::tm& fields) {
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
}

std::tm CalendarFields(const CCalendarDate& date, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = date.m_year - 1900;
    fields.tm_mon = date.m_month - 1;
    fields.tm_mday = date.m_day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return fields;
}

CCalendarDate AddDays(const CCalendarDate& date, int days) {
    std::tm fields = CalendarFields({date.m_year, date.m_month, date.m_day + days}, 12, 0, 0);
    UniversalSeconds(fields);  // carries the day into the right month and year
    return DateOf(fields);
}

std::int64_t SecondsOfFields(const std::tm& fields) {
    const std::int64_t months = std::int64_t{fields.tm_year} * kMonthsPerYear + fields.tm_mon;
    const std::int64_t year = 1900 + FloorDivide(months, kMonthsPerYear);
    const int month =
        static_cast<int>(months - FloorDivide(months, kMonthsPerYear) * kMonthsPerYear) + 1;
    const std::int64_t days = DaysFromCivil(year, month, 1) + fields.tm_mday - 1;
    return days * kSecondsPerDay + SecondOfDay(fields.tm_hour, fields.tm_min, fields.tm_sec);
}

std::tm FieldsOfSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDivide(seconds, kSecondsPerDay);
    const auto secondOfDay = static_cast<int>(seconds - days * kSecondsPerDay);
    const CCalendarDate date = CivilFromDays(days);
    std::tm fields{};
    fields.tm_year = date.m_year - 1900;
    fields.tm_mon = date.m_month - 1;
    fields.tm_mday = date.m_day;
    fields.tm_hour = secondOfDay / kSecondsPerHour;
    fields.tm_min = secondOfDay / kSecondsPerMinute % kSecondsPerMinute;
    fields.tm_sec = secondOfDay % kSecondsPerMinute;
    fields.tm_wday =
        static_cast<int>(days + 4 - FloorDivide(days + 4, 7) * 7);  // 1970-01-01: Thursday
    fields.tm_yday = static_cast<int>(days - DaysFromCivil(date.m_year, 1, 1));
    return fields;
}

std::int64_t UniversalSeconds(std::tm& fields) {
    const std::int64_t seconds = SecondsOfFields(fields);
    fields = FieldsOfSeconds(seconds);
    return seconds;
}

}  // namespace velmora
