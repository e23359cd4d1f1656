#pragma once

namespace velmora::almanac {

// The almanac horizon, on which the almanacs put rises and sets: a sea horizon under
// standard refraction, which lifts a body seen on it by 34' (Meeus, "Astronomical
// Algorithms", 2nd ed., chapter 15).
inline constexpr double kHorizonRefractionDegrees = 34.0 / 60.0;

// The altitude of the Sun's centre, without refraction, as its upper limb stands on that
// horizon: the refraction's 34' and the Sun's 16' semidiameter below it, -0.8333 degree as
// the almanacs round it.
inline constexpr double kSunriseAltitude = -0.8333;

}  // namespace velmora::almanac
