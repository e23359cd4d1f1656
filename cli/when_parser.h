#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "time/time_value.h"

namespace velmora::cli {

// What the command line accepts for WHEN, for messages and the usage text.
inline constexpr std::string_view kAcceptedWhen =
    "YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], the time optionally ending in Z or \u00B1HH:MM";

// The moment an argument names, or why it names none.
struct CWhen {
    std::optional<CTimeValue> m_time;
    std::string m_error;  // one line, set when m_time is empty
};

// Reads an ISO 8601 moment. Without Z or an offset it is local time of the zone in
// effect; a date alone means 00:00 local (or the day's first moment where the clocks skip
// midnight). A local time of day that the clocks skip is refused. `name` is what the
// usage calls the argument (WHEN, FROM, TO), for the message.
[[nodiscard]] CWhen ParseWhen(std::string_view text, std::string_view name = "WHEN");

}  // namespace velmora::cli
