#include "forecast.h"

#include <array>
#include <optional>

#include "moon_phase.h"

namespace velmora {
namespace {

bool FallsOn(const CTimeValue& time, const CCalendarDate& date) {
    return DateOf(time.Local()) == date;
}

// The moment on `date` at the time of day of `timeOfDay`. The C library decides whether
// daylight saving is in effect; where that time of day does not exist on the date (a
// clock change at midnight), the other settings of the flag are tried so that the moment
// still falls on the date. Nothing is returned past the span or for a skipped date.
std::optional<CTimeValue> MomentOn(const CCalendarDate& date, const std::tm& timeOfDay) {
    std::tm fields = CalendarFields(date, timeOfDay.tm_hour, timeOfDay.tm_min, timeOfDay.tm_sec);
    for (const int daylightSaving : std::array{-1, 0, 1}) {
        fields.tm_isdst = daylightSaving;
        const std::optional<CTimeValue> moment = CTimeValue::FromLocal(fields);
        if (!moment) {
            return std::nullopt;
        }
        if (FallsOn(*moment, date)) {
            return moment;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<CForecastDay> ComputeForecast(const CTimeValue& start) {
    std::vector<CForecastDay> days;
    days.reserve(kForecastDays);
    days.push_back({start, CMoonPhase(start).m_value});

    // A zone skips at most one date in a fortnight (Samoa crossing the date line), so a
    // couple of spare offsets always reach fifteen days inside the span.
    constexpr int kSpareOffsets = 2;
    const std::tm local = start.Local();
    for (int offset = 1; days.size() < kForecastDays && offset < kForecastDays + kSpareOffsets;
         ++offset) {
        const std::optional<CTimeValue> moment = MomentOn(AddDays(DateOf(local), offset), local);
        // A date the zone skipped has no moment, and neither has a day past the span's end.
        if (moment) {
            days.push_back({*moment, CMoonPhase(*moment).m_value});
        }
    }
    return days;
}

}  // namespace velmora
