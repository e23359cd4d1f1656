#pragma once

#include <cstddef>
#include <ostream>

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

}  // namespace velmora::cli
