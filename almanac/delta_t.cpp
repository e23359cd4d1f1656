#include "almanac/delta_t.h"

#include <cmath>

#include "math/polynomial.h"
#include "time/civil_calendar.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

// The long-term parabola of Morrison and Stephenson (2004), u in centuries from 1820.
double LongTermParabola(double year) {
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

}  // namespace

// F. Espenak and J. Meeus, "Five Millennium Canon of Solar Eclipses: -1999 to +3000",
// NASA/TP-2006-214141 (2006), section 2.6, "Polynomial expressions for Delta T", the pieces
// that cover 1800 to 2200. Each piece is a polynomial in t, years from its own origin.
double DeltaTSeconds(double year) {
    if (year < 1860.0) {
        return Polynomial(year - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                                          0.0000121272, -0.0000001699, 0.000000000875});
    }
    if (year < 1900.0) {
        return Polynomial(year - 1860.0,
                          {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    }
    if (year < 1920.0) {
        return Polynomial(year - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    }
    if (year < 1941.0) {
        return Polynomial(year - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    }
    if (year < 1961.0) {
        return Polynomial(year - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    }
    if (year < 1986.0) {
        return Polynomial(year - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    }
    if (year < 2005.0) {
        return Polynomial(year - 2000.0,
                          {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    }
    if (year < 2050.0) {
        return Polynomial(year - 2000.0, {62.92, 0.32217, 0.005589});
    }
    if (year < 2150.0) {
        // The parabola, less a linear term that closes the gap to the 2050 value.
        return LongTermParabola(year) - 0.5628 * (2150.0 - year);
    }
    return LongTermParabola(year);
}

double DeltaTDays(double julianDate) {
    return DeltaTSeconds(DecimalYear(julianDate)) / static_cast<double>(kSecondsPerDay);
}

double DynamicalFromUniversal(double universalDate) {
    return universalDate + DeltaTDays(universalDate);
}

std::int64_t UniversalSecondsFromDynamical(double jde, double deltaTDays) {
    return std::llround(SecondsOfJulianDate(UniversalFromDynamical(jde, deltaTDays)));
}

std::int64_t UniversalSecondsFromDynamical(double jde) {
    return std::llround(SecondsOfJulianDate(jde) - DeltaTSeconds(DecimalYear(jde)));
}

}  // namespace velmora::almanac
