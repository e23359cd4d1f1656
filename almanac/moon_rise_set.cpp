// Moonrise and moonset by sampling the Moon's height above the almanac horizon every hour
// and refining each change of side to a fraction of a second.
//
// Why an hour finds every crossing. The height is f(t) = sin h - sin h0, and between two of
// its extrema f is monotonic, so it crosses zero at most once there. Its extrema come near
// the Moon's upper and lower culminations, where
//     sin(H + psi) = k tan(phi) / sqrt(1 + k^2 tan^2(delta)),   k = (d delta/dt) / (dH/dt),
// H the hour angle, phi the latitude. Across 1800 to 2199 the declination changes by at
// most 0.31 degree an hour and the hour angle by at least 14.3, so |k| <= 0.0212, and up
// to 88 degrees of latitude the two solutions stay more than 7 hours apart: every extremum
// is then the only one within two hourly samples either side, and shows as a sample higher
// (or lower) than both its neighbours. Where such a sample lies on the side of the horizon
// opposite to its extremum's, the samples may have stepped over a grazing pass, so the
// extremum itself is sought, and if it lies across the horizon it becomes one more point
// between the samples. Between consecutive points f then changes side at most once, and
// exactly when the two points lie on different sides: no pass of a second or more is missed.
// Within about 1.3 degrees of a pole two extrema of a day can come within two hours of
// each other as they appear and vanish, and a pass that brief between them may be missed.
//
// Why each crossing comes out the same in any range. The samples lie on whole hours of the
// Unix count, the same for every range, and each crossing is refined from the two points
// around it alone, so the instant (to the bit, and so its rounding to the second) depends
// only on the crossing, and the half-open range decides only whether it is reported.
#include "almanac/moon_rise_set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "almanac/delta_t.h"
#include "almanac/earth_frame.h"
#include "almanac/horizon.h"
#include "almanac/moon_position.h"
#include "math/angles.h"
#include "time/civil_calendar.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

constexpr std::int64_t kStepSeconds = 3600;

// The share of the horizontal parallax that is left once the semidiameter (0.2725 of it)
// is taken away: Meeus, chapter 15.
constexpr double kParallaxLessSemidiameter = 0.7275;

// The sine of a height of 0.6 degree: near a grazing extremum a parabola through hourly
// samples of f is good to about 0.002, so an extremum farther than this from the horizon
// cannot be on its other side.
constexpr double kGrazingMargin = 0.01;

// Roots are refined until the bracket is this narrow, in seconds.
constexpr double kRootTolerance = 0.01;

// The Moon's apparent place is computed every six hours of universal time, on whole
// multiples of six hours of the Unix count, and read between them by the cubic through
// the four nearest: within 0.15" of the series across 1800 to 2199, where the
// Moon's 13 degrees a day make a second of time worth 0.5". That costs one evaluation of
// the series for every six hours of the range, where the height is wanted hourly and
// more often near each crossing.
constexpr std::int64_t kNodeSeconds = 6 * 3600;

// What the height needs of the Moon and the Earth at a node: the apparent right ascension
// and declination, the altitude h0 of the almanac horizon, and the equation of the
// equinoxes (apparent less mean sidereal time), all in degrees.
struct CNode {
    double m_rightAscension;
    double m_declination;
    double m_horizon;
    double m_equationOfEquinoxes;
};

CNode NodeAt(std::int64_t seconds) {
    const double universalDate = JulianDateOfSeconds(static_cast<double>(seconds));
    const double jde = DynamicalFromUniversal(universalDate);
    const CNutation nutation = NutationAt(jde);
    const CEquatorialPlace moon = MoonApparentPlace(jde, nutation);
    return {
        moon.m_rightAscension,
        moon.m_declination,
        kParallaxLessSemidiameter * moon.m_parallax - kHorizonRefractionDegrees,
        ApparentSiderealTime(universalDate, nutation) - MeanSiderealTime(universalDate),
    };
}

// The nodes around a stretch of time, and the Moon's height above the almanac horizon at
// a place at any instant of that stretch, as sin h - sin h0: positive while the upper limb
// is up.
class CMoonHeight {
  public:
    CMoonHeight(const CGeographicPlace& place, std::int64_t firstSecond, std::int64_t lastSecond)
        : m_sinLatitude(SinDegrees(place.m_latitude)),
          m_cosLatitude(CosDegrees(place.m_latitude)),
          m_longitude(place.m_longitude),
          m_firstNode(FloorDivide(firstSecond, kNodeSeconds) - 1) {
        const std::int64_t lastNode = FloorDivide(lastSecond, kNodeSeconds) + 2;
        m_nodes.reserve(static_cast<std::size_t>(lastNode - m_firstNode + 1));
        for (std::int64_t node = m_firstNode; node <= lastNode; ++node) {
            m_nodes.push_back(NodeAt(node * kNodeSeconds));
        }
    }

    // Between firstSecond and lastSecond.
    [[nodiscard]] double operator()(double unixSeconds) const {
        const double nodes = std::floor(unixSeconds / static_cast<double>(kNodeSeconds));
        const double p = unixSeconds / static_cast<double>(kNodeSeconds) - nodes;
        // Lagrange's weights of the nodes before, at, after and two after.
        const std::array<double, 4> weights = {
            -p * (p - 1.0) * (p - 2.0) / 6.0,
            (p + 1.0) * (p - 1.0) * (p - 2.0) / 2.0,
            -(p + 1.0) * p * (p - 2.0) / 2.0,
            (p + 1.0) * p * (p - 1.0) / 6.0,
        };
        const auto first =
            static_cast<std::size_t>(static_cast<std::int64_t>(nodes) - 1 - m_firstNode);
        const double origin = m_nodes[first].m_rightAscension;
        CNode moon{0.0, 0.0, 0.0, 0.0};
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const CNode& node = m_nodes[first + i];
            // Right ascension runs on through 360 degrees within the four nodes.
            moon.m_rightAscension +=
                weights[i] * (origin + std::remainder(node.m_rightAscension - origin, 360.0));
            moon.m_declination += weights[i] * node.m_declination;
            moon.m_horizon += weights[i] * node.m_horizon;
            moon.m_equationOfEquinoxes += weights[i] * node.m_equationOfEquinoxes;
        }
        const double siderealTime =
            MeanSiderealTime(JulianDateOfSeconds(unixSeconds)) + moon.m_equationOfEquinoxes;
        const double hourAngle =
            (siderealTime + m_longitude - moon.m_rightAscension) * kRadiansPerDegree;
        const double declination = moon.m_declination * kRadiansPerDegree;
        return m_sinLatitude * std::sin(declination) +
               m_cosLatitude * std::cos(declination) * std::cos(hourAngle) -
               SinDegrees(moon.m_horizon);
    }

  private:
    double m_sinLatitude;
    double m_cosLatitude;
    double m_longitude;
    std::int64_t m_firstNode;
    std::vector<CNode> m_nodes;
};

struct CSample {
    double m_seconds;
    double m_height;
    [[nodiscard]] bool Up() const { return m_height > 0.0; }
};

// The vertex of the parabola through three points (Newton's divided differences), with
// the parabola's value there; `b` itself where the three lie on a line.
CSample ParabolaVertex(const CSample& a, const CSample& b, const CSample& c) {
    const double slope = (b.m_height - a.m_height) / (b.m_seconds - a.m_seconds);
    const double curvature = ((c.m_height - b.m_height) / (c.m_seconds - b.m_seconds) - slope) /
                             (c.m_seconds - a.m_seconds);
    if (curvature == 0.0) {
        return b;
    }
    const double t = 0.5 * (a.m_seconds + b.m_seconds) - slope / (2.0 * curvature);
    return {t, a.m_height + (t - a.m_seconds) * (slope + curvature * (t - b.m_seconds))};
}

// A point across the horizon from the samples a, b, c, where b is the highest (or, with
// `sense` -1, the lowest) of the three and all lie on one side: the extremum between a
// and c sought by successive parabolas until it is found across, or it settles on this
// side. None when it settles.
std::optional<CSample> PassBetween(const CMoonHeight& height, CSample a, CSample b, CSample c,
                                   double sense) {
    const bool sampledUp = b.Up();
    for (int step = 0; step < 16; ++step) {
        const double vertex = ParabolaVertex(a, b, c).m_seconds;
        if (!(vertex > a.m_seconds && vertex < c.m_seconds) ||
            std::fabs(vertex - b.m_seconds) < 1.0) {
            break;
        }
        const CSample x{vertex, height(vertex)};
        if (x.Up() != sampledUp) {
            return x;
        }
        if (sense * x.m_height > sense * b.m_height) {
            (x.m_seconds < b.m_seconds ? c : a) = b;
            b = x;
        } else {
            (x.m_seconds < b.m_seconds ? a : c) = x;
        }
    }
    return std::nullopt;
}

// The instant between two points on different sides where the height is zero: regula
// falsi with the Illinois modification, which keeps both ends of the bracket moving.
double CrossingBetween(const CMoonHeight& height, CSample low, CSample high) {
    double a = low.m_seconds, fa = low.m_height;
    double b = high.m_seconds, fb = high.m_height;
    const bool upAtA = low.Up();
    int lastMoved = 0;  // -1 when a moved last, +1 when b did
    double x = 0.5 * (a + b);
    for (int step = 0; step < 60 && b - a > kRootTolerance; ++step) {
        x = fa == fb ? 0.5 * (a + b) : std::clamp(b - fb * (b - a) / (fb - fa), a, b);
        const double fx = height(x);
        if ((fx > 0.0) == upAtA) {
            a = x;
            fa = fx;
            if (lastMoved == -1) {
                fb *= 0.5;
            }
            lastMoved = -1;
        } else {
            b = x;
            fb = fx;
            if (lastMoved == 1) {
                fa *= 0.5;
            }
            lastMoved = 1;
        }
    }
    return x;
}

}  // namespace

std::vector<CHorizonCrossing> MoonRisesAndSets(const CGeographicPlace& place,
                                               std::int64_t fromSeconds, std::int64_t toSeconds) {
    std::vector<CHorizonCrossing> crossings;
    if (toSeconds <= fromSeconds) {
        return crossings;
    }
    // Whole hours from two before the range to two after it: a crossing rounded into the
    // range lies between the hours just outside it, and an extremum is recognised from the
    // hours either side of its own.
    const std::int64_t firstHour = FloorDivide(fromSeconds, kStepSeconds) - 2;
    const std::int64_t lastHour = FloorDivide(toSeconds - 1, kStepSeconds) + 3;
    const CMoonHeight height(place, firstHour * kStepSeconds, lastHour * kStepSeconds);
    std::vector<CSample> points;
    points.reserve(static_cast<std::size_t>(lastHour - firstHour + 1));
    for (std::int64_t hour = firstHour; hour <= lastHour; ++hour) {
        const double seconds = static_cast<double>(hour * kStepSeconds);
        points.push_back({seconds, height(seconds)});
    }

    std::vector<CSample> passes;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const CSample& before = points[i - 1];
        const CSample& sample = points[i];
        const CSample& after = points[i + 1];
        const bool highest =
            sample.m_height >= before.m_height && sample.m_height >= after.m_height;
        const bool lowest = sample.m_height <= before.m_height && sample.m_height <= after.m_height;
        // Only a maximum below the horizon or a minimum above it can hide a pass.
        if ((highest && !sample.Up()) || (lowest && sample.Up())) {
            const double sense = highest ? 1.0 : -1.0;
            if (sense * ParabolaVertex(before, sample, after).m_height > -kGrazingMargin) {
                if (const auto pass = PassBetween(height, before, sample, after, sense)) {
                    passes.push_back(*pass);
                }
            }
        }
    }
    if (!passes.empty()) {
        points.insert(points.end(), passes.begin(), passes.end());
        std::sort(points.begin(), points.end(),
                  [](const CSample& a, const CSample& b) { return a.m_seconds < b.m_seconds; });
    }

    for (std::size_t i = 1; i < points.size(); ++i) {
        const CSample& a = points[i - 1];
        const CSample& b = points[i];
        if (a.Up() == b.Up()) {
            continue;
        }
        const std::int64_t seconds = std::llround(CrossingBetween(height, a, b));
        if (seconds >= fromSeconds && seconds < toSeconds) {
            crossings.push_back({b.Up() ? EHorizonEvent::Rise : EHorizonEvent::Set, seconds});
        }
    }
    return crossings;
}

bool MoonIsUp(const CGeographicPlace& place, std::int64_t seconds) {
    return CMoonHeight(place, seconds, seconds)(static_cast<double>(seconds)) > 0.0;
}

}  // namespace velmora::almanac
