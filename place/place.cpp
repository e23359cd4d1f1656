#include "place/place.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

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

// A stream's whole text, read in large blocks: the tables and the links are read as a
// program opens, and reading them a line at a time costs several times as much.
std::string WholeText(std::istream& source) {
    constexpr std::size_t kBlock = 1 << 16;
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    std::string text;
    while (source.read(block.get(), kBlock) || source.gcount() > 0) {
        text.append(block.get(), static_cast<std::size_t>(source.gcount()));
    }
    return text;
}

// The lines of a text, without their ends.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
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
    return ZoneLocation(zone, WholeText(table));
}

std::optional<CGeographicPlace> ZoneLocation(std::string_view zone, std::string_view table) {
    // Columns: country codes, coordinates, zone name, comments; separated by single tabs.
    for (const std::string_view line : Lines(table)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos) {
            continue;
        }
        const std::size_t third = line.find('\t', second + 1);
        const std::string_view name =
            line.substr(second + 1, third == std::string_view::npos ? std::string_view::npos
                                                                    : third - second - 1);
        if (name == zone) {
            return ParseIso6709(line.substr(first + 1, second - first - 1));
        }
    }
    return std::nullopt;
}

namespace {

// The target of the link named `name` in a tz database text, from its line "L TARGET NAME"
// (zic also takes the word "Link" in the database's own source files), or nothing. The
// name is sought where it ends a line, and only that line is read: the dialog asks as it
// opens wherever its zone is not in the tables (UTC is one), so the text is not parsed.
std::optional<std::string_view> LinkTarget(std::string_view text, std::string_view name) {
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        const bool endsLine =
            end == text.size() || text[end] == '\n' || text[end] == ' ' || text[end] == '\t';
        if (!endsLine || at == 0 || (text[at - 1] != ' ' && text[at - 1] != '\t')) {
            continue;
        }
        const std::size_t start =
            text.rfind('\n', at) == std::string_view::npos ? 0 : text.rfind('\n', at) + 1;
        std::istringstream fields{std::string(text.substr(start, text.find('\n', at) - start))};
        std::string kind, target, link;
        if (fields >> kind >> target >> link && (kind == "L" || kind == "Link") && link == name) {
            const std::size_t targetAt = text.find(target, start);
            return text.substr(targetAt, target.size());
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LinkedZone(std::string_view name, std::istream& source) {
    return LinkedZone(name, WholeText(source));
}

std::optional<std::string> LinkedZone(std::string_view name, std::string_view text) {
    // Follow links to links. The database's chains are a link or two long; one this long
    // runs in a loop.
    constexpr int kLongestChain = 16;
    std::string_view zone = name;
    for (int hops = 0; hops <= kLongestChain; ++hops) {
        const std::optional<std::string_view> target = LinkTarget(text, zone);
        if (!target) {
            return hops == 0 ? std::nullopt : std::optional<std::string>(zone);
        }
        zone = *target;
    }
    return std::nullopt;
}

}  // namespace velmora
