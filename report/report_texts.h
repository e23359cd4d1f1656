#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/moon_report.h"

namespace velmora {

// The texts of a report that both programs show, in UTF-8, in Russian.

// The principal phase's name: "Новолуние", "Первая четверть", "Полнолуние",
// "Последняя четверть".
[[nodiscard]] std::string_view PhaseName(EPrincipalPhase kind);

// A number with a decimal comma and `decimals` places: "19,1".
[[nodiscard]] std::string WithDecimalComma(double value, int decimals);

// "55,7558° с. ш., 37,6178° в. д. (Europe/Moscow)": the place to four decimals and where it
// came from (--at, VELMORA_PLACE or the zone's name); empty without a place.
[[nodiscard]] std::string PlaceText(const CWhere& where);

// "HH:MM" in local time at the nearest minute.
[[nodiscard]] std::string LocalMinuteText(std::int64_t seconds);

// "восход 09:12  заход 17:45" with `separator` between the events, in time order, or
// "весь день над горизонтом" / "весь день под горизонтом"; empty without a place.
[[nodiscard]] std::string MoonEventsText(const CReportDay& day, std::string_view separator);

}  // namespace velmora
