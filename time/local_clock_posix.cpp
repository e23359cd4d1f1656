// The C library's clock and local time: localtime_r and mktime with the system's time zone
// database.
#include "time/local_clock.h"
#include "time/time_value.h"

namespace velmora {

static_assert(sizeof(std::time_t) >= sizeof(std::int64_t),
              "the span needs the C library's 64-bit time_t");

namespace platform {

std::optional<std::int64_t> CurrentSeconds() {
    // timespec_get reports a failure apart from the time, which std::time's -1 cannot:
    // that is a moment of the span.
    std::timespec now{};
    if (std::timespec_get(&now, TIME_UTC) != TIME_UTC) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(now.tv_sec);
}

std::tm LocalFields(std::int64_t seconds) {
    const std::time_t t = seconds;
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

std::optional<std::int64_t> LocalSeconds(const std::tm& fields) {
    std::tm copy = fields;  // mktime normalises its argument in place
    // -1 is both mktime's failure and 1969-12-31T23:59:59Z; only a success fills in the
    // day of the week.
    constexpr int kUnset = -1;
    copy.tm_wday = kUnset;
    const std::time_t seconds = std::mktime(&copy);
    if (seconds == static_cast<std::time_t>(-1) && copy.tm_wday == kUnset) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds);
}

}  // namespace platform
}  // namespace velmora
