#pragma once

#include <gtest/gtest.h>

#include "testing/test_support.h"

// Puts a time zone into effect for the rest of a test, or skips the test where the
// platform cannot choose it (see CScopedTimeZone).
#define VELMORA_IN_ZONE(zone)                                                            \
    const ::velmora::testing::CScopedTimeZone velmoraScopedZone(zone);                   \
    if (!velmoraScopedZone.InEffect()) {                                                 \
        GTEST_SKIP() << "runs in the pass of the suite with " << (zone) << " in effect"; \
    }                                                                                    \
    static_assert(true)

namespace velmora::testing {

// Runs `check` on each of `cases` whose zone (its m_zone) can be put into effect, with that
// zone in effect; returns how many ran.
template <typename TCases, typename TCheck>
int RunEachInItsZone(const TCases& cases, TCheck check) {
    int run = 0;
    for (const auto& c : cases) {
        const CScopedTimeZone zone(c.m_zone);
        if (zone.InEffect()) {
            check(c);
            ++run;
        }
    }
    return run;
}

}  // namespace velmora::testing

// Runs `check` on each case in its own zone (RunEachInItsZone), and skips the test where no
// case's zone is in effect in this pass (under Wine the suite runs once in each zone).
#define VELMORA_FOR_EACH_CASE_IN_ITS_ZONE(cases, check)                \
    if (::velmora::testing::RunEachInItsZone((cases), (check)) == 0) { \
        GTEST_SKIP() << "no case's zone is in effect in this pass";    \
    }                                                                  \
    static_assert(true)

// Skips a test whose expectations come from the tz database's history (local mean time,
// skipped dates, rules before Windows' own).
#define VELMORA_NEEDS_TZ_DATABASE_HISTORY()                                               \
    if (!::velmora::testing::kCLibraryLocalTime) {                                        \
        GTEST_SKIP() << "expects the tz database's history, which Windows does not keep"; \
    }                                                                                     \
    static_assert(true)
