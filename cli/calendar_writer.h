#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "almanac/principal_phases.h"
#include "time/time_value.h"

namespace velmora::cli {

// Writes an iCalendar (RFC 5545) calendar with one event per principal phase: DTSTART in
// UTC at the instant's nearest minute, SUMMARY the phase's Russian name, a UID that names
// the phase the same way on every run (so that importing again updates events instead of
// doubling them) and DTSTAMP `stamp`. libical writes each part, so folding, escaping and
// the CRLF line ends follow the standard; the events are built, written and freed one at
// a time, so a calendar of four centuries takes no more memory than one of a month.
void WriteCalendarOfPhases(std::ostream& out, const std::vector<CPrincipalPhase>& phases,
                           const CTimeValue& stamp);

// "lunation312-full@velmora": the phase's lunation and kind, which a more precise instant
// leaves as they are.
[[nodiscard]] std::string PhaseUid(const CPrincipalPhase& phase);

}  // namespace velmora::cli
