#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The built-in gazetteer's table, as the build's generator writes it
// (place/gazetteer_generator.cpp) and place/gazetteer.cpp reads it. It is constant data
// that the linker places among the program's read-only pages: nothing is built or read at
// start-up, and its pages are loaded only when a name is looked up.
//
// Places are numbered from the most populous down, so that a lower number wins wherever
// several places share a name. Names are numbered too: first each place's English name
// (name n is place n's), then the Russian names in the order of their places, then the
// other names people know places by (the tz database's and CLDR's names of zone cities,
// "St." for "Saint").
namespace velmora::gazetteer_table {

// Where a place is, its zone and its region, in eight bytes.
struct CPackedPlace {
    // Ten-thousandths of a degree north of the South Pole and east of 180° W.
    std::uint64_t m_latitude : 21;
    std::uint64_t m_longitude : 22;
    std::uint64_t m_zone : 9;     // into m_zones
    std::uint64_t m_region : 12;  // into m_regions
};
static_assert(sizeof(CPackedPlace) == 8);

inline constexpr double kUnitsPerDegree = 10000.0;
inline constexpr int kLatitudeOffset = 90 * 10000;
inline constexpr int kLongitudeOffset = 180 * 10000;

// A region (GeoNames' first-order administrative division: a state, an oblast), or a
// country's places that have none. Names and codes are offsets into m_text; 0 is "".
struct CRegion {
    std::uint32_t m_english;
    std::uint32_t m_russian;
    std::uint32_t m_code;     // GeoNames' code within the country: "OR" for Oregon, "53"
    std::uint32_t m_country;  // into m_countries
};

// A country: its ISO 3166 code, its names, and the other names it goes by (CLDR's short
// and variant names in both languages, "US", "США"), separated by '\n'.
struct CCountry {
    std::uint32_t m_code;
    std::uint32_t m_english;
    std::uint32_t m_russian;
    std::uint32_t m_otherNames;
};

// Every m_namesPerBlock-th name starts a block whose text offset m_nameBlocks gives; the
// names of a block follow one another in m_text, each ended by '\0'.
inline constexpr std::uint32_t kNamesPerBlock = 16;

struct CTable {
    std::string_view m_text;  // every string, each ended by '\0'
    std::span<const std::uint32_t> m_nameBlocks;
    std::uint32_t m_nameCount;
    // The first Russian name and the first other name; names before the first Russian one
    // are the places' English names.
    std::uint32_t m_firstRussianName;
    std::uint32_t m_firstOtherName;
    // The place of each name from m_firstRussianName on.
    std::span<const std::uint16_t> m_namePlaces;
    // Every name, in the order of its fold (FoldName), places from the most populous.
    std::span<const std::uint16_t> m_namesByFold;
    std::span<const CPackedPlace> m_places;
    std::span<const CRegion> m_regions;
    std::span<const CCountry> m_countries;
    std::span<const std::uint32_t> m_zones;  // tz database names, offsets into m_text
};

// The table the build wrote.
extern const CTable kTable;

}  // namespace velmora::gazetteer_table
