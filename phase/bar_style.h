#pragma once

namespace velmora {

// What the model says about one day's bar in the forecast chart: its colour and its
// height. Where the bars stand, and what lies behind them, is the chart's own business.

struct CBarColour {
    int m_red;
    int m_green;
    int m_blue;
    friend bool operator==(const CBarColour&, const CBarColour&) = default;
};

// The percentage the dialog's bar, the chart and the command line show for a stored value:
// the stored value truncated, which is the model's percentage rounded half up.
[[nodiscard]] constexpr int ShownPercent(double storedValue) {
    return static_cast<int>(storedValue);
}

// Teal for a new moon, almost white for a full one.
[[nodiscard]] CBarColour BarColour(double storedValue);

// The bar's height in pixels: 0.6 per percent of the stored value, a part of a pixel
// counting as a whole one, so a new moon still shows one row and a full one
// kFullBarHeight rows. A stored value above 100 reaches one row higher.
[[nodiscard]] int BarHeight(double storedValue);
inline constexpr int kFullBarHeight = 60;

}  // namespace velmora
