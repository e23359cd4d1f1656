#include "report/moon_report.h"

#include <cstdint>

#include "phase/forecast.h"
#include "report/text_encoding.h"

namespace velmora {
namespace {

bool SameDate(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

// The principal phases from two days before the first day's moment to two days after the
// last's: enough to cover the days' whole local dates, even a date the clocks repeat.
std::vector<CPrincipalPhase> PhasesAround(const std::vector<CForecastDay>& days) {
    if (days.empty()) {
        return {};
    }
    constexpr std::int64_t kMargin = 2 * kSecondsPerDay;
    return PrincipalPhases(CTimeValue::NearestTo(days.front().m_time.Seconds() - kMargin),
                           CTimeValue::NearestTo(days.back().m_time.Seconds() + kMargin));
}

void AddMoonEvents(CReportDay& day, const CGeographicPlace& place) {
    const CLocalDay local = LocalDayOf(day.m_time);
    day.m_moonEvents = almanac::MoonRisesAndSets(place, local.m_first, local.m_end);
    if (day.m_moonEvents.empty()) {
        day.m_moonUpAllDay = almanac::MoonIsUp(place, local.m_first);
    }
}

}  // namespace

CLocalDay LocalDayOf(const CTimeValue& moment) {
    const CCalendarDate date = DateOf(moment.Local());
    // The span's first local date may begin before the span, and its last end after it.
    const std::optional<CTimeValue> first = CTimeValue::OnLocalDate(date, 0, 0, 0);
    const std::optional<CTimeValue> next = FirstMomentOnOrAfter(AddDays(date, 1));
    return {first ? first->Seconds() : CTimeValue::kFirstSecond,
            next ? next->Seconds() : CTimeValue::kLastSecond + 1};
}

std::vector<CPrincipalPhase> PhasesOnLocalDate(const CTimeValue& day,
                                               const std::vector<CPrincipalPhase>& phases) {
    const std::tm date = day.Local();
    std::vector<CPrincipalPhase> onDate;
    for (const CPrincipalPhase& phase : phases) {
        if (SameDate(NearestMinute(phase.m_time).Local(), date)) {
            onDate.push_back(phase);
        }
    }
    return onDate;
}

CMoonReport ComposeReport(const CTimeValue& time, const CWhere& where) {
    const CMoonPhase phase(time);
    CMoonReport report{time,
                       phase,
                       Cp1251ToUtf8(phase.m_text),
                       MoonAgeDays(time),
                       {},
                       NextPrincipalPhases(time, kPrincipalPhases),
                       where};
    const std::vector<CForecastDay> forecast = ComputeForecast(time);
    const std::vector<CPrincipalPhase> phases = PhasesAround(forecast);
    report.m_days.reserve(forecast.size());
    for (const CForecastDay& day : forecast) {
        CReportDay& reportDay = report.m_days.emplace_back(
            CReportDay{day.m_time, day.m_value, PhasesOnLocalDate(day.m_time, phases), {}, {}});
        if (where.m_place) {
            AddMoonEvents(reportDay, where.m_place->m_point);
        }
    }
    return report;
}

}  // namespace velmora
