#pragma once

#include <cstdint>

namespace velmora {

// The principal phases, in the order they follow one another in a lunation: the Moon's
// apparent longitude less the Sun's is 0, 90, 180 and 270 degrees at them.
enum class EPrincipalPhase { NewMoon, FirstQuarter, FullMoon, LastQuarter };
inline constexpr int kPrincipalPhases = 4;

}  // namespace velmora

namespace velmora::almanac {

// The instant of a principal phase of the Moon as a Julian date in dynamical time (TT),
// from its lunation's number, counted from the lunation that began with the new moon of
// 2000-01-06 (0; negative before it). Computed directly from the true-phase series,
// without searching; within a few seconds of the full lunar theory it was fitted to.
[[nodiscard]] double TruePhaseEphemerisDate(std::int64_t lunation, EPrincipalPhase kind);

// The Moon's mean argument of latitude F in degrees, its mean distance from the ascending
// node of its orbit, at `k` lunations after the new moon of 2000-01-06: a whole k for a
// new moon, a quarter or a half more for the other phases. Meeus (49.6), unreduced.
[[nodiscard]] double MeanArgumentOfLatitude(double k);

// The mean length of a lunation in days, and the mean new moon of k = 0 (a Julian date in
// dynamical time): enough to find the lunation nearest to a moment.
inline constexpr double kMeanLunationDays = 29.530588861;
inline constexpr double kMeanNewMoonOfLunationZero = 2451550.09766;

// A lunation whose principal phases all come at or before `unixSeconds`, and at most two
// lunations before the first that does not: a true phase strays less than a day from its
// mean one.
[[nodiscard]] std::int64_t LunationNoLaterThan(std::int64_t unixSeconds);

}  // namespace velmora::almanac
