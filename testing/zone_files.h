#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

// A zone of the system's time zone database and the moments, in seconds since
// 1970-01-01 00:00 UTC, at which its clocks change.
struct CZone {
    std::string m_name;  // as TZ takes it, "Europe/Berlin"
    std::vector<std::int64_t> m_transitions;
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
