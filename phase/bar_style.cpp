#include "bar_style.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// The double just above 2.55, so that a stored value of 100 gives 255 rather than 254.
constexpr double kRedPerPercent = 2.5500000000000003;
constexpr double kGreenPerPercent = 0.5;
constexpr double kGreenBase = 200.0;
constexpr double kBlueBase = 150.0;
constexpr double kPixelsPerPercent = 0.6;
constexpr int kChannelMax = 255;

int LowByte(double channel) {
    return static_cast<int>(channel) & 0xFF;
}

}  // namespace

CBarColour BarColour(double storedValue) {
    // Red saturates: above a stored value of about 100.39 its low byte would wrap to 0
    // and turn the fullest bars cyan.
    const int red = std::min(static_cast<int>(storedValue * kRedPerPercent), kChannelMax);
    return {red, LowByte(storedValue * kGreenPerPercent + kGreenBase),
            LowByte(storedValue + kBlueBase)};
}

int BarHeight(double storedValue) {
    return static_cast<int>(std::ceil(storedValue * kPixelsPerPercent));
}

}  // namespace velmora
