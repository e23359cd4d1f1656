#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

// How a zone's clocks are set: the offset from universal time, in seconds, and whether
// that is daylight saving time.
struct CClock {
    std::int32_t m_offset = 0;
    bool m_daylightSaving = false;
    friend auto operator<=>(const CClock&, const CClock&) = default;
};

// A zone of the system's time zone database: the moments, in seconds since 1970-01-01
// 00:00 UTC, at which the file lists a change of its clocks, the clocks from each of them
// on, and the rule that sets them after the last of those.
struct CZone {
    std::string m_name;  // as TZ takes it, "Europe/Berlin"
    std::vector<std::int64_t> m_transitions;
    std::vector<CClock> m_clocks;  // one for each transition
    CClock m_firstClock;           // before the first transition
    // The POSIX TZ string a file of version 2 or later ends with, such as
    // "CET-1CEST,M3.5.0,M10.5.0/3"; empty in a file without one.
    std::string m_rule;
};

// The zones under `root` (normally /usr/share/zoneinfo), read from the compiled zone
// files. Zones whose files are identical (aliases such as "Europe/Kiev" and
// "Europe/Kyiv") are listed once, and the "posix" and "right" copies are skipped.
struct CZoneDatabase {
    std::vector<CZone> m_zones;
    std::vector<std::string> m_unreadable;  // compiled zone files that could not be read
};
CZoneDatabase ReadZoneDatabase(const std::filesystem::path& root);

// The transitions of one compiled zone file, or nothing if it is not one.
std::optional<std::vector<std::int64_t>> ReadZoneFile(const std::filesystem::path& file);

}  // namespace velmora::testing
