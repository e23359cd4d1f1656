#include "cli/calendar_writer.h"

#include <libical/ical.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/report_writer.h"
#include "report/report_texts.h"
#include "res/app_info.h"

namespace velmora::cli {
namespace {

struct CComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using CComponent = std::unique_ptr<icalcomponent, CComponentDeleter>;

// The product that made the calendar, as RFC 5545 asks: "-//owner//product//language".
std::string ProductId() {
    return std::string("-//velmora//velmora-cli ") + kApplicationVersion + "//RU";
}
constexpr std::string_view kCalendarEnd = "END:VCALENDAR\r\n";

// A UTC date-time of libical's from the program's own calendar fields, so that every
// moment of the span converts the same way as everywhere else.
icaltimetype UtcDateTime(const std::tm& utc) {
    icaltimetype value = icaltime_null_time();
    value.year = utc.tm_year + 1900;
    value.month = utc.tm_mon + 1;
    value.day = utc.tm_mday;
    value.hour = utc.tm_hour;
    value.minute = utc.tm_min;
    value.second = utc.tm_sec;
    value.is_date = 0;
    value.zone = icaltimezone_get_utc_timezone();
    return value;
}

icaltimetype UtcSecond(const CTimeValue& time) {
    return UtcDateTime(time.Universal());
}

// The instant at its nearest minute, as almanacs give it.
icaltimetype UtcMinute(const CTimeValue& instant) {
    std::tm utc = NearestMinute(instant).Universal();
    utc.tm_sec = 0;  // the span's last second stands for the minute it ends
    return UtcDateTime(utc);
}

CComponent PhaseEvent(const CPrincipalPhase& phase, const icaltimetype& stamp) {
    CComponent event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(PhaseUid(phase).c_str()));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
    const icaltimetype instant = UtcMinute(phase.m_time);
    icalcomponent_add_property(event.get(), icalproperty_new_dtstart(instant));
    // An end of its own, at the same minute: without one, some programs draw an hour.
    icalcomponent_add_property(event.get(), icalproperty_new_dtend(instant));
    const std::string summary(PhaseName(phase.m_kind));
    icalcomponent_add_property(event.get(), icalproperty_new_summary(summary.c_str()));
    // A moment to be told of, not time taken up in the user's day.
    icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

// "Наибольшая фаза 1,039 в 2026-02-17T12:12:00Z": the eclipse's greatest instant and
// magnitude, in UTC where the calendar has no place; with one, at the local date and minute
// the text report shows it, then what the place sees and, on a line of its own, the place.
std::string EclipseDescription(std::int64_t greatest, double magnitude, const CWhere& where,
                               const std::string& here) {
    const CTimeValue instant = CTimeValue::NearestTo(greatest);
    const std::string greatestText = "Наибольшая фаза " + MagnitudeDigits(magnitude) + " в ";
    if (!where.m_place) {
        return greatestText + IsoUtc(NearestMinute(instant));
    }
    return greatestText + LocalDateAndMinute(instant) + "; " + here + '\n' + PlaceLine(where);
}

// The eclipse over [from, to], at their nearest minutes.
CComponent EclipseEvent(const std::string& uid, const std::string& title, CEclipseSpan span,
                        const std::string& description, const icaltimetype& stamp) {
    CComponent event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(
        event.get(), icalproperty_new_dtstart(UtcMinute(CTimeValue::NearestTo(span.m_from))));
    icalcomponent_add_property(event.get(),
                               icalproperty_new_dtend(UtcMinute(CTimeValue::NearestTo(span.m_to))));
    icalcomponent_add_property(event.get(), icalproperty_new_summary(title.c_str()));
    icalcomponent_add_property(event.get(), icalproperty_new_description(description.c_str()));
    icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

CComponent LunarEclipseEvent(const CLunarEclipse& eclipse, const CWhere& where,
                             const icaltimetype& stamp) {
    // Kept with a place only where the place sees it.
    const std::string description = EclipseDescription(eclipse.m_greatest, ShownMagnitude(eclipse),
                                                       where, LunarEclipseHereText(true));
    return EclipseEvent(EclipseUid(eclipse), EclipseTitle(eclipse), ShadowPhase(eclipse),
                        description, stamp);
}

CComponent SolarEclipseEvent(const CCalendarSolarEclipse& solar, const CWhere& where,
                             const icaltimetype& stamp) {
    const CSolarEclipse& eclipse = solar.m_eclipse;
    const std::string description = EclipseDescription(eclipse.m_greatest, eclipse.m_magnitude,
                                                       where, SolarEclipseHereText(solar.m_seen));
    const CEclipseSpan span = solar.m_seen
                                  ? CEclipseSpan{solar.m_seen->m_begins, solar.m_seen->m_ends}
                                  : CEclipseSpan{eclipse.m_partialBegins, eclipse.m_partialEnds};
    return EclipseEvent(EclipseUid(eclipse), EclipseTitle(eclipse), span, description, stamp);
}

// A component as libical writes it; the _r form hands the text over to the caller.
std::string Serialized(icalcomponent* component) {
    const std::unique_ptr<char, decltype(&icalmemory_free_buffer)> text(
        icalcomponent_as_ical_string_r(component), &icalmemory_free_buffer);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace

std::string PhaseUid(const CPrincipalPhase& phase) {
    return "lunation" + std::to_string(phase.m_lunation) + '-' +
           std::string(PhaseId(phase.m_kind)) + "@velmora";
}

std::string EclipseUid(const CLunarEclipse& eclipse) {
    return "lunation" + std::to_string(eclipse.m_lunation) + "-lunar-eclipse@velmora";
}

std::string EclipseUid(const CSolarEclipse& eclipse) {
    return "lunation" + std::to_string(eclipse.m_lunation) + "-solar-eclipse@velmora";
}

CCalendarEvents CalendarEvents(const CTimeValue& from, const CTimeValue& to, const CWhere& where) {
    CCalendarEvents events{PrincipalPhases(from, to), LunarEclipses(from, to), {}, where};
    const std::vector<CSolarEclipse> solarEclipses = SolarEclipses(from, to);
    if (!where.m_place) {
        for (const CSolarEclipse& eclipse : solarEclipses) {
            events.m_solarEclipses.push_back({eclipse, std::nullopt});
        }
        return events;
    }
    const CGeographicPlace& place = where.m_place->m_point;
    std::erase_if(events.m_lunarEclipses, [&](const CLunarEclipse& eclipse) {
        return !LunarEclipseSeenFrom(eclipse, place);
    });
    for (const CSolarEclipse& eclipse : solarEclipses) {
        if (std::optional<CLocalSolarEclipse> seen = SolarEclipseSeenFrom(eclipse, place)) {
            events.m_solarEclipses.push_back({eclipse, std::move(seen)});
        }
    }
    return events;
}

void WriteCalendar(std::ostream& out, const CCalendarEvents& events, const CTimeValue& stamp) {
    // The calendar's own lines come from libical too: all of an empty calendar but its end,
    // then the events, then the end.
    const CComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(ProductId().c_str()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    const std::string frame = Serialized(calendar.get());
    const std::string_view head = std::string_view(frame).substr(0, frame.rfind(kCalendarEnd));
    out << head;
    const icaltimetype stampTime = UtcSecond(stamp);
    // The events in time order, an eclipse by its greatest instant: three sorted lists
    // merged as they are written.
    std::size_t phase = 0;
    std::size_t lunar = 0;
    std::size_t solar = 0;
    const auto timeOf = [](const auto& list, std::size_t at, const auto& when) {
        return at < list.size() ? when(list[at]) : std::numeric_limits<std::int64_t>::max();
    };
    const auto phaseTime = [](const CPrincipalPhase& p) { return p.m_time.Seconds(); };
    const auto lunarTime = [](const CLunarEclipse& eclipse) { return eclipse.m_greatest; };
    // A solar eclipse seen from the place at the greatest instant the place sees.
    const auto solarTime = [](const CCalendarSolarEclipse& solar) {
        return solar.m_seen ? solar.m_seen->m_greatest : solar.m_eclipse.m_greatest;
    };
    for (;;) {
        const std::int64_t nextPhase = timeOf(events.m_phases, phase, phaseTime);
        const std::int64_t nextLunar = timeOf(events.m_lunarEclipses, lunar, lunarTime);
        const std::int64_t nextSolar = timeOf(events.m_solarEclipses, solar, solarTime);
        const std::int64_t next = std::min({nextPhase, nextLunar, nextSolar});
        if (next == std::numeric_limits<std::int64_t>::max()) {
            break;
        }
        if (next == nextPhase) {
            out << Serialized(PhaseEvent(events.m_phases[phase++], stampTime).get());
        } else if (next == nextLunar) {
            out << Serialized(
                LunarEclipseEvent(events.m_lunarEclipses[lunar++], events.m_where, stampTime)
                    .get());
        } else {
            out << Serialized(
                SolarEclipseEvent(events.m_solarEclipses[solar++], events.m_where, stampTime)
                    .get());
        }
    }
    out << kCalendarEnd;
}

}  // namespace velmora::cli
