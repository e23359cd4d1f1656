#include "app/bar_style.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

TEST(BarStyle, ColourAndHeightFollowTheStoredValue) {
    struct Case {
        double m_value;
        CBarColour m_colour;
        int m_height;
    };
    for (const Case& c : {
             Case{0.5, {1, 200, 150}, 1},
             Case{25.5, {65, 212, 175}, 16},
             Case{50.5, {128, 225, 200}, 31},
             Case{99.5, {253, 249, 249}, 60},
             Case{100.0, {255, 250, 250}, 60},
             // From about 100.39 the red channel would wrap to 0; it stays at its maximum.
             Case{100.4, {255, 250, 250}, 61},
             Case{100.5, {255, 250, 250}, 61},
             // 0.6 v a hair above a whole number: the rows the chart has always drawn.
             Case{std::nextafter(50.0, 100.0), {127, 225, 200}, 30},
             Case{std::nextafter(100.0, 200.0), {255, 250, 250}, 60},
             Case{std::nextafter(5.0, 100.0), {12, 202, 155}, 3},
         }) {
        EXPECT_EQ(BarColour(c.m_value), c.m_colour) << c.m_value;
        EXPECT_EQ(BarHeight(c.m_value), c.m_height) << c.m_value;
    }
}

}  // namespace
}  // namespace velmora
