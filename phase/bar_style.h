#pragma once

namespace velmora {

// How the forecast chart draws one day: a bar whose height and paleness grow with the
// stored value, on a black background. Coordinates are pixels, y growing downwards.
inline constexpr int kChartLeft = 85;
inline constexpr int kChartBaseline = 170;
inline constexpr int kChartColumnWidth = 15;
inline constexpr int kChartTop = 110;  // the background's top edge; a full bar reaches it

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

// The y of the bar's top edge: 0.6 pixels per percent above the baseline.
[[nodiscard]] int BarTop(double storedValue);

// The left edge of column `index` (0 to 14).
[[nodiscard]] constexpr int ColumnLeft(int index) {
    return kChartLeft + kChartColumnWidth * index;
}

}  // namespace velmora
