#include "place/place.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

namespace velmora {
namespace {

constexpr double kMostLatitude = 90.0;
constexpr double kMostLongitude = 180.0;
constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerDegree = 3600.0;

bool InRange(const CGeographicPlace& point) {
    return std::fabs(point.m_latitude) <= kMostLatitude &&
           std::fabs(point.m_longitude) <= kMostLongitude;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A decimal number with an optional sign and fraction ("-33.87", "151", "0.5"), taken
// from the front of `text`.
std::optional<double> TakeDecimal(std::string_view& text) {
    std::size_t length = 0;
    if (length < text.size() && (text[length] == '+' || text[length] == '-')) {
        ++length;
    }
    const std::size_t digitsStart = length;
    while (length < text.size() && IsDigit(text[length])) {
        ++length;
    }
    const std::size_t wholeDigits = length - digitsStart;
    std::size_t fractionDigits = 0;
    if (length < text.size() && text[length] == '.') {
        ++length;
        while (length < text.size() && IsDigit(text[length])) {
            ++length;
            ++fractionDigits;
        }
    }
    if (wholeDigits == 0 && fractionDigits == 0) {
        return std::nullopt;
    }
    // from_chars takes no plus sign.
    const std::size_t skip = text[0] == '+' ? 1 : 0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + skip, text.data() + length, value);
    if (error != std::errc() || end != text.data() + length) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return value;
}

std::optional<CGeographicPlace> ParseDecimalDegrees(std::string_view text) {
    const std::optional<double> latitude = TakeDecimal(text);
    if (!latitude || text.empty() || text.front() != ',') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Map programs copy a place as "59.94, 30.31": blanks may follow the comma, and only
    // there.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    const std::optional<double> longitude = TakeDecimal(text);
    if (!longitude || !text.empty()) {
        return std::nullopt;
    }
    return CGeographicPlace{*latitude, *longitude};
}

// One ISO 6709 coordinate from the front of `text`: a sign, then `degreeDigits` digits of
// degrees, two of minutes and optionally two of seconds, as far as the next sign.
std::optional<double> TakeSexagesimal(std::string_view& text, std::size_t degreeDigits) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) {
        return std::nullopt;
    }
    const double sign = text[0] == '-' ? -1.0 : 1.0;
    std::size_t length = 1;
    while (length < text.size() && IsDigit(text[length])) {
        ++length;
    }
    const std::string_view digits = text.substr(1, length - 1);
    if (digits.size() != degreeDigits + 2 && digits.size() != degreeDigits + 4) {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            value = value * 10 + (digits[i] - '0');
        }
        return value;
    };
    const int degrees = number(0, degreeDigits);
    const int minutes = number(degreeDigits, 2);
    const int seconds = digits.size() > degreeDigits + 2 ? number(degreeDigits + 2, 2) : 0;
    if (minutes >= 60 || seconds >= 60) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return sign * (degrees + minutes / kMinutesPerDegree + seconds / kSecondsPerDegree);
}

std::optional<CGeographicPlace> ParseIso6709(std::string_view text) {
    const std::optional<double> latitude = TakeSexagesimal(text, 2);
    if (!latitude) {
        return std::nullopt;
    }
    const std::optional<double> longitude = TakeSexagesimal(text, 3);
    if (!longitude || !text.empty()) {
        return std::nullopt;
    }
    return CGeographicPlace{*latitude, *longitude};
}

}  // namespace

std::optional<CGeographicPlace> ParsePlace(std::string_view text) {
    std::optional<CGeographicPlace> point =
        text.find(',') != std::string_view::npos ? ParseDecimalDegrees(text) : ParseIso6709(text);
    if (point && !InRange(*point)) {
        return std::nullopt;
    }
    return point;
}

std::optional<CGeographicPlace> ZoneLocation(std::string_view zone, std::istream& table) {
    // Columns: country codes, coordinates, zone name, comments; separated by single tabs.
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            continue;
        }
        const std::size_t third = line.find('\t', second + 1);
        const std::string_view name = std::string_view(line).substr(
            second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
        if (name == zone) {
            return ParseIso6709(std::string_view(line).substr(first + 1, second - first - 1));
        }
    }
    return std::nullopt;
}

std::optional<std::string> LinkedZone(std::string_view name, std::istream& source) {
    // Fields are separated by blanks; a link's line is "L TARGET NAME" (zic also takes the
    // word "Link" in the database's own source files).
    std::map<std::string, std::string, std::less<>> targets;
    std::string line;
    while (std::getline(source, line)) {
        std::istringstream fields(line);
        std::string kind, target, link;
        if (fields >> kind >> target >> link && (kind == "L" || kind == "Link")) {
            targets.emplace(std::move(link), std::move(target));
        }
    }
    // Follow links to links; a chain longer than there are links runs in a loop.
    std::string_view zone = name;
    for (std::size_t hops = 0;; ++hops) {
        const auto at = targets.find(zone);
        if (at == targets.end()) {
            return hops == 0 ? std::nullopt : std::optional<std::string>(zone);
        }
        if (hops == targets.size()) {
            return std::nullopt;
        }
        zone = at->second;
    }
}

CPlaceChoice ChoosePlace(std::optional<std::string_view> option, const char* variable) {
    CPlaceChoice choice{{std::nullopt, ZoneInEffect()}, std::nullopt};
    // An empty variable is an unset one, as everywhere else; an empty option was given.
    const std::optional<std::string_view> fromVariable =
        variable != nullptr && *variable != '\0' ? std::optional<std::string_view>(variable)
                                                 : std::nullopt;
    for (const auto& [text, source] : {std::pair(option, EPlaceSource::Option),
                                       std::pair(fromVariable, EPlaceSource::Environment)}) {
        if (!text) {
            continue;
        }
        if (const std::optional<CGeographicPlace> point = ParsePlace(*text)) {
            choice.m_where.m_place = CPlace{*point, source};
            return choice;
        }
        if (!choice.m_unreadable) {
            choice.m_unreadable = CPlaceChoice::CUnreadable{source, std::string(*text)};
        }
    }
    if (const std::optional<CGeographicPlace> point = LocationOfZone(choice.m_where.m_zone)) {
        choice.m_where.m_place = CPlace{*point, EPlaceSource::Zone};
    }
    return choice;
}

}  // namespace velmora
