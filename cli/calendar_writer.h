#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "principal_phases.h"
#include "time_value.h"

namespace velmora::cli {

// An iCalendar (RFC 5545) calendar with one event per principal phase: DTSTART in UTC at
// the instant to the minute, SUMMARY the phase's Russian name, a UID that names the phase
// the same way on every run (so that importing again updates events instead of doubling
// them) and DTSTAMP `stamp`. libical writes it, so folding, escaping and the CRLF line
// ends follow the standard.
[[nodiscard]] std::string CalendarOfPhases(const std::vector<CPrincipalPhase>& phases,
                                           const CTimeValue& stamp);

// "20020610T2247Z-new@velmora": the phase's kind and its instant to the minute in UTC.
[[nodiscard]] std::string PhaseUid(const CPrincipalPhase& phase);

}  // namespace velmora::cli
