#include "cli/disc_svg.h"

#include <cstdio>
#include <string>

#include "report/disc_colours.h"
#include "report/disc_outline.h"

namespace velmora::cli {
namespace {

// A coordinate to a hundredth of a pixel, as every SVG reader takes it.
std::string Coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

void WriteDiscSvg(std::ostream& out, double litFraction, double angle) {
    constexpr double kCentre = kDiscPictureSize / 2.0;
    constexpr double kRadius = kCentre - 2.0;  // a margin for the renderer's antialiasing
    const std::string size = std::to_string(kDiscPictureSize);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n"
        << "  <circle cx=\"" << Coordinate(kCentre) << "\" cy=\"" << Coordinate(kCentre)
        << "\" r=\"" << Coordinate(kRadius) << "\" fill=\"" << kUnlitColour << "\"/>\n"
        << "  <path fill=\"" << kLitColour << "\" d=\"";
    char command = 'M';
    for (const CPicturePoint& p : LitOutline(litFraction, angle, {kCentre, kCentre}, kRadius)) {
        out << command << Coordinate(p.m_x) << ',' << Coordinate(p.m_y) << ' ';
        command = 'L';
    }
    out << "Z\"/>\n</svg>\n";
}

}  // namespace velmora::cli
