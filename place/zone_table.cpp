#include "place/zone_table.h"

#include "place/place.h"

namespace velmora {
namespace {

// The text up to the next tab or the end, which `text` is moved past.
std::string_view TakeField(std::string_view& text) {
    const std::size_t tab = text.find('\t');
    const std::string_view field = text.substr(0, tab);
    text = tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
    return field;
}

}  // namespace

std::vector<CZoneTableRow> ZoneTableRows(std::string_view table) {
    std::vector<CZoneTableRow> rows;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string_view countries = TakeField(line);
        const std::optional<CGeographicPlace> location = ParsePlace(TakeField(line));
        const std::string_view zone = TakeField(line);
        if (location && !zone.empty()) {
            rows.push_back({std::string(countries), *location, std::string(zone)});
        }
    }
    return rows;
}

}  // namespace velmora
