#include "calendar_writer.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "text_encoding.h"

namespace velmora::cli {
namespace {

struct CComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using CComponent = std::unique_ptr<icalcomponent, CComponentDeleter>;

// The product that made the calendar, as RFC 5545 asks: "-//owner//product//language".
constexpr const char* kProductId = "-//velmora//velmora-cli " VELMORA_VERSION "//RU";

// A UTC date-time of libical's from the program's own calendar fields, so that every
// moment of the span converts the same way as everywhere else.
icaltimetype UtcTime(const CTimeValue& time, bool wholeMinute) {
    const std::tm utc = time.Universal();
    icaltimetype value = icaltime_null_time();
    value.year = utc.tm_year + 1900;
    value.month = utc.tm_mon + 1;
    value.day = utc.tm_mday;
    value.hour = utc.tm_hour;
    value.minute = utc.tm_min;
    value.second = wholeMinute ? 0 : utc.tm_sec;
    value.is_date = 0;
    value.zone = icaltimezone_get_utc_timezone();
    return value;
}

icalcomponent* PhaseEvent(const CPrincipalPhase& phase, const CTimeValue& stamp) {
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(PhaseUid(phase).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(UtcTime(stamp, false)));
    icalcomponent_add_property(event, icalproperty_new_dtstart(UtcTime(phase.m_time, true)));
    icalcomponent_add_property(
        event, icalproperty_new_summary(Cp1251ToUtf8(PhaseName(phase.m_kind)).c_str()));
    // A moment to be told of, not time taken up in the user's day.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

}  // namespace

std::string PhaseUid(const CPrincipalPhase& phase) {
    const std::tm utc = phase.m_time.Universal();
    char uid[80];
    std::snprintf(uid, sizeof uid, "%04d%02d%02dT%02d%02dZ-%.*s@velmora", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  static_cast<int>(PhaseId(phase.m_kind).size()), PhaseId(phase.m_kind).data());
    return uid;
}

std::string CalendarOfPhases(const std::vector<CPrincipalPhase>& phases, const CTimeValue& stamp) {
    const CComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    for (const CPrincipalPhase& phase : phases) {
        icalcomponent_add_component(calendar.get(), PhaseEvent(phase, stamp));
    }
    // The _r form hands the text over to the caller.
    const std::unique_ptr<char, decltype(&icalmemory_free_buffer)> text(
        icalcomponent_as_ical_string_r(calendar.get()), &icalmemory_free_buffer);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace velmora::cli
