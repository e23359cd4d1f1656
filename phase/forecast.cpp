#include "phase/forecast.h"

#include <optional>

#include "phase/moon_phase.h"

namespace velmora {

std::vector<CForecastDay> ComputeForecast(const CTimeValue& start) {
    std::vector<CForecastDay> days;
    days.reserve(kForecastDays);
    days.push_back({start, CMoonPhase(start).m_value});

    // Each day is the date after the last one's, passing over a date the zone skipped; the
    // days end early at the span's end.
    const std::tm local = start.Local();
    CCalendarDate date = DateOf(local);
    while (days.size() < kForecastDays) {
        const std::optional<CTimeValue> moment =
            FirstMomentOnOrAfter(AddDays(date, 1), local.tm_hour, local.tm_min, local.tm_sec);
        if (!moment) {
            break;
        }
        days.push_back({*moment, CMoonPhase(*moment).m_value});
        date = DateOf(moment->Local());
    }
    return days;
}

}  // namespace velmora
