#include "math/approximate_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

// The standard library's functions in double precision are the reference; the bound is
// the polynomial's own 1e-5 with room for single precision's rounding.
constexpr double kBound = 2e-5;

TEST(ApproximateAngles, Atan2FollowsTheStandardFunctionRoundTheCircle) {
    double worst = 0.0;
    for (int i = 0; i <= 100000; ++i) {
        const double angle = -std::numbers::pi + 2.0 * std::numbers::pi * i / 100000.0;
        for (const double radius : {1e-3, 1.0, 250.0}) {
            const auto y = static_cast<float>(radius * std::sin(angle));
            const auto x = static_cast<float>(radius * std::cos(angle));
            worst = std::max(worst,
                             std::fabs(ApproximateAtan2(y, x) - std::atan2(double{y}, double{x})));
        }
    }
    EXPECT_LT(worst, kBound);
}

TEST(ApproximateAngles, Atan2KeepsTheAxesAndTheOrigin) {
    // Quadrants and signs: each axis' direction, and the branch cut at -x, as atan2 has it.
    constexpr float kPi = std::numbers::pi_v<float>;
    EXPECT_FLOAT_EQ(ApproximateAtan2(0.0f, 2.0f), 0.0f);
    EXPECT_NEAR(ApproximateAtan2(2.0f, 0.0f), kPi / 2, kBound);
    EXPECT_NEAR(ApproximateAtan2(-2.0f, 0.0f), -kPi / 2, kBound);
    EXPECT_NEAR(ApproximateAtan2(0.0f, -2.0f), kPi, kBound);
    EXPECT_NEAR(ApproximateAtan2(-1e-30f, -2.0f), -kPi, kBound);
    EXPECT_FLOAT_EQ(ApproximateAtan2(0.0f, 0.0f), 0.0f);
}

TEST(ApproximateAngles, AsinFollowsTheStandardFunctionUpToThePoles) {
    double worst = 0.0;
    for (int i = -100000; i <= 100000; ++i) {
        const auto s = static_cast<float>(i / 100000.0);
        worst = std::max(worst, std::fabs(ApproximateAsin(s) - std::asin(static_cast<double>(s))));
    }
    EXPECT_LT(worst, kBound);
}

}  // namespace
}  // namespace velmora
