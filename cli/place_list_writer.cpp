#include "cli/place_list_writer.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/report_writer.h"

namespace velmora::cli {
namespace {

// "55.0415,82.9346": a place as --at takes it, to four decimals (some 10 m).
std::string CoordinatesText(const CGeographicPlace& point) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f,%.4f", point.m_latitude, point.m_longitude);
    return text;
}

}  // namespace

void WriteTextPlaces(std::ostream& out, const std::vector<CGazetteerPlace>& places) {
    for (const CGazetteerPlace& place : places) {
        WriteNamedLines(out, QualifiedName(place),
                        CoordinatesText(place.m_point) + " (" + place.m_zone + ")");
    }
}

void WriteJsonPlaces(std::ostream& out, const std::vector<CGazetteerPlace>& places) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CGazetteerPlace& place : places) {
        list.push_back(nlohmann::ordered_json{{"name", place.m_name},
                                              {"region", RegionData(place)},
                                              {"country", place.m_country},
                                              {"latitude", place.m_point.m_latitude},
                                              {"longitude", place.m_point.m_longitude},
                                              {"zone", place.m_zone}});
    }
    out << list.dump(2) << '\n';
}

}  // namespace velmora::cli
