#pragma once

#include <QRect>

namespace velmora {

// The dialog is laid out in dialog units of a font whose base units are 6 x 13 pixels per
// 4 x 8 units, as the narrow 8-point font it was drawn for has them. Each edge is
// converted on its own and rounded to the nearest pixel, so adjacent controls stay
// adjacent.
[[nodiscard]] constexpr int HorizontalUnitsToPixels(int units) {
    return (units * 6 + 2) / 4;
}
[[nodiscard]] constexpr int VerticalUnitsToPixels(int units) {
    return (units * 13 + 4) / 8;
}

[[nodiscard]] constexpr QRect FromDialogUnits(int x, int y, int width, int height) {
    const int left = HorizontalUnitsToPixels(x);
    const int top = VerticalUnitsToPixels(y);
    return {left, top, HorizontalUnitsToPixels(x + width) - left,
            VerticalUnitsToPixels(y + height) - top};
}

}  // namespace velmora
