#pragma once

#include <ostream>

#include "report/moon_report.h"

namespace velmora::cli {

// The month as a calendar for a terminal: its Russian name and year ("Декабрь 2026"), the
// weekday heads from Monday, then one line per week, each date under its weekday with a
// mark and the lit percentage at local noon as the dialog's bar shows it (" 7 ◐  50%").
// The mark is the principal phase that falls on the date (● new moon, ◐ first quarter,
// ○ full moon, ◑ last quarter), else "+" where the Moon waxes and "-" where it wanes, by
// the sentence's rule: whether the model's percentage a day later is above the day's
// stored value. A date the zone skipped is left blank. After an empty line, the month's
// principal phases one a line, as the report writes its phases. No line passes
// kTerminalColumns.
void WriteTextMonth(std::ostream& out, const CMonthReport& month);

// One JSON object: the month ("YYYY-MM"), the place as the report gives it, each date the
// zone has with its lit percentage at local noon, the principal phase on it (its kind and
// local minute) or null, and its rises and sets as the forecast days have them; then the
// month's principal phases as the report gives its phases.
void WriteJsonMonth(std::ostream& out, const CMonthReport& month);

}  // namespace velmora::cli
