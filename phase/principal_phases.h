#pragma once

#include <string_view>
#include <vector>

#include "time_value.h"

namespace velmora {

// The principal phases, in the order they follow one another in a lunation. The model's
// elongation reaches 0, 90, 180 and 270 degrees at them.
enum class EPrincipalPhase { NewMoon, FirstQuarter, FullMoon, LastQuarter };
inline constexpr int kPrincipalPhases = 4;

struct CPrincipalPhase {
    EPrincipalPhase m_kind;
    CTimeValue m_time;  // the first whole second at which the elongation has reached it
    friend bool operator==(const CPrincipalPhase&, const CPrincipalPhase&) = default;
};

// Every principal phase with from <= instant < to, in time order.
[[nodiscard]] std::vector<CPrincipalPhase> PrincipalPhases(const CTimeValue& from,
                                                           const CTimeValue& to);

// The next `count` principal phases after `time` (strictly later), fewer near the end of
// the span.
[[nodiscard]] std::vector<CPrincipalPhase> NextPrincipalPhases(const CTimeValue& time, int count);

// The phase's identifier for data: "new", "first_quarter", "full", "last_quarter".
[[nodiscard]] std::string_view PhaseId(EPrincipalPhase kind);

// The phase's name in Windows-1251, as the texts of the reports are kept: "Новолуние",
// "Первая четверть", "Полнолуние", "Последняя четверть".
[[nodiscard]] std::string_view PhaseName(EPrincipalPhase kind);

}  // namespace velmora
