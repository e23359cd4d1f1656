#pragma once

#include <gtest/gtest.h>

#include "test_support.h"

// Puts a time zone into effect for the rest of a test, or skips the test where the
// platform cannot choose it (see CScopedTimeZone).
#define VELMORA_IN_ZONE(zone)                                                            \
    const ::velmora::testing::CScopedTimeZone velmoraScopedZone(zone);                   \
    if (!velmoraScopedZone.InEffect()) {                                                 \
        GTEST_SKIP() << "runs in the pass of the suite with " << (zone) << " in effect"; \
    }                                                                                    \
    static_assert(true)

// Skips a test whose expectations come from the tz database's history (local mean time,
// skipped dates, rules before Windows' own).
#define VELMORA_NEEDS_TZ_DATABASE_HISTORY()                                               \
    if (!::velmora::testing::kCLibraryLocalTime) {                                        \
        GTEST_SKIP() << "expects the tz database's history, which Windows does not keep"; \
    }                                                                                     \
    static_assert(true)
