#pragma once

namespace velmora::almanac {

// A place on the Earth, as an observer stands on it: geodetic latitude and longitude in
// degrees, north and east positive.
struct CGeographicPlace {
    double m_latitude;
    double m_longitude;
};

}  // namespace velmora::almanac
