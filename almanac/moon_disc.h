#pragma once

#include <cstdint>
#include <optional>

#include "almanac/geographic_place.h"
#include "almanac/libration.h"
#include "almanac/moon_position.h"
#include "almanac/sun_position.h"

namespace velmora::almanac {

// How the Moon's disc looks at a moment: how much of it is lit and which way the lit side
// faces, and, from a place on the Earth, where the Moon stands in the sky and how its
// disc is turned there. Angles are in degrees.

// The Moon seen from a place: what turns the disc's picture to the observer's sky.
struct CMoonAtPlace {
    // The parallactic angle q: the position angle of the zenith at the Moon's centre,
    // from the disc's north point through east, in [-180, 180]: negative while the Moon is
    // east of the meridian, 0 on it south of the zenith, 180 north of it. A direction on
    // the disc at position angle p stands at p - q from the top of the disc as the observer
    // sees it, counted the same way round (anticlockwise on the sky).
    double m_parallacticAngle;
    // The altitude of the Moon's centre above the observer's true horizon, in [-90, 90],
    // as it stands geometrically (no refraction, which lifts the Moon by about half a
    // degree at the horizon and by about a minute of arc at 45 degrees).
    double m_altitude;
    // The same as it is seen, lifted by standard refraction (ApparentAltitude), as the
    // almanacs give it.
    double m_apparentAltitude;
    // The azimuth from north through east, in [0, 360).
    double m_azimuth;
    // The libration the observer sees (TopocentricLibration), which turns the picture's
    // face: MoonDiscAt gives it, MoonAtPlace, which has no date, leaves it at nought.
    CLibration m_libration{};
};

struct CMoonDisc {
    // The lit fraction of the disc's area, k in [0, 1]: 0 at a new moon, 1 at a full one.
    double m_illuminatedFraction;
    // The position angle chi of the midpoint of the bright limb, from the disc's north
    // point (towards the north celestial pole) through east, in [0, 360). The bright limb
    // faces the Sun: about 270 (west) while the Moon waxes, about 90 (east) while it wanes.
    double m_brightLimbAngle;
    // From a place, when one is given. The three angles come together or not at all, hence
    // one optional rather than three.
    std::optional<CMoonAtPlace> m_atPlace;
};

// The disc at an instant in universal time, as Unix seconds, within 1800 to 2199, and from
// `place` when one is given.
//
// The lit fraction and the bright limb are those of the Moon's and the Sun's apparent
// places seen from the centre of the Earth, as the almanacs give them. From the surface
// the Moon is shifted by up to a degree of parallax, which moves the lit fraction by under
// 0.01 and the bright limb's angle by a degree or so, close to a new moon more: the
// picture's geometry takes the altitude, the azimuth and the parallactic angle from the
// place (topocentric) and the phase from the centre.
[[nodiscard]] CMoonDisc MoonDiscAt(std::int64_t unixSeconds,
                                   const std::optional<CGeographicPlace>& place);

// The two halves of it, from places already worked out, for those who have them.

// The lit fraction and the bright limb's angle from the Moon's and the Sun's apparent
// geocentric places (the `m_atPlace` of the result stays empty).
[[nodiscard]] CMoonDisc LitDisc(const CEquatorialPlace& moon, const CSunPlace& sun);

// The altitude at which a body whose geometric altitude is `altitude` degrees is seen
// under standard refraction (1010 hPa, 10 degrees Celsius). Below -1 degree, where none of
// the Moon shows (its upper limb clears the horizon from a centre's -0.85 degree or so),
// the altitude as it is.
[[nodiscard]] double ApparentAltitude(double altitude);

// The Moon seen from `place`, from its apparent geocentric place and the Greenwich
// apparent sidereal time (degrees) at the same instant.
[[nodiscard]] CMoonAtPlace MoonAtPlace(const CEquatorialPlace& moon, double siderealTime,
                                       const CGeographicPlace& place);

}  // namespace velmora::almanac
