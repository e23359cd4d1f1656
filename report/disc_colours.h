#pragma once

// The Moon's two colours in every picture of it: the unlit part dim, so that the whole disc
// shows against any background, the lit part bright.
namespace velmora {

inline constexpr const char* kUnlitColour = "#3b3f47";
inline constexpr const char* kLitColour = "#f3efe0";

}  // namespace velmora
