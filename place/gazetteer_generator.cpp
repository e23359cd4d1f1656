// Writes the built-in gazetteer's table (place/gazetteer_table.h) as C++ source, on the
// build machine, from:
//   - GeoNames' cities of 15,000 people or more, as Debian's libgeonames0 carries them (its
//     library's compiled-in resource: name, region, country, zone, population, place; the
//     data CC-BY-4.0, geonames.org), and their Russian names, regions' and countries'
//     names from the package's geonames.mo catalogue, keyed by GeoNames id, "CC.region" and
//     "CC";
//   - the tz database's zone cities (zone.tab, zone1970.tab), with CLDR's English and
//     Russian names of them (common/main/{en,root,ru}.xml, exemplarCity), CLDR's names of
//     the countries (territory) and its estimates of their populations
//     (common/supplemental/supplementalData.xml), for the places GeoNames lacks
//     (Singapore) and the names people know zone cities by ("Jamaica" for Kingston).
// The library is GPL-3: only this program links it, and it is never installed.
//
// Usage: velmora_gazetteer_generator RUSSIAN_MO ZONE_TAB ZONE1970_TAB CLDR_COMMON OUTPUT_CPP
#include <geonames/geonames.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "place/gazetteer_table.h"
#include "place/name_fold.h"
#include "place/place.h"
#include "place/zone_table.h"

namespace velmora {
namespace {

namespace table = gazetteer_table;

// How far a zone city may lie from a GeoNames city of its name and still be that city, in
// degrees of latitude and of longitude; and how close the most populous city of its
// country must be for a zone named after an island or a country ("America/Jamaica") to be
// that city (Kingston).
constexpr double kSameNamedCityReach = 0.5;
constexpr double kUnnamedCityReach = 0.1;

struct CSourcePlace {
    std::string m_english;
    std::string m_russian;
    std::vector<std::string> m_otherNames;
    CGeographicPlace m_point{};
    std::string m_zone;
    std::string m_country;           // ISO 3166 code
    std::string m_region;            // GeoNames' code of the region in its country; "" for none
    std::uint32_t m_population = 0;  // 0 where unknown: the zone cities GeoNames lacks
};

struct CSourceRegion {
    std::string m_english;
    std::string m_russian;
};

struct CSourceCountry {
    std::string m_english;
    std::string m_russian;
    std::vector<std::string> m_otherNames;
};

struct CSource {
    std::vector<CSourcePlace> m_places;
    std::map<std::pair<std::string, std::string>, CSourceRegion> m_regions;
    std::map<std::string, CSourceCountry> m_countries;
};

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool SameFold(std::string_view a, std::string_view b) {
    return FoldName(a) == FoldName(b);
}

// A gettext catalogue (.mo): its messages by their ids.
std::map<std::string, std::string> ReadCatalogue(const std::string& path) {
    const std::string bytes = FileText(path);
    const auto word = [&](std::size_t at) {
        if (at + 4 > bytes.size()) {
            throw std::runtime_error(path + " is cut short");
        }
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    if (word(0) != 0x950412deU) {
        throw std::runtime_error(path + " is no little-endian gettext catalogue");
    }
    const std::uint32_t count = word(8);
    const std::uint32_t originals = word(12);
    const std::uint32_t translations = word(16);
    const auto string = [&](std::uint32_t table, std::uint32_t index) {
        const std::uint32_t length = word(table + 8 * index);
        const std::uint32_t offset = word(table + 8 * index + 4);
        if (std::size_t(offset) + length > bytes.size()) {
            throw std::runtime_error(path + " is cut short");
        }
        return bytes.substr(offset, length);
    };
    std::map<std::string, std::string> messages;
    for (std::uint32_t i = 0; i < count; ++i) {
        messages.emplace(string(originals, i), string(translations, i));
    }
    return messages;
}

std::string Message(const std::map<std::string, std::string>& catalogue, const std::string& id) {
    const auto found = catalogue.find(id);
    return found == catalogue.end() ? std::string() : found->second;
}

// GeoNames' cities, with their Russian names where the catalogue has them.
CSource ReadGeoNames(const std::map<std::string, std::string>& russian) {
    CSource source;
    const int count = geonames_get_n_cities();
    for (int i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!g_variant_is_of_type(city, G_VARIANT_TYPE("(sssssssudd)"))) {
            throw std::runtime_error("libgeonames keeps its cities in a form not known here");
        }
        const char *id, *name, *region, *regionName, *country, *countryName, *zone;
        guint32 population = 0;
        double latitude = 0, longitude = 0;
        g_variant_get(city, "(&s&s&s&s&s&s&sudd)", &id, &name, &region, &regionName, &country,
                      &countryName, &zone, &population, &latitude, &longitude);
        CSourcePlace place{
            name,      Message(russian, id), {}, {latitude, longitude}, zone, country, region,
            population};
        // "Burgdorf, Hanover": people write the name before the comma.
        if (const std::size_t comma = place.m_english.find(','); comma != std::string::npos) {
            place.m_otherNames.push_back(place.m_english.substr(0, comma));
        }
        source.m_places.push_back(std::move(place));
        source.m_regions[{country, region}] = {
            regionName, Message(russian, std::string(country) + "." + region)};
        source.m_countries[country] = {countryName, Message(russian, country), {}};
        geonames_city_free(city);
    }
    return source;
}

// The text of an XML element's content, its five predefined entities resolved.
std::string XmlText(std::string_view text) {
    static const std::vector<std::pair<std::string_view, std::string_view>> kEntities = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        const auto entity = std::find_if(kEntities.begin(), kEntities.end(), [&](const auto& e) {
            return text.substr(at, e.first.size()) == e.first;
        });
        if (entity == kEntities.end()) {
            plain += text[at++];
        } else {
            plain += entity->second;
            at += entity->first.size();
        }
    }
    return plain;
}

// The value of `attribute` in an XML line, or nothing.
std::optional<std::string> Attribute(std::string_view line, std::string_view attribute) {
    const std::string key = std::string(" ").append(attribute).append("=\"");
    const std::size_t start = line.find(key);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t from = start + key.size();
    return std::string(line.substr(from, line.find('"', from) - from));
}

// The content of the element `tag` that `line` holds whole, or nothing.
std::optional<std::string> Element(std::string_view line, std::string_view tag) {
    const std::string open = std::string("<").append(tag);
    const std::string close = std::string("</").append(tag).append(">");
    const std::size_t start = line.find(open);
    const std::size_t end = line.find(close);
    if (start == std::string_view::npos || end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t content = line.find('>', start) + 1;
    return XmlText(line.substr(content, end - content));
}

struct CLocale {
    std::map<std::string, std::string> m_exemplarCities;            // by zone
    std::map<std::string, std::vector<std::string>> m_territories;  // by code, first the name
};

// A CLDR locale's names of zone cities and of countries.
CLocale ReadLocale(const std::string& path) {
    CLocale locale;
    std::istringstream text(FileText(path));
    std::string zone;
    for (std::string line; std::getline(text, line);) {
        if (line.find("<zone ") != std::string::npos) {
            zone = Attribute(line, "type").value_or("");
        } else if (line.find("</zone>") != std::string::npos) {
            zone.clear();
        } else if (const auto city = Element(line, "exemplarCity"); city && !zone.empty()) {
            locale.m_exemplarCities[zone] = *city;
        } else if (const auto name = Element(line, "territory")) {
            const std::string code = Attribute(line, "type").value_or("");
            auto& names = locale.m_territories[code];
            // The plain name first, its short and variant forms after it.
            names.insert(Attribute(line, "alt") ? names.end() : names.begin(), *name);
        }
    }
    return locale;
}

// CLDR's estimates of the territories' populations (supplementalData.xml, territoryInfo).
std::map<std::string, std::uint32_t> ReadTerritoryPopulations(const std::string& path) {
    std::map<std::string, std::uint32_t> populations;
    std::istringstream text(FileText(path));
    for (std::string line; std::getline(text, line);) {
        const auto population = Attribute(line, "population");
        if (line.find("<territory ") != std::string::npos && population) {
            populations[Attribute(line, "type").value_or("")] =
                static_cast<std::uint32_t>(std::stoul(*population));
        }
    }
    return populations;
}

struct CZoneCity {
    std::string m_zone;
    std::string m_country;
    CGeographicPlace m_point{};
};

// The zones of the tz database's tables, each with its principal location's country and
// place: zone.tab's, which names one country, then zone1970.tab's for any it lacks.
std::vector<CZoneCity> ReadZoneCities(const std::string& zoneTab, const std::string& zone1970) {
    std::vector<CZoneCity> cities;
    std::set<std::string> seen;
    for (const std::string& path : {zoneTab, zone1970}) {
        for (const CZoneTableRow& row : ZoneTableRows(FileText(path))) {
            if (seen.insert(row.m_zone).second) {
                cities.push_back({row.m_zone, row.m_countries.substr(0, 2), row.m_location});
            }
        }
    }
    if (cities.empty()) {
        throw std::runtime_error("no zones in " + zoneTab);
    }
    return cities;
}

// "Sao Paulo" from "America/Sao_Paulo": the tz database's English name of its zone city,
// which CLDR takes where it has no name of its own.
std::string ZoneCityName(std::string_view zone) {
    std::string name(zone.substr(zone.rfind('/') + 1));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// "Beulah" and "North Dakota" from CLDR's "Beulah, North Dakota".
std::pair<std::string, std::string> NameAndQualifier(const std::string& name) {
    const std::size_t comma = name.find(", ");
    if (comma == std::string::npos) {
        return {name, {}};
    }
    return {name.substr(0, comma), name.substr(comma + 2)};
}

bool Within(const CGeographicPlace& a, const CGeographicPlace& b, double reach) {
    return std::fabs(a.m_latitude - b.m_latitude) <= reach &&
           std::fabs(a.m_longitude - b.m_longitude) <= reach;
}

double Distance(const CGeographicPlace& a, const CGeographicPlace& b) {
    return std::hypot(a.m_latitude - b.m_latitude, a.m_longitude - b.m_longitude);
}

bool HasName(const CSourcePlace& place, const std::u32string& folded) {
    if (FoldName(place.m_english) == folded || FoldName(place.m_russian) == folded) {
        return true;
    }
    return std::any_of(place.m_otherNames.begin(), place.m_otherNames.end(),
                       [&](const std::string& name) { return FoldName(name) == folded; });
}

// GeoNames' cities by the folds of their names.
using CNameIndex = std::map<std::u32string, std::vector<std::size_t>>;

CNameIndex IndexNames(const std::vector<CSourcePlace>& places) {
    CNameIndex index;
    for (std::size_t p = 0; p < places.size(); ++p) {
        index[FoldName(places[p].m_english)].push_back(p);
        index[FoldName(places[p].m_russian)].push_back(p);
        for (const std::string& other : places[p].m_otherNames) {
            index[FoldName(other)].push_back(p);
        }
    }
    return index;
}

// The GeoNames city a zone city is: the nearest of its names near it, else the most
// populous of its country close to it; or nothing.
CSourcePlace* MatchingCity(std::vector<CSourcePlace>& places, const CNameIndex& index,
                           const CZoneCity& city, const std::vector<std::string>& names) {
    CSourcePlace* match = nullptr;
    for (const std::string& name : names) {
        const auto found = name.empty() ? index.end() : index.find(FoldName(name));
        if (found == index.end()) {
            continue;
        }
        for (const std::size_t p : found->second) {
            CSourcePlace& place = places[p];
            if (Within(place.m_point, city.m_point, kSameNamedCityReach) &&
                (!match ||
                 Distance(place.m_point, city.m_point) < Distance(match->m_point, city.m_point))) {
                match = &place;
            }
        }
    }
    if (match) {
        return match;
    }
    for (CSourcePlace& place : places) {
        if (place.m_country == city.m_country && place.m_population > 0 &&
            Within(place.m_point, city.m_point, kUnnamedCityReach) &&
            (!match || place.m_population > match->m_population)) {
            match = &place;
        }
    }
    return match;
}

// The region of `country` whose English name holds `qualifier` ("North Dakota"), or "".
std::string RegionNamed(const CSource& source, const std::string& country,
                        const std::string& qualifier) {
    const std::u32string wanted = FoldName(qualifier);
    for (const auto& [key, region] : source.m_regions) {
        if (key.first == country && HoldsWords(FoldName(region.m_english), wanted)) {
            return key.second;
        }
    }
    return {};
}

void AddOtherName(CSourcePlace& place, const std::string& name) {
    if (!name.empty() && !HasName(place, FoldName(name))) {
        place.m_otherNames.push_back(name);
    }
}

// Gives each zone city its names: to the GeoNames city it is, or as a place of its own.
// A place of its own has no population from GeoNames, which ranks it below every city of
// its name, except where GeoNames lists no city of its country at all (Singapore, Macau):
// there the zone city stands for the territory and takes its population (CLDR's).
// Returns how many places were added.
int AddZoneCities(CSource& source, const std::vector<CZoneCity>& cities, const CLocale& english,
                  const CLocale& root, const CLocale& russian,
                  const std::map<std::string, std::uint32_t>& territoryPopulations) {
    std::set<std::string> countriesWithCities;
    for (const CSourcePlace& place : source.m_places) {
        countriesWithCities.insert(place.m_country);
    }
    const auto exemplar = [](const CLocale& locale, const std::string& zone) {
        const auto found = locale.m_exemplarCities.find(zone);
        return found == locale.m_exemplarCities.end() ? std::string() : found->second;
    };
    const CNameIndex index = IndexNames(source.m_places);
    int added = 0;
    for (const CZoneCity& city : cities) {
        const std::string zoneName = ZoneCityName(city.m_zone);
        std::string englishFull = exemplar(english, city.m_zone);
        if (englishFull.empty()) {
            englishFull = exemplar(root, city.m_zone);
        }
        const auto [englishName, qualifier] =
            NameAndQualifier(englishFull.empty() ? zoneName : englishFull);
        const std::string russianName = NameAndQualifier(exemplar(russian, city.m_zone)).first;
        if (CSourcePlace* place =
                MatchingCity(source.m_places, index, city, {zoneName, englishName, russianName})) {
            if (place->m_russian.empty()) {
                place->m_russian = russianName;
            }
            AddOtherName(*place, englishName);
            AddOtherName(*place, zoneName);
            AddOtherName(*place, russianName);
            continue;
        }
        const auto territory = territoryPopulations.find(city.m_country);
        const std::uint32_t population =
            countriesWithCities.contains(city.m_country) || territory == territoryPopulations.end()
                ? 0
                : territory->second;
        CSourcePlace place{englishName,
                           russianName,
                           {},
                           city.m_point,
                           city.m_zone,
                           city.m_country,
                           RegionNamed(source, city.m_country, qualifier),
                           population};
        AddOtherName(place, zoneName);
        source.m_regions.try_emplace({city.m_country, place.m_region});
        source.m_countries.try_emplace(city.m_country);
        source.m_places.push_back(std::move(place));
        ++added;
    }
    return added;
}

// Names the countries GeoNames has no city in from CLDR, the Russian ones the catalogue
// lacks too, and gives each CLDR's other names of it.
void NameCountries(CSource& source, const CLocale& english, const CLocale& russian) {
    for (auto& [code, country] : source.m_countries) {
        const auto names = [&](const CLocale& locale) {
            const auto found = locale.m_territories.find(code);
            return found == locale.m_territories.end() ? std::vector<std::string>() : found->second;
        };
        for (const auto& [name, locale] : {std::pair{&country.m_english, names(english)},
                                           {&country.m_russian, names(russian)}}) {
            if (name->empty() && !locale.empty()) {
                *name = locale.front();
            }
            for (const std::string& other : locale) {
                if (!SameFold(other, *name)) {
                    country.m_otherNames.push_back(other);
                }
            }
        }
        if (country.m_english.empty()) {
            throw std::runtime_error("no name for the country " + code);
        }
    }
}

// The table's strings, each once, at their offsets in its text.
class CText {
  public:
    CText() : m_text(1, '\0') {}
    std::uint32_t Add(const std::string& text) {
        if (text.empty()) {
            return 0;
        }
        const auto [found, added] = m_offsets.try_emplace(text, Size());
        if (added) {
            m_text += text;
            m_text += '\0';
        }
        return found->second;
    }
    // A name at the end, even if the same text is there already: names are found by
    // their order.
    std::uint32_t Append(const std::string& text) {
        const std::uint32_t offset = Size();
        m_text += text;
        m_text += '\0';
        m_offsets.try_emplace(text, offset);
        return offset;
    }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_text.size()); }
    const std::string& Text() const { return m_text; }

  private:
    std::string m_text;
    std::map<std::string, std::uint32_t> m_offsets;
};

// A C++ string literal of `text`, split at each '\0' it holds so that no digit after one
// reads as part of an octal escape.
void WriteText(std::ostream& out, const std::string& text) {
    out << "    \"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            out << "\\0\"\n";
            if (i + 1 < text.size()) {
                out << "    \"";
            }
        } else if (c == '\n') {
            out << "\\n";
        } else if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            throw std::runtime_error("a control character in the names");
        } else {
            out << c;
        }
    }
}

template <typename T>
void WriteNumbers(std::ostream& out, const char* type, const char* name,
                  const std::vector<T>& numbers) {
    out << "constexpr " << type << ' ' << name << "[] = {";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out << (i % 12 == 0 ? "\n    " : " ") << +numbers[i] << ',';
    }
    out << "\n};\n\n";
}

template <typename Number>
Number Checked(std::size_t value, std::size_t limit, const char* what) {
    if (value >= limit) {
        throw std::runtime_error(std::string("the table's layout has no room for ") + what);
    }
    return static_cast<Number>(value);
}

std::uint64_t Units(double degrees, int offset) {
    return static_cast<std::uint64_t>(std::lround(degrees * table::kUnitsPerDegree) + offset);
}

struct CStatistics {
    std::size_t m_places = 0, m_zoneCities = 0, m_names = 0, m_bytes = 0;
};

CStatistics WriteTable(CSource& source, int zoneCities, std::ostream& out) {
    auto& places = source.m_places;
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.m_population > b.m_population; });
    Checked<std::uint16_t>(places.size(), 1u << 16, "so many places");

    std::map<std::string, std::uint32_t> countryIndex;
    for (const auto& [code, country] : source.m_countries) {
        countryIndex.emplace(code, static_cast<std::uint32_t>(countryIndex.size()));
    }
    std::map<std::pair<std::string, std::string>, std::uint32_t> regionIndex;
    for (const auto& [key, region] : source.m_regions) {
        regionIndex.emplace(key, static_cast<std::uint32_t>(regionIndex.size()));
    }
    std::set<std::string> zoneSet;
    for (const CSourcePlace& place : places) {
        zoneSet.insert(place.m_zone);
    }
    const std::vector<std::string> zones(zoneSet.begin(), zoneSet.end());

    // The names, in their numbered order, each with its place.
    struct CName {
        const std::string* m_text;
        std::uint16_t m_place;
    };
    std::vector<CName> names;
    for (std::size_t p = 0; p < places.size(); ++p) {
        names.push_back({&places[p].m_english, static_cast<std::uint16_t>(p)});
    }
    const std::size_t firstRussian = names.size();
    for (std::size_t p = 0; p < places.size(); ++p) {
        if (!places[p].m_russian.empty()) {
            names.push_back({&places[p].m_russian, static_cast<std::uint16_t>(p)});
        }
    }
    const std::size_t firstOther = names.size();
    for (std::size_t p = 0; p < places.size(); ++p) {
        for (const std::string& other : places[p].m_otherNames) {
            names.push_back({&other, static_cast<std::uint16_t>(p)});
        }
    }
    Checked<std::uint16_t>(names.size(), 1u << 16, "so many names");

    CText text;
    std::vector<std::uint32_t> nameBlocks;
    std::vector<std::uint16_t> namePlaces;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::uint32_t offset = text.Append(*names[n].m_text);
        if (n % table::kNamesPerBlock == 0) {
            nameBlocks.push_back(offset);
        }
        if (n >= firstRussian) {
            namePlaces.push_back(names[n].m_place);
        }
    }
    std::vector<std::pair<std::u32string, std::uint16_t>> folds;
    for (std::size_t n = 0; n < names.size(); ++n) {
        folds.emplace_back(FoldName(*names[n].m_text), static_cast<std::uint16_t>(n));
    }
    std::vector<std::uint16_t> namesByFold(names.size());
    for (std::size_t n = 0; n < names.size(); ++n) {
        namesByFold[n] = static_cast<std::uint16_t>(n);
    }
    std::sort(namesByFold.begin(), namesByFold.end(), [&](std::uint16_t a, std::uint16_t b) {
        return std::tie(folds[a].first, names[a].m_place, a) <
               std::tie(folds[b].first, names[b].m_place, b);
    });

    std::ostringstream rows;
    rows << "constexpr CPackedPlace kPlaces[] = {\n";
    for (const CSourcePlace& place : places) {
        rows << "    {" << Units(place.m_point.m_latitude, table::kLatitudeOffset) << ", "
             << Units(place.m_point.m_longitude, table::kLongitudeOffset) << ", "
             << Checked<unsigned>(
                    std::lower_bound(zones.begin(), zones.end(), place.m_zone) - zones.begin(),
                    1u << 9, "so many zones")
             << ", "
             << Checked<unsigned>(regionIndex.at({place.m_country, place.m_region}), 1u << 12,
                                  "so many regions")
             << "},\n";
    }
    rows << "};\n\nconstexpr CRegion kRegions[] = {\n";
    for (const auto& [key, region] : source.m_regions) {
        rows << "    {" << text.Add(region.m_english) << ", " << text.Add(region.m_russian) << ", "
             << text.Add(key.second) << ", " << countryIndex.at(key.first) << "},\n";
    }
    rows << "};\n\nconstexpr CCountry kCountries[] = {\n";
    for (const auto& [code, country] : source.m_countries) {
        std::string others;
        for (const std::string& other : country.m_otherNames) {
            others += (others.empty() ? "" : "\n") + other;
        }
        rows << "    {" << text.Add(code) << ", " << text.Add(country.m_english) << ", "
             << text.Add(country.m_russian) << ", " << text.Add(others) << "},\n";
    }
    rows << "};\n\n";
    std::vector<std::uint32_t> zoneOffsets;
    for (const std::string& zone : zones) {
        zoneOffsets.push_back(text.Add(zone));
    }

    out << "// Written by the gazetteer's generator (place/gazetteer_generator.cpp) from "
           "GeoNames'\n"
           "// cities (CC-BY-4.0, geonames.org), the tz database and Unicode CLDR; do not edit.\n"
           "#include \"place/gazetteer_table.h\"\n\n"
           "namespace velmora::gazetteer_table {\nnamespace {\n\n"
           "constexpr char kText[] =\n";
    WriteText(out, text.Text());
    out << "    ;\n\n";
    WriteNumbers(out, "std::uint32_t", "kNameBlocks", nameBlocks);
    WriteNumbers(out, "std::uint16_t", "kNamePlaces", namePlaces);
    WriteNumbers(out, "std::uint16_t", "kNamesByFold", namesByFold);
    out << rows.str();
    WriteNumbers(out, "std::uint32_t", "kZones", zoneOffsets);
    out << "}  // namespace\n\n"
           "const CTable kTable = {\n"
           "    std::string_view(kText, sizeof kText - 1),\n"
           "    kNameBlocks,\n"
        << "    " << names.size() << ",\n"
        << "    " << firstRussian << ",\n"
        << "    " << firstOther << ",\n"
        << "    kNamePlaces,\n"
           "    kNamesByFold,\n"
           "    kPlaces,\n"
           "    kRegions,\n"
           "    kCountries,\n"
           "    kZones,\n"
           "};\n\n"
           "}  // namespace velmora::gazetteer_table\n";

    CStatistics statistics;
    statistics.m_places = places.size();
    statistics.m_zoneCities = static_cast<std::size_t>(zoneCities);
    statistics.m_names = names.size();
    statistics.m_bytes = text.Size() + 4 * nameBlocks.size() + 2 * namePlaces.size() +
                         2 * namesByFold.size() + sizeof(table::CPackedPlace) * places.size() +
                         sizeof(table::CRegion) * source.m_regions.size() +
                         sizeof(table::CCountry) * source.m_countries.size() +
                         4 * zoneOffsets.size();
    return statistics;
}

int Run(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: " << argv[0]
                  << " RUSSIAN_MO ZONE_TAB ZONE1970_TAB CLDR_COMMON OUTPUT_CPP\n";
        return 2;
    }
    const std::string cldr = argv[4];
    CSource source = ReadGeoNames(ReadCatalogue(argv[1]));
    const CLocale english = ReadLocale(cldr + "/main/en.xml");
    const CLocale root = ReadLocale(cldr + "/main/root.xml");
    const CLocale russian = ReadLocale(cldr + "/main/ru.xml");
    const int zoneCities =
        AddZoneCities(source, ReadZoneCities(argv[2], argv[3]), english, root, russian,
                      ReadTerritoryPopulations(cldr + "/supplemental/supplementalData.xml"));
    NameCountries(source, english, russian);

    std::ostringstream out;
    const CStatistics statistics = WriteTable(source, zoneCities, out);
    std::ofstream file(argv[5], std::ios::binary);
    file << out.str();
    if (!file.flush()) {
        throw std::runtime_error(std::string("cannot write ") + argv[5]);
    }
    std::cout << "gazetteer: " << statistics.m_places << " places (" << statistics.m_zoneCities
              << " of them zone cities GeoNames lacks), " << statistics.m_names << " names, "
              << statistics.m_bytes << " bytes\n";
    return 0;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    try {
        return velmora::Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
}
