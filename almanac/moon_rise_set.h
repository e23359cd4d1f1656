#pragma once

#include <cstdint>
#include <vector>

#include "almanac/geographic_place.h"

namespace velmora::almanac {

enum class EHorizonEvent { Rise, Set };

// A rise or a set: the instant in universal time as Unix seconds, to the nearest second.
struct CHorizonCrossing {
    EHorizonEvent m_event;
    std::int64_t m_seconds;
    friend bool operator==(const CHorizonCrossing&, const CHorizonCrossing&) = default;
};

// Moonrise and moonset as the almanac offices give them: the instants when the Moon's
// upper limb touches a sea horizon under standard refraction, that is when the centre's
// geocentric altitude is h0 = 0.7275 pi - 34', pi its horizontal parallax (Meeus,
// "Astronomical Algorithms", chapter 15). The instants are those of the geometry, rounded
// to the second; the almanacs print them to the minute, which is also about what the
// varying refraction near the horizon leaves of their meaning.

// Every rise and set of the Moon at `place` with from <= instant < to, in time order.
// Each crossing is found the same way whatever range it is asked in, so ranges that meet
// end to end (one per local day, say) together give exactly what their union gives: none
// lost and none twice. Meant for ranges of days or weeks within the years 1800 to 2199.
[[nodiscard]] std::vector<CHorizonCrossing> MoonRisesAndSets(const CGeographicPlace& place,
                                                             std::int64_t fromSeconds,
                                                             std::int64_t toSeconds);

// Whether the Moon's upper limb is above that horizon at an instant.
[[nodiscard]] bool MoonIsUp(const CGeographicPlace& place, std::int64_t seconds);

}  // namespace velmora::almanac
