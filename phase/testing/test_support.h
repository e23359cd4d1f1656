#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "time_value.h"

namespace velmora::testing {

// Sets TZ for the lifetime of the object and restores the previous zone afterwards.
class CScopedTimeZone {
  public:
    explicit CScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            m_previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~CScopedTimeZone() {
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    CScopedTimeZone(const CScopedTimeZone&) = delete;
    CScopedTimeZone& operator=(const CScopedTimeZone&) = delete;

  private:
    std::optional<std::string> m_previous;
};

// Calendar fields for a full year and a month from 1, with daylight saving left to the
// C library.
inline std::tm Fields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CalendarFields({year, month, day}, hour, minute, second);
}

// A moment given in UTC calendar fields; the test fails loudly if it is outside the span.
inline CTimeValue Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm fields = Fields(year, month, day, hour, minute, second);
    return CTimeValue::FromSeconds(timegm(&fields)).value();
}

// A moment given in local calendar fields of the zone in effect.
inline CTimeValue Local(int year, int month, int day, int hour = 0, int minute = 0,
                        int second = 0) {
    return CTimeValue::FromLocal(Fields(year, month, day, hour, minute, second)).value();
}

// Windows-1251 bytes of a UTF-8 text made only of ASCII and the basic Cyrillic letters
// А..я, which the code page keeps in one run from 0xC0. Tests use it as an independent
// check of the bytes the program stores.
inline std::string ExpectedCp1251(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            continue;
        }
        const auto trail = static_cast<unsigned char>(utf8[++i]);
        const unsigned codePoint = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
        bytes += static_cast<char>(0xC0 + (codePoint - 0x410));
    }
    return bytes;
}

}  // namespace velmora::testing
