#pragma once

#include <ostream>
#include <vector>

#include "place/gazetteer.h"

namespace velmora::cli {

// The places --find-place found, the most populous first, one a line: the name, region and
// country as --at takes them back (QualifiedName), then the coordinates as --at takes
// them, to four decimals, and the zone: "Новосибирск, Новосибирская область, Россия:
// 55.0415,82.9346 (Asia/Novosibirsk)". A line that would pass kTerminalColumns is broken
// after the name, the rest on the next line two spaces in (WriteNamedLines).
void WriteTextPlaces(std::ostream& out, const std::vector<CGazetteerPlace>& places);

// The same as a JSON array of objects with the members name, region (null where the place
// has none), country, latitude, longitude (degrees, north and east positive) and zone.
void WriteJsonPlaces(std::ostream& out, const std::vector<CGazetteerPlace>& places);

}  // namespace velmora::cli
