#pragma once

#include <cmath>
#include <numbers>

namespace velmora {

// Inverse tangent and sine in single precision to within 2e-5 radian, at a fraction of the
// standard functions' cost: for work done once a pixel, where a picture's map is read to a
// few thousandths of a radian and the last digits would only cost time.
//
// On 0 <= t <= 1, arctan t is the odd polynomial of Abramowitz and Stegun, Handbook of
// Mathematical Functions (1964), 4.4.47, whose error they bound by 1e-5.
[[nodiscard]] inline float ApproximateAtanOfRatio(float t) {
    const float t2 = t * t;
    return t * (0.9998660f +
                t2 * (-0.3302995f + t2 * (0.1801410f + t2 * (-0.0851330f + t2 * 0.0208351f))));
}

// The angle of the point (x, y) from the x axis, in (-pi, pi], as std::atan2 gives it; 0 at
// the origin.
[[nodiscard]] inline float ApproximateAtan2(float y, float x) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float larger = ax > ay ? ax : ay;
    if (larger == 0.0f) {
        return 0.0f;
    }
    // The polynomial holds for ratios up to 1: a steeper angle is the complement of its
    // ratio's the other way round.
    const float smaller = ax > ay ? ay : ax;
    float angle = ApproximateAtanOfRatio(smaller / larger);
    if (ay > ax) {
        angle = kPi / 2.0f - angle;
    }
    if (x < 0.0f) {
        angle = kPi - angle;
    }
    return y < 0.0f ? -angle : angle;
}

// The inverse sine of s in [-1, 1], as the angle of the point (sqrt(1 - s²), s).
[[nodiscard]] inline float ApproximateAsin(float s) {
    return ApproximateAtan2(s, std::sqrt(s * s < 1.0f ? 1.0f - s * s : 0.0f));
}

}  // namespace velmora
