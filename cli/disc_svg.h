#pragma once

#include <ostream>

namespace velmora::cli {

// The side of the square picture, in pixels, which a page or a widget may scale.
inline constexpr int kDiscPictureSize = 128;

// A standalone, square SVG picture of the Moon's disc: the unlit part dim, the lit part
// bright, on a transparent background. `litFraction` and `angle` are those of LitOutline
// (report/disc_outline.h): the lit share, and where the bright limb lies, in degrees from
// the top counted toward the left.
void WriteDiscSvg(std::ostream& out, double litFraction, double angle);

}  // namespace velmora::cli
