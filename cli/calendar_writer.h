#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <optional>

#include "almanac/eclipses.h"
#include "almanac/principal_phases.h"
#include "place/place.h"
#include "time/time_value.h"

namespace velmora::cli {

// A solar eclipse of a calendar and, where the calendar has a place, what the place sees.
struct CCalendarSolarEclipse {
    CSolarEclipse m_eclipse;
    std::optional<CLocalSolarEclipse> m_seen;
};

// What a calendar holds, and the place its eclipses are told for, if any.
struct CCalendarEvents {
    std::vector<CPrincipalPhase> m_phases;
    std::vector<CLunarEclipse> m_lunarEclipses;
    std::vector<CCalendarSolarEclipse> m_solarEclipses;
    CWhere m_where;
};

// The principal phases and the eclipses whose instants (an eclipse's greatest) fall in
// [from, to). With a place only the eclipses it sees are kept: a lunar eclipse with the Moon
// above its horizon during the shadow phase, a solar one with its view of it; an eclipse
// the place cannot see has no time in its day to take up in a calendar.
[[nodiscard]] CCalendarEvents CalendarEvents(const CTimeValue& from, const CTimeValue& to,
                                             const CWhere& where);

// Writes an iCalendar (RFC 5545) calendar with one event per principal phase and eclipse:
// - a phase at its instant (DTSTART in UTC at its nearest minute, and DTEND the same, so
//   that a calendar program draws a moment, not the hour it gives an event without an end),
//   SUMMARY its Russian name;
// - an eclipse over the time it is seen as one, DTSTART and DTEND at their nearest minutes:
//   a lunar eclipse's umbral phase, or its penumbral phase if it has no umbral one, and a
//   solar eclipse's partial phase somewhere on the Earth, or with a place the part of it
//   that place sees; SUMMARY its Russian title and a DESCRIPTION with its greatest instant
//   and magnitude, in UTC without a place, else in local time with what the place sees and
//   the place's line, as the text report tells them.
// Every event has a UID that names it the same way on every run (so that importing again
// updates events instead of doubling them) and DTSTAMP `stamp`. libical writes each part,
// so folding, escaping and the CRLF line ends follow the standard; the events are built,
// written and freed one at a time, so a calendar of four centuries takes no more memory
// than one of a month.
void WriteCalendar(std::ostream& out, const CCalendarEvents& events, const CTimeValue& stamp);

// "lunation312-full@velmora": the phase's lunation and kind, which a more precise instant
// leaves as they are.
[[nodiscard]] std::string PhaseUid(const CPrincipalPhase& phase);
// "lunation312-lunar-eclipse@velmora", "lunation312-solar-eclipse@velmora".
[[nodiscard]] std::string EclipseUid(const CLunarEclipse& eclipse);
[[nodiscard]] std::string EclipseUid(const CSolarEclipse& eclipse);

}  // namespace velmora::cli
