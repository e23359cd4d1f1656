#pragma once

#include <cmath>
#include <numbers>

// Angles as the series and the model write them: in degrees, turned into radians only where
// a sine or cosine is taken.
namespace velmora {

// π / 180, the double 0.017453292519943295: a product with it, never a division by 180,
// is the conversion the model's results were fixed with.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
static_assert(kRadiansPerDegree == 0.017453292519943295);

// Seconds of arc, in which the series state their small terms and the sizes of the discs.
inline constexpr double kArcsecondsPerDegree = 3600.0;
inline constexpr double kDegreesPerArcsecond = 1.0 / kArcsecondsPerDegree;

[[nodiscard]] inline double SinDegrees(double degrees) {
    return std::sin(degrees * kRadiansPerDegree);
}
[[nodiscard]] inline double CosDegrees(double degrees) {
    return std::cos(degrees * kRadiansPerDegree);
}
[[nodiscard]] inline double DegreesOfRadians(double radians) {
    return radians / kRadiansPerDegree;
}

// An angle in [0, 360): the series' arguments grow by a million degrees in two centuries,
// and reducing them first keeps their sines as exact as near J2000.
[[nodiscard]] inline double Revolution(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0.0 ? reduced + 360.0 : reduced;
}

}  // namespace velmora
