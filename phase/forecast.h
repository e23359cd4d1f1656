#pragma once

#include <vector>

#include "time/time_value.h"

namespace velmora {

inline constexpr int kForecastDays = 15;

// One day of the forecast: the moment at the report's local time of day and the phase
// report's stored value for it.
struct CForecastDay {
    CTimeValue m_time;
    double m_value = 0.0;
};

// The chosen local day and the days after it, kForecastDays in all, each at the same
// local time of day.
// Day 0 is `start` itself. A local date that the zone skipped entirely has no moment and
// is passed over, so the days are always consecutive dates of the zone's calendar. Days
// whose moment lies past the end of the time span are left out, so the list is shorter
// near the span's end.
[[nodiscard]] std::vector<CForecastDay> ComputeForecast(const CTimeValue& start);

}  // namespace velmora
