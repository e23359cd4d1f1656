// The true phases of the Moon from J. Meeus, "Astronomical Algorithms", 2nd ed.
// (Willmann-Bell, 1998), chapter 49: the mean phase from the lunation number (49.1), the
// Sun's and the Moon's mean anomalies, the Moon's argument of latitude and the longitude of
// its ascending node (49.4 to 49.7), the Earth's eccentricity factor E (47.6), then the
// periodic terms of each kind of phase, the quarters' extra correction W and the fourteen
// planetary arguments A1 to A14. Meeus fitted the series to the ELP-2000/82 lunar theory.
#include "almanac/phase_series.h"

#include <array>
#include <cmath>
#include <complex>

#include "almanac/angle_multiples.h"
#include "math/angles.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

// T, Julian centuries from J2000, as the series counts them from k: 1236.85 lunations each.
constexpr double kLunationsPerCentury = 1236.85;

// One periodic term: `days` times E to the power `e`, times the sine of the argument
// moon * M' + sun * M + latitude * F.
struct CPeriodicTerm {
    double m_days;
    int m_e;
    int m_moon;
    int m_sun;
    int m_latitude;
};

// Meeus, chapter 49: the corrections of the new moon, of the full moon and of the quarters,
// each without its term in the node, -0.00017 sin(Omega), which all three share.
constexpr std::array<CPeriodicTerm, 24> kNewMoonTerms = {{
    {-0.40720, 0, 1, 0, 0},   {0.17241, 1, 0, 1, 0},   {0.01608, 0, 2, 0, 0},
    {0.01039, 0, 0, 0, 2},    {0.00739, 1, 1, -1, 0},  {-0.00514, 1, 1, 1, 0},
    {0.00208, 2, 0, 2, 0},    {-0.00111, 0, 1, 0, -2}, {-0.00057, 0, 1, 0, 2},
    {0.00056, 1, 2, 1, 0},    {-0.00042, 0, 3, 0, 0},  {0.00042, 1, 0, 1, 2},
    {0.00038, 1, 0, 1, -2},   {-0.00024, 1, 2, -1, 0}, {-0.00007, 0, 1, 2, 0},
    {0.00004, 0, 2, 0, -2},   {0.00004, 0, 0, 3, 0},   {0.00003, 0, 1, 1, -2},
    {0.00003, 0, 2, 0, 2},    {-0.00003, 0, 1, 1, 2},  {0.00003, 0, 1, -1, 2},
    {-0.00002, 0, 1, -1, -2}, {-0.00002, 0, 3, 1, 0},  {0.00002, 0, 4, 0, 0},
}};

constexpr std::array<CPeriodicTerm, 24> kFullMoonTerms = {{
    {-0.40614, 0, 1, 0, 0},   {0.17302, 1, 0, 1, 0},   {0.01614, 0, 2, 0, 0},
    {0.01043, 0, 0, 0, 2},    {0.00734, 1, 1, -1, 0},  {-0.00515, 1, 1, 1, 0},
    {0.00209, 2, 0, 2, 0},    {-0.00111, 0, 1, 0, -2}, {-0.00057, 0, 1, 0, 2},
    {0.00056, 1, 2, 1, 0},    {-0.00042, 0, 3, 0, 0},  {0.00042, 1, 0, 1, 2},
    {0.00038, 1, 0, 1, -2},   {-0.00024, 1, 2, -1, 0}, {-0.00007, 0, 1, 2, 0},
    {0.00004, 0, 2, 0, -2},   {0.00004, 0, 0, 3, 0},   {0.00003, 0, 1, 1, -2},
    {0.00003, 0, 2, 0, 2},    {-0.00003, 0, 1, 1, 2},  {0.00003, 0, 1, -1, 2},
    {-0.00002, 0, 1, -1, -2}, {-0.00002, 0, 3, 1, 0},  {0.00002, 0, 4, 0, 0},
}};

constexpr std::array<CPeriodicTerm, 24> kQuarterTerms = {{
    {-0.62801, 0, 1, 0, 0},   {0.17172, 1, 0, 1, 0},   {-0.01183, 1, 1, 1, 0},
    {0.00862, 0, 2, 0, 0},    {0.00804, 0, 0, 0, 2},   {0.00454, 1, 1, -1, 0},
    {0.00204, 2, 0, 2, 0},    {-0.00180, 0, 1, 0, -2}, {-0.00070, 0, 1, 0, 2},
    {-0.00040, 0, 3, 0, 0},   {-0.00034, 1, 2, -1, 0}, {0.00032, 1, 0, 1, 2},
    {0.00032, 1, 0, 1, -2},   {-0.00028, 2, 1, 2, 0},  {0.00027, 1, 2, 1, 0},
    {-0.00005, 0, 1, -1, -2}, {0.00004, 0, 2, 0, 2},   {-0.00004, 0, 1, 1, 2},
    {0.00004, 0, 1, -2, 0},   {0.00003, 0, 1, 1, -2},  {0.00003, 0, 0, 3, 0},
    {0.00002, 0, 2, 0, -2},   {0.00002, 0, 1, -1, 2},  {-0.00002, 0, 3, 1, 0},
}};

constexpr double kNodeTermDays = -0.00017;

// The planetary arguments A1 to A14: origin and degrees per lunation, and the amplitude
// in days of each one's term, which every kind of phase takes. A1 also has a term in T².
struct CPlanetaryArgument {
    double m_origin;
    double m_perLunation;
    double m_days;
};
constexpr std::array<CPlanetaryArgument, 14> kPlanetaryArguments = {{
    {299.77, 0.107408, 0.000325},
    {251.88, 0.016321, 0.000165},
    {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126},
    {84.66, 18.206239, 0.000110},
    {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},
    {154.84, 7.306860, 0.000056},
    {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},
    {291.34, 1.844379, 0.000040},
    {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035},
    {331.55, 3.592518, 0.000023},
}};
constexpr double kFirstPlanetaryArgumentPerCenturySquared = -0.009173;

// The fundamental arguments at lunation k, in degrees, and E.
struct CArguments {
    double m_sunAnomaly;   // M
    double m_moonAnomaly;  // M'
    double m_latitude;     // F
    double m_node;         // Omega
    double m_e;            // the Earth's eccentricity factor
};

CArguments ArgumentsAt(double k, double t) {
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    return {
        2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3,
        201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4,
        MeanArgumentOfLatitude(k),
        124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3,
        1.0 - 0.002516 * t - 0.0000074 * t2,
    };
}

template <std::size_t N>
double PeriodicCorrection(const std::array<CPeriodicTerm, N>& terms, const CArguments& a) {
    const std::array<double, 3> powersOfE = {1.0, a.m_e, a.m_e * a.m_e};
    const CMultiples moon(a.m_moonAnomaly), sun(a.m_sunAnomaly), latitude(a.m_latitude);
    double days = kNodeTermDays * SinDegrees(a.m_node);
    for (const CPeriodicTerm& term : terms) {
        const double sine =
            (moon(term.m_moon) * sun(term.m_sun) * latitude(term.m_latitude)).imag();
        days += term.m_days * powersOfE[static_cast<std::size_t>(term.m_e)] * sine;
    }
    return days;
}

// W, which the first quarter adds and the last quarter takes away.
double QuarterCorrection(const CArguments& a) {
    return 0.00306 - 0.00038 * a.m_e * CosDegrees(a.m_sunAnomaly) +
           0.00026 * CosDegrees(a.m_moonAnomaly) -
           0.00002 * CosDegrees(a.m_moonAnomaly - a.m_sunAnomaly) +
           0.00002 * CosDegrees(a.m_moonAnomaly + a.m_sunAnomaly) +
           0.00002 * CosDegrees(2.0 * a.m_latitude);
}

double PlanetaryCorrection(double k, double t) {
    double days = 0.0;
    for (std::size_t i = 0; i < kPlanetaryArguments.size(); ++i) {
        const CPlanetaryArgument& argument = kPlanetaryArguments[i];
        double degrees = argument.m_origin + argument.m_perLunation * k;
        if (i == 0) {
            degrees += kFirstPlanetaryArgumentPerCenturySquared * t * t;
        }
        days += argument.m_days * SinDegrees(degrees);
    }
    return days;
}

}  // namespace

double MeanArgumentOfLatitude(double k) {
    const double t = k / kLunationsPerCentury;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    return 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
}

double TruePhaseEphemerisDate(std::int64_t lunation, EPrincipalPhase kind) {
    // k counts lunations and their quarters.
    const double k = static_cast<double>(lunation) + 0.25 * static_cast<int>(kind);
    const double t = k / kLunationsPerCentury;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double meanPhase = kMeanNewMoonOfLunationZero + kMeanLunationDays * k + 0.00015437 * t2 -
                             0.000000150 * t3 + 0.00000000073 * t4;

    const CArguments arguments = ArgumentsAt(k, t);
    double correction = 0.0;
    switch (kind) {
        case EPrincipalPhase::NewMoon:
            correction = PeriodicCorrection(kNewMoonTerms, arguments);
            break;
        case EPrincipalPhase::FullMoon:
            correction = PeriodicCorrection(kFullMoonTerms, arguments);
            break;
        case EPrincipalPhase::FirstQuarter:
            correction =
                PeriodicCorrection(kQuarterTerms, arguments) + QuarterCorrection(arguments);
            break;
        case EPrincipalPhase::LastQuarter:
            correction =
                PeriodicCorrection(kQuarterTerms, arguments) - QuarterCorrection(arguments);
            break;
    }
    return meanPhase + correction + PlanetaryCorrection(k, t);
}

std::int64_t LunationNoLaterThan(std::int64_t unixSeconds) {
    const double julianDate = JulianDateOfSeconds(static_cast<double>(unixSeconds));
    return static_cast<std::int64_t>(
               std::floor((julianDate - kMeanNewMoonOfLunationZero) / kMeanLunationDays)) -
           1;
}

}  // namespace velmora::almanac
