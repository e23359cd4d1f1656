#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/geographic_place.h"

namespace velmora {

// A row of the tz database's tables of zones (zone.tab, zone1970.tab): the countries the
// zone covers ("RU"; zone1970.tab lists several, the principal location's first), the
// principal location and the zone ("Europe/Moscow").
struct CZoneTableRow {
    std::string m_countries;
    almanac::CGeographicPlace m_location{};
    std::string m_zone;
};

// The rows of such a table's text, in its order; comments, and rows without a readable
// location, left out.
[[nodiscard]] std::vector<CZoneTableRow> ZoneTableRows(std::string_view table);

}  // namespace velmora
