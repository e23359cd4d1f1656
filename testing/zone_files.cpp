#include "testing/zone_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace velmora::testing {
namespace {

// The compiled zone format: a 44-byte header ("TZif", a version byte, 15 reserved bytes
// and six big-endian counts), a data block with 32-bit times and, from version 2 on, a
// second header and data block with 64-bit times.
constexpr std::size_t kHeaderSize = 44;
constexpr std::string_view kMagic = "TZif";

struct CHeader {
    char m_version;
    std::uint32_t m_isUtCount, m_isStdCount, m_leapCount, m_timeCount, m_typeCount, m_charCount;
};

std::uint64_t BigEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::optional<CHeader> ReadHeader(const std::string& bytes, std::size_t at) {
    if (bytes.size() < at + kHeaderSize || bytes.compare(at, kMagic.size(), kMagic) != 0) {
        return std::nullopt;
    }
    const auto count = [&](int index) {
        return static_cast<std::uint32_t>(
            BigEndian(bytes, at + 20 + 4 * static_cast<std::size_t>(index), 4));
    };
    return CHeader{bytes[at + 4], count(0), count(1), count(2), count(3), count(4), count(5)};
}

std::size_t DataSize(const CHeader& header, std::size_t timeSize) {
    return header.m_timeCount * timeSize + header.m_timeCount + header.m_typeCount * 6 +
           header.m_charCount + header.m_leapCount * (timeSize + 4) + header.m_isStdCount +
           header.m_isUtCount;
}

// A compiled zone: after the header come the transition times, the index of each one's
// local time type, the types (a 32-bit offset, a daylight saving flag and an abbreviation's
// index, six bytes each) and more; from version 2 on, the 64-bit data block is followed
// by the rule between two newlines. Times before the first transition keep type 0.
std::optional<CZone> ReadZoneData(const std::string& bytes) {
    const std::optional<CHeader> first = ReadHeader(bytes, 0);
    if (!first) {
        return std::nullopt;
    }
    std::size_t at = kHeaderSize;
    CHeader header = *first;
    std::size_t timeSize = 4;
    if (first->m_version >= '2') {
        at += DataSize(*first, 4);
        const std::optional<CHeader> second = ReadHeader(bytes, at);
        if (!second) {
            return std::nullopt;
        }
        header = *second;
        at += kHeaderSize;
        timeSize = 8;
    }
    const std::size_t end = at + DataSize(header, timeSize);
    if (bytes.size() < end || header.m_typeCount == 0) {
        return std::nullopt;
    }
    const std::size_t typeIndices = at + header.m_timeCount * timeSize;
    const std::size_t types = typeIndices + header.m_timeCount;
    const auto clock = [&](std::size_t type) {
        const std::size_t entry = types + 6 * type;
        return CClock{static_cast<std::int32_t>(BigEndian(bytes, entry, 4)), bytes[entry + 4] != 0};
    };
    CZone zone;
    zone.m_firstClock = clock(0);
    for (std::uint32_t i = 0; i < header.m_timeCount; ++i) {
        const std::uint64_t raw = BigEndian(bytes, at + i * timeSize, static_cast<int>(timeSize));
        zone.m_transitions.push_back(timeSize == 8 ? static_cast<std::int64_t>(raw)
                                                   : static_cast<std::int32_t>(raw));
        const auto type = static_cast<unsigned char>(bytes[typeIndices + i]);
        if (type >= header.m_typeCount) {
            return std::nullopt;
        }
        zone.m_clocks.push_back(clock(type));
    }
    if (timeSize == 8 && end < bytes.size() && bytes[end] == '\n') {
        const std::size_t ruleEnd = bytes.find('\n', end + 1);
        if (ruleEnd == std::string::npos) {
            return std::nullopt;
        }
        zone.m_rule = bytes.substr(end + 1, ruleEnd - end - 1);
    }
    return zone;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<std::vector<std::int64_t>> ReadZoneFile(const std::filesystem::path& file) {
    std::optional<CZone> zone = ReadZoneData(ReadBytes(file));
    return zone ? std::optional(std::move(zone->m_transitions)) : std::nullopt;
}

CZoneDatabase ReadZoneDatabase(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (it->is_directory()) {
            if (relative == "posix" || relative == "right") {
                it.disable_recursion_pending();
            }
        } else if (it->is_regular_file() && relative != "localtime" && relative != "posixrules") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());

    CZoneDatabase database;
    std::set<std::string> seen;
    for (const auto& file : files) {
        const std::string bytes = ReadBytes(file);
        if (!bytes.starts_with(kMagic) || !seen.insert(bytes).second) {
            continue;  // not a compiled zone (zone.tab, leapseconds, ...) or an alias
        }
        const std::string name = file.lexically_relative(root).generic_string();
        if (std::optional<CZone> zone = ReadZoneData(bytes)) {
            zone->m_name = name;
            database.m_zones.push_back(std::move(*zone));
        } else {
            database.m_unreadable.push_back(name);
        }
    }
    return database;
}

}  // namespace velmora::testing
