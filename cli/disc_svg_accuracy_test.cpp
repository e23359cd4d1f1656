// The SVG picture's lit side against the sky: rendered by librsvg's rsvg-convert, its lit
// pixels lie on the side of the disc's centre toward the Sun, as libnova places the Sun and
// the Moon in the observer's sky, with the zenith up; without a place, with celestial north
// up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line_runs.h"
#include "cli/rendered_svg.h"
#include "testing/gtest_zone.h"
#include "testing/libnova_disc_oracle.h"
#include "testing/sky_directions.h"
#include "time/time_value.h"

namespace velmora::cli {
namespace {

using velmora::testing::AngleOnSky;
using velmora::testing::CSkyPoint;

constexpr int kSide = 200;

// "2026-08-12T17:46:00Z".
std::string IsoMoment(std::int64_t seconds) {
    const std::tm utc = CTimeValue::FromSeconds(seconds)->Universal();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

struct CPlaceCase {
    const char* m_name;
    double m_latitude;
    double m_longitude;
};

// Places north and south, on the equator and beyond the polar circle.
constexpr CPlaceCase kPlaces[] = {
    {"Moscow", 55.7558, 37.6178},     {"Sydney", -33.8688, 151.2093},
    {"Quito", -0.1807, -78.4678},     {"Tromsø", 69.6492, 18.9553},
    {"New York", 40.7128, -74.006},   {"Cape Town", -33.9249, 18.4241},
    {"Reykjavik", 64.1466, -21.9426},
};

TEST(DiscSvgOnTheSky, TheLitSideFacesTheSun) {
    if (!testing::SvgRendererInstalled()) {
        GTEST_SKIP() << "rsvg-convert or ImageMagick's convert is not installed";
    }
    VELMORA_IN_ZONE("UTC");
    int checked = 0;
    // Moments spread over the span, a little over a week and a few hours apart at a time, so
    // that they fall at every phase and every hour.
    for (int i = 0; i < 84; ++i) {
        const CPlaceCase& place = kPlaces[i % std::size(kPlaces)];
        const std::int64_t moment = CTimeValue::kFirstSecond + 86400 +
                                    static_cast<std::int64_t>(i) * 150'000'000 +
                                    static_cast<std::int64_t>(i) * 7 * 3600;
        const bool withPlace = i % 4 != 3;
        const velmora::testing::COracleDisc sky =
            velmora::testing::OracleDisc(moment, place.m_latitude, place.m_longitude);
        // Near a new or a full moon the lit part's side is too slight to read, and a Moon
        // near the zenith or the pole has no clear up.
        if (sky.m_elongation < 25.0 || sky.m_elongation > 155.0 || sky.m_altitude > 85.0 ||
            std::fabs(place.m_latitude) > 85.0) {
            continue;
        }
        const CSkyPoint moon{sky.m_altitude, sky.m_azimuth};
        const CSkyPoint sun{sky.m_sunAltitude, sky.m_sunAzimuth};
        const CSkyPoint up = withPlace ? velmora::testing::kZenith
                                       : velmora::testing::NorthCelestialPole(place.m_latitude);
        const double expected = AngleOnSky(moon, sun, up);

        char at[64];
        std::snprintf(at, sizeof at, "%.4f,%.4f", place.m_latitude, place.m_longitude);
        const std::string when = IsoMoment(moment);
        std::vector<std::string_view> arguments = {"--svg", when};
        if (withPlace) {
            arguments.insert(arguments.begin() + 1, {"--at", at});
        }
        const testing::CRun run = testing::RunCli(arguments);
        ASSERT_EQ(run.m_status, kSuccess) << run.m_err;
        const std::vector<unsigned char> pixels = testing::RenderedSvg(run.m_out, kSide);
        ASSERT_FALSE(pixels.empty()) << "the renderer gave no picture";
        // Only the pixels well inside the disc (radius 62 of 128), where coverage is whole.
        constexpr double kInside = (62.0 - 1.5) * kSide / 128.0;
        const double shown = velmora::testing::LitDirection(kSide, kSide, [&](int x, int y) {
            const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
            const unsigned char* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 4)];
            return std::pair(dx * dx + dy * dy < kInside * kInside ? 1.0 : 0.0,
                             velmora::testing::LightOfRed(p[0]));
        });
        EXPECT_NEAR(std::remainder(shown - expected, 360.0), 0.0, 5.0)
            << place.m_name << ' ' << when << (withPlace ? " zenith up" : " north up")
            << ": lit toward " << shown << ", the Sun toward " << expected;
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace velmora::cli
