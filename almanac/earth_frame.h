#pragma once

namespace velmora::almanac {

// The Earth's frame, in which the Moon's and the Sun's apparent places are given: the
// equator and the equinox of the date, as precession and nutation move them, and the
// Earth's turn beneath them. Times are Julian dates: ephemeris dates (`jde`) in dynamical
// time (TT), in which the theories of nutation and of the bodies run, and universal dates
// in UT, which the Earth's rotation keeps. Angles are in degrees.

// Nutation in longitude (delta psi) and in obliquity (delta epsilon), and the true
// obliquity of the ecliptic, epsilon0 + delta epsilon.
struct CNutation {
    double m_longitude;
    double m_obliquity;
    double m_trueObliquity;
};
[[nodiscard]] CNutation NutationAt(double jde);

// The mean obliquity of the ecliptic (IAU 1976), good to a second of arc for two thousand
// years either side of 2000.
[[nodiscard]] double MeanObliquity(double jde);

// A direction on the equator: right ascension in [0, 360) and declination.
struct CEquatorialDirection {
    double m_rightAscension;
    double m_declination;
};

// The direction of a body at an ecliptic longitude and latitude, on the equator that the
// ecliptic is inclined to by `obliquity`: the true obliquity, with the longitude on the
// true equinox, for an apparent place.
[[nodiscard]] CEquatorialDirection EquatorialOfEcliptic(double longitude, double latitude,
                                                        double obliquity);

// The Earth turns through this many degrees of sidereal time in a day of universal time
// (Meeus 12.4's linear coefficient).
inline constexpr double kSiderealDegreesPerDay = 360.98564736629;

// Greenwich sidereal time in [0, 360) at a universal date: mean, and apparent (the mean
// plus the equation of the equinoxes, the nutation in right ascension).
[[nodiscard]] double MeanSiderealTime(double universalDate);
[[nodiscard]] double ApparentSiderealTime(double universalDate, const CNutation& nutation);

}  // namespace velmora::almanac
