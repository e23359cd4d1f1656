#include "report/disc_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

struct CShape {
    double m_area;
    CPicturePoint m_centroid;
};

// The area and centroid of a closed polygon (the shoelace formula).
CShape ShapeOf(const std::vector<CPicturePoint>& outline) {
    double twiceArea = 0.0, x = 0.0, y = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const CPicturePoint& a = outline[i];
        const CPicturePoint& b = outline[(i + 1) % outline.size()];
        const double cross = a.m_x * b.m_y - b.m_x * a.m_y;
        twiceArea += cross;
        x += (a.m_x + b.m_x) * cross;
        y += (a.m_y + b.m_y) * cross;
    }
    return {std::fabs(twiceArea) / 2.0, {x / (3.0 * twiceArea), y / (3.0 * twiceArea)}};
}

// The lit area is k of the disc's, it lies toward the angle (from the top, toward the left),
// and it stays inside the disc, for crescents, quarters and gibbous Moons in every direction.
TEST(LitOutline, CoversTheLitShareOfTheDiscTowardTheBrightLimb) {
    const CPicturePoint centre{50.0, 50.0};
    constexpr double kRadius = 40.0;
    const double disc = std::numbers::pi * kRadius * kRadius;
    for (const double k : {0.03, 0.25, 0.5, 0.75, 0.97}) {
        for (const double angle : {0.0, 37.0, 90.0, 200.0, 301.5}) {
            const std::vector<CPicturePoint> outline = LitOutline(k, angle, centre, kRadius);
            const CShape shape = ShapeOf(outline);
            EXPECT_NEAR(shape.m_area / disc, k, 0.002) << k << ' ' << angle;
            // The centroid's direction from the centre, counted as the angle is.
            const double dx = shape.m_centroid.m_x - centre.m_x;
            const double dy = shape.m_centroid.m_y - centre.m_y;
            const double toward = std::atan2(-dx, -dy) * 180.0 / std::numbers::pi;
            EXPECT_NEAR(std::remainder(toward - angle, 360.0), 0.0, 1e-6) << k << ' ' << angle;
            for (const CPicturePoint& p : outline) {
                EXPECT_LE(std::hypot(p.m_x - centre.m_x, p.m_y - centre.m_y), kRadius + 1e-9);
            }
        }
    }
}

TEST(LitOutline, IsEmptyAtNewMoonAndTheWholeDiscAtFullMoon) {
    const CPicturePoint centre{0.0, 0.0};
    EXPECT_NEAR(ShapeOf(LitOutline(0.0, 10.0, centre, 1.0)).m_area, 0.0, 1e-12);
    EXPECT_NEAR(ShapeOf(LitOutline(1.0, 10.0, centre, 1.0)).m_area, std::numbers::pi, 0.003);
    // Out of range fractions are held to the disc.
    EXPECT_NEAR(ShapeOf(LitOutline(1.5, 10.0, centre, 1.0)).m_area, std::numbers::pi, 0.003);
}

}  // namespace
}  // namespace velmora
