// The zone in effect and its location on Linux: TZ, else /etc/localtime's link into the
// tz database, and the database's own tables of locations and its links, read when asked.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "place/place.h"

namespace velmora {
namespace {

constexpr std::string_view kZoneInfo = "zoneinfo/";
// The tz database's tables of locations: zone1970.tab first, then the older zone.tab,
// which still places zones that zone1970.tab has merged into others (Europe/Oslo).
constexpr std::array<const char*, 2> kLocationTables = {"/usr/share/zoneinfo/zone1970.tab",
                                                        "/usr/share/zoneinfo/zone.tab"};
// The database's links, from an older or merged name to the zone it stands for, which the
// tables list in its stead.
constexpr const char* kLinks = "/usr/share/zoneinfo/tzdata.zi";

// "Europe/Moscow" from a path into the database ("/usr/share/zoneinfo/Europe/Moscow").
std::string NameAfterZoneInfo(std::string_view path) {
    const std::size_t at = path.rfind(kZoneInfo);
    return at == std::string_view::npos ? std::string()
                                        : std::string(path.substr(at + kZoneInfo.size()));
}

std::optional<CGeographicPlace> ListedLocation(std::string_view zone) {
    for (const char* path : kLocationTables) {
        std::ifstream table(path);
        if (const std::optional<CGeographicPlace> location = ZoneLocation(zone, table)) {
            return location;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ZoneInEffect() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string_view name(tz);
        if (name.front() == ':') {
            name.remove_prefix(1);
        }
        // A path names a file of the database; anything else is a name in it or a POSIX
        // rule, which no table lists.
        return name.front() == '/' ? NameAfterZoneInfo(name) : std::string(name);
    }
    std::array<char, 4096> link{};
    const ssize_t length = readlink("/etc/localtime", link.data(), link.size() - 1);
    if (length <= 0) {
        return {};
    }
    return NameAfterZoneInfo(std::string_view(link.data(), static_cast<std::size_t>(length)));
}

std::optional<CGeographicPlace> LocationOfZone(std::string_view zone) {
    if (zone.empty()) {
        return std::nullopt;
    }
    if (const std::optional<CGeographicPlace> location = ListedLocation(zone)) {
        return location;
    }
    std::ifstream links(kLinks);
    const std::optional<std::string> target = LinkedZone(zone, links);
    return target ? ListedLocation(*target) : std::nullopt;
}

}  // namespace velmora
