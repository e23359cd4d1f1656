// Checks the lit percentage velmora reports against libnova over the whole span.
//
// libnova is a fair oracle: it is written independently of velmora, takes the Moon from
// the ELP 2000-82B theory and the Sun from VSOP87, and derives the lit fraction from the
// true phase angle (lunar latitude and both distances included), none of which the model
// has. Its truncated lunar series stays within about 0.03 percentage points of the full
// one, well inside the tolerances below. It is handed the UTC moment as it is: feeding it
// ephemeris time instead moves its answer by at most 0.07 points over the span.
#include <libnova/lunar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "phase/moon_phase.h"
#include "testing/libnova_phase_oracle.h"

namespace {

using velmora::CMoonPhase;
using velmora::CTimeValue;

constexpr int kSamples = 5000;

// The model's percentage as a report gives it: the stored value less the half it adds.
double ReportedPercent(std::int64_t unixSeconds) {
    return CMoonPhase(CTimeValue::FromSeconds(unixSeconds).value()).m_value - 0.5;
}

double ReferencePercent(std::int64_t unixSeconds) {
    return 100.0 * ln_get_lunar_disk(velmora::testing::JulianDateOfUnixSeconds(unixSeconds));
}

struct Miss {
    double m_points;  // percentage points, or minutes
    std::int64_t m_moment;
    friend bool operator<(const Miss& a, const Miss& b) { return a.m_points < b.m_points; }
};

TEST(PhaseAccuracy, StaysCloseToLibnovaOverFourCenturies) {
    std::mt19937_64 generator(19841231);
    std::uniform_int_distribution<std::int64_t> moments(CTimeValue::kFirstSecond,
                                                        CTimeValue::kLastSecond);
    std::vector<Miss> misses;
    misses.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const std::int64_t moment = moments(generator);
        misses.push_back({std::fabs(ReportedPercent(moment) - ReferencePercent(moment)), moment});
    }
    std::sort(misses.begin(), misses.end());
    const double median = (misses[kSamples / 2 - 1].m_points + misses[kSamples / 2].m_points) / 2;
    const double p95 = misses[kSamples * 95 / 100 - 1].m_points;
    const Miss worst = misses.back();

    std::printf(
        "lit percentage against libnova, %d moments of the span: median %.3f, p95 %.3f, "
        "worst %.3f points at %s (model %.3f %%, libnova %.3f %%)\n",
        kSamples, median, p95, worst.m_points,
        IsoUtc(CTimeValue::FromSeconds(worst.m_moment).value()).c_str(),
        ReportedPercent(worst.m_moment), ReferencePercent(worst.m_moment));

    EXPECT_LE(worst.m_points, 0.6);
    EXPECT_LE(median, 0.1);
}

}  // namespace
