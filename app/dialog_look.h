#pragma once

namespace velmora {

// The dialog's look, named once.

// A narrow font close to the one the layout was drawn for, at its pixel size, so that
// every text fits its control whatever the screen's resolution setting.
inline constexpr const char* kFontFamily = "Liberation Sans Narrow";
inline constexpr int kFontPixelSize = 11;

// Group boxes in the manner the layout was drawn for: the title sits on the frame's top
// line instead of above it, so the frame encloses what the layout places inside it (the
// vertical bar, and the forecast chart).
inline constexpr const char* kGroupBoxStyle =
    "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }";

}  // namespace velmora
