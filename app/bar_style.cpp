#include "app/bar_style.h"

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
    // The chart was designed with its baseline at the dialog's client row 170 and each
    // bar's top at (int)(170 - 0.6 v). Measuring the height the same way keeps that
    // subtraction's rounding: where 0.6 v lies a hair above a whole number of pixels, the
    // top rounds onto it and the bar has that many rows, not one more.
    constexpr auto kDesignBaseline = static_cast<double>(kBarBaselineRow);
    return static_cast<int>(kDesignBaseline) -
           static_cast<int>(kDesignBaseline - storedValue * kPixelsPerPercent);
}

}  // namespace velmora
