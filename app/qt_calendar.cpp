#include "app/qt_calendar.h"

namespace velmora {

QDate ToQDate(const CCalendarDate& date) {
    return {date.m_year, date.m_month, date.m_day};
}

QDateTime WallClock(QDate date, QTime time) {
    return {date, time, Qt::UTC};
}

QDateTime WallClockOf(const CTimeValue& time) {
    const std::tm local = time.Local();
    return WallClock(ToQDate(DateOf(local)), QTime(local.tm_hour, local.tm_min, local.tm_sec));
}

std::optional<CTimeValue> MomentOf(const QDateTime& wallClock) {
    const QDate date = wallClock.date();
    const QTime time = wallClock.time();
    return CTimeValue::FromLocal(CalendarFields({date.year(), date.month(), date.day()},
                                                time.hour(), time.minute(), time.second()));
}

}  // namespace velmora
