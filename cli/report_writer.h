#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "report/moon_report.h"

namespace velmora::cli {

// The width of a terminal, which no line of the text report passes.
inline constexpr std::size_t kTerminalColumns = 80;

// The sentence in UTF-8, the Moon's age, then one line per forecast day: the local date,
// the percentage as the dialog's bar shows it, and a bar of block characters; then one
// line for each of the next four principal phases: the local date and time at the nearest
// minute and the phase's name.
void WriteTextReport(std::ostream& out, const CMoonReport& report);

// One JSON object with the moment, its stored value, the percentage, the sentence, the
// Moon's age in days, the forecast and the next four principal phases. Numbers are written
// in the shortest form that reads back exactly.
void WriteJsonReport(std::ostream& out, const CMoonReport& report);

// The pieces the month's writers share with the report's, so that both say the same thing
// the same way.

// The columns a line of UTF-8 takes in a terminal: one per character, as every character
// velmora writes (Latin, Cyrillic, digits, block elements, the degree sign, the phases'
// circles) takes one.
[[nodiscard]] std::size_t TerminalColumns(std::string_view utf8);
// "YYYY-MM-DD HH:MM": the local date and minute an instant is shown at (LocalMinuteOf).
[[nodiscard]] std::string LocalDateAndMinute(const CTimeValue& time);
// A principal phase's line: "YYYY-MM-DD HH:MM Полнолуние".
[[nodiscard]] std::string PhaseLine(const CPrincipalPhase& phase);
// The JSON of the place (null without one), of a day's rises and sets, of whether the Moon
// stays up or down all day, and of a principal phase with its instant and local date.
[[nodiscard]] nlohmann::ordered_json PlaceData(const CWhere& where);
[[nodiscard]] nlohmann::ordered_json MoonEventsData(const CReportDay& day);
[[nodiscard]] nlohmann::ordered_json AboveHorizonData(const CReportDay& day);
[[nodiscard]] nlohmann::ordered_json PhaseData(const CPrincipalPhase& phase);

}  // namespace velmora::cli
