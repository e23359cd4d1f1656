#include "forecast.h"

#include <optional>

#include "moon_phase.h"

namespace velmora {

std::vector<CForecastDay> ComputeForecast(const CTimeValue& start) {
    std::vector<CForecastDay> days;
    days.reserve(kForecastDays);
    days.push_back({start, CMoonPhase(start).m_value});

    // A zone skips at most one date in a fortnight (Samoa crossing the date line), so a
    // couple of spare offsets always reach kForecastDays days inside the span.
    constexpr int kSpareOffsets = 2;
    const std::tm local = start.Local();
    for (int offset = 1; days.size() < kForecastDays && offset < kForecastDays + kSpareOffsets;
         ++offset) {
        const std::optional<CTimeValue> moment = CTimeValue::OnLocalDate(
            AddDays(DateOf(local), offset), local.tm_hour, local.tm_min, local.tm_sec);
        // A date the zone skipped has no moment, and neither has a day past the span's end.
        if (moment) {
            days.push_back({*moment, CMoonPhase(*moment).m_value});
        }
    }
    return days;
}

}  // namespace velmora
