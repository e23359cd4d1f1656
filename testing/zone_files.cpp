#include "testing/zone_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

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

std::optional<std::vector<std::int64_t>> ReadTransitions(const std::string& bytes) {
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
    if (bytes.size() < at + header.m_timeCount * timeSize) {
        return std::nullopt;
    }
    std::vector<std::int64_t> transitions;
    for (std::uint32_t i = 0; i < header.m_timeCount; ++i) {
        const std::uint64_t raw = BigEndian(bytes, at + i * timeSize, static_cast<int>(timeSize));
        transitions.push_back(timeSize == 8 ? static_cast<std::int64_t>(raw)
                                            : static_cast<std::int32_t>(raw));
    }
    return transitions;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<std::vector<std::int64_t>> ReadZoneFile(const std::filesystem::path& file) {
    return ReadTransitions(ReadBytes(file));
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
        if (auto transitions = ReadTransitions(bytes)) {
            database.m_zones.push_back({name, std::move(*transitions)});
        } else {
            database.m_unreadable.push_back(name);
        }
    }
    return database;
}

}  // namespace velmora::testing
