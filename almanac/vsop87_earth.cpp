// The Earth's heliocentric place from the planetary theory VSOP87 of P. Bretagnon and
// G. Francou, "Planetary theories in rectangular and spherical variables: VSOP87
// solutions", Astron. Astrophys. 202, 309 (1988): version D, spherical variables on the
// ecliptic and equinox of the date, as J. Meeus, "Astronomical Algorithms", 2nd ed.
// (Willmann-Bell, 1998), chapter 32 and Appendix III, truncates it for the Earth. The
// terms are those of Appendix III, with their coefficients to the full eleven decimals of
// the data file VSOP87D.ear (CDS catalogue VI/81), where Meeus rounds them.
#include "almanac/vsop87_earth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>

#include "math/angles.h"
#include "math/polynomial.h"
#include "time/julian_date.h"

namespace velmora::almanac {
namespace {

constexpr double kDaysPerJulianMillennium = 10.0 * kDaysPerJulianCentury;

// One periodic term, A cos(B + C tau): the amplitude A in radians (longitude, latitude) or
// astronomical units (radius vector), the phase B in radians and the frequency C in radians
// per Julian millennium of TDB from J2000.
struct CVsopTerm {
    double m_amplitude;
    double m_phase;
    double m_frequency;
};

// Each coordinate is a polynomial in tau whose coefficients are the sums of these series,
// the first (index 0) of the terms constant in tau, the next multiplied by tau, and so on.
// Appendix III keeps 64, 34, 20, 7, 3 and 1 terms of the longitude, 5 and 2 of the
// latitude and 40, 10, 6, 2 and 1 of the radius vector.

// The longitude L, series L0 to L5.
constexpr std::array<CVsopTerm, 64> kEarthLongitude0 = {{
    {1.75347045673, 0.00000000000, 0.00000000000},
    {0.03341656456, 4.66925680417, 6283.07584999140},
    {0.00034894275, 4.62610241759, 12566.15169998280},
    {0.00003417571, 2.82886579606, 3.52311834900},
    {0.00003497056, 2.74411800971, 5753.38488489680},
    {0.00003135896, 3.62767041758, 77713.77146812050},
    {0.00002676218, 4.41808351397, 7860.41939243920},
    {0.00002342687, 6.13516237631, 3930.20969621960},
    {0.00001273166, 2.03709655772, 529.69096509460},
    {0.00001324292, 0.74246356352, 11506.76976979360},
    {0.00000901855, 2.04505443513, 26.29831979980},
    {0.00001199167, 1.10962944315, 1577.34354244780},
    {0.00000857223, 3.50849156957, 398.14900340820},
    {0.00000779786, 1.17882652114, 5223.69391980220},
    {0.00000990250, 5.23268129594, 5884.92684658320},
    {0.00000753141, 2.53339053818, 5507.55323866740},
    {0.00000505264, 4.58292563052, 18849.22754997420},
    {0.00000492379, 4.20506639861, 775.52261132400},
    {0.00000356655, 2.91954116867, 0.06731030280},
    {0.00000284125, 1.89869034186, 796.29800681640},
    {0.00000242810, 0.34481140906, 5486.77784317500},
    {0.00000317087, 5.84901952218, 11790.62908865880},
    {0.00000271039, 0.31488607649, 10977.07880469900},
    {0.00000206160, 4.80646606059, 2544.31441988340},
    {0.00000205385, 1.86947813692, 5573.14280143310},
    {0.00000202261, 2.45767795458, 6069.77675455340},
    {0.00000126184, 1.08302630210, 20.77539549240},
    {0.00000155516, 0.83306073807, 213.29909543800},
    {0.00000115132, 0.64544911683, 0.98032106820},
    {0.00000102851, 0.63599846727, 4694.00295470760},
    {0.00000101724, 4.26679821365, 7.11354700080},
    {0.00000099206, 6.20992940258, 2146.16541647520},
    {0.00000132212, 3.41118275555, 2942.46342329160},
    {0.00000097607, 0.68101272270, 155.42039943420},
    {0.00000085128, 1.29870743025, 6275.96230299060},
    {0.00000074651, 1.75508916159, 5088.62883976680},
    {0.00000101895, 0.97569221824, 15720.83878487840},
    {0.00000084711, 3.67080093025, 71430.69561812909},
    {0.00000073547, 4.67926565481, 801.82093112380},
    {0.00000073874, 3.50319443167, 3154.68708489560},
    {0.00000078756, 3.03698313141, 12036.46073488820},
    {0.00000079637, 1.80791330700, 17260.15465469040},
    {0.00000085803, 5.98322631256, 161000.68573767410},
    {0.00000056963, 2.78430398043, 6286.59896834040},
    {0.00000061148, 1.81839811024, 7084.89678111520},
    {0.00000069627, 0.83297596966, 9437.76293488700},
    {0.00000056116, 4.38694880779, 14143.49524243060},
    {0.00000062449, 3.97763880587, 8827.39026987480},
    {0.00000051145, 0.28306864501, 5856.47765911540},
    {0.00000055577, 3.47006009062, 6279.55273164240},
    {0.00000041036, 5.36817351402, 8429.24126646660},
    {0.00000051605, 1.33282746983, 1748.01641306700},
    {0.00000051992, 0.18914945834, 12139.55350910680},
    {0.00000049000, 0.48735065033, 1194.44701022460},
    {0.00000039200, 6.16832995016, 10447.38783960440},
    {0.00000035566, 1.77597314691, 6812.76681508600},
    {0.00000036770, 6.04133859347, 10213.28554621100},
    {0.00000036596, 2.56955238628, 1059.38193018920},
    {0.00000033291, 0.59309499459, 17789.84561978500},
    {0.00000035954, 1.70876111898, 2352.86615377180},
    {0.00000040938, 2.39850881707, 19651.04848109800},
    {0.00000030047, 2.73975123935, 1349.86740965880},
    {0.00000030412, 0.44294464135, 83996.84731811189},
    {0.00000025352, 3.16470953405, 4690.47983635860},
}};

constexpr std::array<CVsopTerm, 34> kEarthLongitude1 = {{
    {6283.31966747491, 0.00000000000, 0.00000000000},
    {0.00206058863, 2.67823455584, 6283.07584999140},
    {0.00004303430, 2.63512650414, 12566.15169998280},
    {0.00000425264, 1.59046980729, 3.52311834900},
    {0.00000108977, 2.96618001993, 1577.34354244780},
    {0.00000093478, 2.59212835365, 18849.22754997420},
    {0.00000119261, 5.79557487799, 26.29831979980},
    {0.00000072122, 1.13846158196, 529.69096509460},
    {0.00000067768, 1.87472304791, 398.14900340820},
    {0.00000067327, 4.40918235168, 5507.55323866740},
    {0.00000059027, 2.88797038460, 5223.69391980220},
    {0.00000055976, 2.17471680261, 155.42039943420},
    {0.00000045407, 0.39803079805, 796.29800681640},
    {0.00000036369, 0.46624739835, 775.52261132400},
    {0.00000028958, 2.64707383882, 7.11354700080},
    {0.00000019097, 1.84628332577, 5486.77784317500},
    {0.00000020844, 5.34138275149, 0.98032106820},
    {0.00000018508, 4.96855124577, 213.29909543800},
    {0.00000016233, 0.03216483047, 2544.31441988340},
    {0.00000017293, 2.99116864949, 6275.96230299060},
    {0.00000015832, 1.43049285325, 2146.16541647520},
    {0.00000014615, 1.20532366323, 10977.07880469900},
    {0.00000011877, 3.25804815607, 5088.62883976680},
    {0.00000011514, 2.07502418155, 4694.00295470760},
    {0.00000009721, 4.23925472239, 1349.86740965880},
    {0.00000009969, 1.30262991097, 6286.59896834040},
    {0.00000009452, 2.69957062864, 242.72860397400},
    {0.00000012461, 2.83432285512, 1748.01641306700},
    {0.00000011808, 5.27379790480, 1194.44701022460},
    {0.00000008577, 5.64475868067, 951.71840625060},
    {0.00000010641, 0.76614199202, 553.56940284240},
    {0.00000007576, 5.30062664886, 2352.86615377180},
    {0.00000006385, 2.65033984967, 9437.76293488700},
    {0.00000006101, 4.66632584188, 4690.47983635860},
}};

constexpr std::array<CVsopTerm, 20> kEarthLongitude2 = {{
    {0.00052918870, 0.00000000000, 0.00000000000},
    {0.00008719837, 1.07209665242, 6283.07584999140},
    {0.00000309125, 0.86728818832, 12566.15169998280},
    {0.00000027339, 0.05297871691, 3.52311834900},
    {0.00000016334, 5.18826691036, 26.29831979980},
    {0.00000015752, 3.68457889430, 155.42039943420},
    {0.00000009541, 0.75742297675, 18849.22754997420},
    {0.00000008937, 2.05705419118, 77713.77146812050},
    {0.00000006952, 0.82673305410, 775.52261132400},
    {0.00000005064, 4.66284525271, 1577.34354244780},
    {0.00000004061, 1.03057162962, 7.11354700080},
    {0.00000003463, 5.14074632811, 796.29800681640},
    {0.00000003169, 6.05291851171, 5507.55323866740},
    {0.00000003020, 1.19246506441, 242.72860397400},
    {0.00000002886, 6.11652627155, 529.69096509460},
    {0.00000003810, 3.44050803490, 5573.14280143310},
    {0.00000002714, 0.30637881025, 398.14900340820},
    {0.00000002371, 4.38118838167, 5223.69391980220},
    {0.00000002538, 2.27992810679, 553.56940284240},
    {0.00000002079, 3.75435330484, 0.98032106820},
}};

constexpr std::array<CVsopTerm, 7> kEarthLongitude3 = {{
    {0.00000289226, 5.84384198723, 6283.07584999140},
    {0.00000034955, 0.00000000000, 0.00000000000},
    {0.00000016819, 5.48766912348, 12566.15169998280},
    {0.00000002962, 5.19577265202, 155.42039943420},
    {0.00000001288, 4.72200252235, 3.52311834900},
    {0.00000000635, 5.96925937141, 242.72860397400},
    {0.00000000714, 5.30045809128, 18849.22754997420},
}};

constexpr std::array<CVsopTerm, 3> kEarthLongitude4 = {{
    {0.00000114084, 3.14159265359, 0.00000000000},
    {0.00000007717, 4.13446589358, 6283.07584999140},
    {0.00000000765, 3.83803776214, 12566.15169998280},
}};

constexpr std::array<CVsopTerm, 1> kEarthLongitude5 = {{
    {0.00000000878, 3.14159265359, 0.00000000000},
}};

// The latitude B, series B0 and B1.
constexpr std::array<CVsopTerm, 5> kEarthLatitude0 = {{
    {0.00000279620, 3.19870156017, 84334.66158130829},
    {0.00000101643, 5.42248619256, 5507.55323866740},
    {0.00000080445, 3.88013204458, 5223.69391980220},
    {0.00000043806, 3.70444689758, 2352.86615377180},
    {0.00000031933, 4.00026369781, 1577.34354244780},
}};

constexpr std::array<CVsopTerm, 2> kEarthLatitude1 = {{
    {0.00000009030, 3.89729061890, 5507.55323866740},
    {0.00000006177, 1.73038850355, 5223.69391980220},
}};

// The radius vector R, series R0 to R4.
constexpr std::array<CVsopTerm, 40> kEarthRadius0 = {{
    {1.00013988799, 0.00000000000, 0.00000000000},
    {0.01670699626, 3.09846350771, 6283.07584999140},
    {0.00013956023, 3.05524609620, 12566.15169998280},
    {0.00003083720, 5.19846674381, 77713.77146812050},
    {0.00001628461, 1.17387749012, 5753.38488489680},
    {0.00001575568, 2.84685245825, 7860.41939243920},
    {0.00000924799, 5.45292234084, 11506.76976979360},
    {0.00000542444, 4.56409149777, 3930.20969621960},
    {0.00000472110, 3.66100022149, 5884.92684658320},
    {0.00000328780, 5.89983646482, 5223.69391980220},
    {0.00000345983, 0.96368617687, 5507.55323866740},
    {0.00000306784, 0.29867139512, 5573.14280143310},
    {0.00000174844, 3.01193636534, 18849.22754997420},
    {0.00000243189, 4.27349536153, 11790.62908865880},
    {0.00000211829, 5.84714540314, 1577.34354244780},
    {0.00000185752, 5.02194447178, 10977.07880469900},
    {0.00000109835, 5.05510636285, 5486.77784317500},
    {0.00000098316, 0.88681311277, 6069.77675455340},
    {0.00000086499, 5.68959778254, 15720.83878487840},
    {0.00000085825, 1.27083733351, 161000.68573767410},
    {0.00000062916, 0.92177108832, 529.69096509460},
    {0.00000057056, 2.01374292014, 83996.84731811189},
    {0.00000064903, 0.27250613787, 17260.15465469040},
    {0.00000049384, 3.24501240359, 2544.31441988340},
    {0.00000055736, 5.24159798933, 71430.69561812909},
    {0.00000042515, 6.01110242003, 6275.96230299060},
    {0.00000046963, 2.57805070386, 775.52261132400},
    {0.00000038968, 5.36071738169, 4694.00295470760},
    {0.00000044661, 5.53715807302, 9437.76293488700},
    {0.00000035660, 1.67468058995, 12036.46073488820},
    {0.00000031921, 0.18368229781, 5088.62883976680},
    {0.00000031846, 1.77775642085, 398.14900340820},
    {0.00000033193, 0.24370300098, 7084.89678111520},
    {0.00000038245, 2.39255343974, 8827.39026987480},
    {0.00000028464, 1.21344868176, 6286.59896834040},
    {0.00000037490, 0.82952922332, 19651.04848109800},
    {0.00000036957, 4.90107591914, 12139.55350910680},
    {0.00000034537, 1.84270693282, 2942.46342329160},
    {0.00000026275, 4.58896850401, 10447.38783960440},
    {0.00000027793, 1.89934330904, 6279.55273164240},
}};

constexpr std::array<CVsopTerm, 10> kEarthRadius1 = {{
    {0.00103018608, 1.10748969588, 6283.07584999140},
    {0.00001721238, 1.06442301418, 12566.15169998280},
    {0.00000702215, 3.14159265359, 0.00000000000},
    {0.00000032346, 1.02169059149, 18849.22754997420},
    {0.00000030799, 2.84353804832, 5507.55323866740},
    {0.00000024971, 1.31906709482, 5223.69391980220},
    {0.00000018485, 1.42429748614, 1577.34354244780},
    {0.00000010078, 5.91378194648, 10977.07880469900},
    {0.00000008634, 0.27146150602, 5486.77784317500},
    {0.00000008654, 1.42046854427, 6275.96230299060},
}};

constexpr std::array<CVsopTerm, 6> kEarthRadius2 = {{
    {0.00004359385, 5.78455133738, 6283.07584999140},
    {0.00000123633, 5.57934722157, 12566.15169998280},
    {0.00000012341, 3.14159265359, 0.00000000000},
    {0.00000008792, 3.62777733395, 77713.77146812050},
    {0.00000005689, 1.86958905084, 5573.14280143310},
    {0.00000003301, 5.47027913302, 18849.22754997420},
}};

constexpr std::array<CVsopTerm, 2> kEarthRadius3 = {{
    {0.00000144595, 4.27319435148, 6283.07584999140},
    {0.00000006729, 3.91697608662, 12566.15169998280},
}};

constexpr std::array<CVsopTerm, 1> kEarthRadius4 = {{
    {0.00000003858, 2.56384387339, 6283.07584999140},
}};

// The cosine and sine of an angle in radians, within 4e-16 of the exact values for the
// angles the series reach (up to 33,000 radians at the span's ends), at a fraction of the
// library's cost and at compile time too. The angle less its nearest multiple n of pi
// falls within pi/2 of zero, where the Taylor series to the 20th and 21st powers leave
// under 2e-17, and odd n turn both signs. Pi is taken in two pieces, the first cut to 31
// significant bits, so that its product with n (under 2^22 within 80,000 years of J2000)
// is exact.
struct CTurn {
    double m_cosine;
    double m_sine;
};

constexpr CTurn Turn(double radians) {
    constexpr double kPiHigh = 3.14159265346825122833251953125;  // 1686629713 / 2^29
    constexpr double kPiLow = 1.2154201013012385203e-10;         // pi - kPiHigh, to 20 digits
    static_assert(kPiHigh * (1 << 29) == 1686629713.0);
    // Added to a number of magnitude under 2^51, 1.5 * 2^52 leaves no bits below the units:
    // the sum holds the number rounded to the nearest integer, its last bit the parity.
    constexpr double kRounder = 0x1.8p52;
    const double shifted = radians * std::numbers::inv_pi + kRounder;
    const double n = shifted - kRounder;
    const double r = (radians - n * kPiHigh) - n * kPiLow;
    const double r2 = r * r;
    const double cosine =
        Polynomial(r2, {1.0, -1.0 / 2.0, 1.0 / 24.0, -1.0 / 720.0, 1.0 / 40320.0, -1.0 / 3628800.0,
                        1.0 / 479001600.0, -1.0 / 87178291200.0, 1.0 / 20922789888000.0,
                        -1.0 / 6402373705728000.0, 1.0 / 2432902008176640000.0});
    const double sine =
        r * Polynomial(
                r2, {1.0, -1.0 / 6.0, 1.0 / 120.0, -1.0 / 5040.0, 1.0 / 362880.0, -1.0 / 39916800.0,
                     1.0 / 6227020800.0, -1.0 / 1307674368000.0, 1.0 / 355687428096000.0,
                     -1.0 / 121645100408832000.0, 1.0 / 51090942171709440000.0});
    const std::uint64_t sign = (std::bit_cast<std::uint64_t>(shifted) & 1U) << 63U;
    return {std::bit_cast<double>(std::bit_cast<std::uint64_t>(cosine) ^ sign),
            std::bit_cast<double>(std::bit_cast<std::uint64_t>(sine) ^ sign)};
}

// The 195 terms share 68 frequencies, zero among them: the sums take the cosine and sine of
// each C tau once and turn each term by its phase, A cos(B + C tau) = A cos B cos C tau -
// A sin B sin C tau.
constexpr std::array<std::span<const CVsopTerm>, 13> kAllSeries = {
    kEarthLongitude0, kEarthLongitude1, kEarthLongitude2, kEarthLongitude3, kEarthLongitude4,
    kEarthLongitude5, kEarthLatitude0,  kEarthLatitude1,  kEarthRadius0,    kEarthRadius1,
    kEarthRadius2,    kEarthRadius3,    kEarthRadius4,
};
constexpr std::size_t kTermCount = [] {
    std::size_t count = 0;
    for (const std::span<const CVsopTerm> series : kAllSeries) {
        count += series.size();
    }
    return count;
}();
static_assert(kTermCount == 195);

// Each frequency once, in the order the series first name them, with room to spare...
struct CDistinctFrequencies {
    std::array<double, kTermCount> m_values{};
    std::size_t m_count = 0;
};
constexpr CDistinctFrequencies kDistinctFrequencies = [] {
    CDistinctFrequencies distinct;
    for (const std::span<const CVsopTerm> series : kAllSeries) {
        for (const CVsopTerm& term : series) {
            const auto end = distinct.m_values.begin() + distinct.m_count;
            if (std::find(distinct.m_values.begin(), end, term.m_frequency) == end) {
                distinct.m_values[distinct.m_count++] = term.m_frequency;
            }
        }
    }
    return distinct;
}();

// ...and without it.
constexpr auto kFrequencies = [] {
    std::array<double, kDistinctFrequencies.m_count> frequencies{};
    std::copy_n(kDistinctFrequencies.m_values.begin(), frequencies.size(), frequencies.begin());
    return frequencies;
}();
static_assert(kFrequencies.size() == 68);

// A term ready to sum: A cos B, A sin B, and the index of C among the distinct frequencies.
struct CTurnedTerm {
    double m_cosine;
    double m_sine;
    std::size_t m_frequency;
};

template <std::size_t N>
constexpr std::array<CTurnedTerm, N> Turned(const std::array<CVsopTerm, N>& terms) {
    std::array<CTurnedTerm, N> turned{};
    for (std::size_t i = 0; i < N; ++i) {
        const CTurn phase = Turn(terms[i].m_phase);
        turned[i] = {
            terms[i].m_amplitude * phase.m_cosine,
            terms[i].m_amplitude * phase.m_sine,
            static_cast<std::size_t>(
                std::find(kFrequencies.begin(), kFrequencies.end(), terms[i].m_frequency) -
                kFrequencies.begin()),
        };
    }
    return turned;
}

constexpr auto kLongitude0 = Turned(kEarthLongitude0);
constexpr auto kLongitude1 = Turned(kEarthLongitude1);
constexpr auto kLongitude2 = Turned(kEarthLongitude2);
constexpr auto kLongitude3 = Turned(kEarthLongitude3);
constexpr auto kLongitude4 = Turned(kEarthLongitude4);
constexpr auto kLongitude5 = Turned(kEarthLongitude5);
constexpr auto kLatitude0 = Turned(kEarthLatitude0);
constexpr auto kLatitude1 = Turned(kEarthLatitude1);
constexpr auto kRadius0 = Turned(kEarthRadius0);
constexpr auto kRadius1 = Turned(kEarthRadius1);
constexpr auto kRadius2 = Turned(kEarthRadius2);
constexpr auto kRadius3 = Turned(kEarthRadius3);
constexpr auto kRadius4 = Turned(kEarthRadius4);

// A coordinate's series, from the power 0 of tau up.
constexpr std::array<std::span<const CTurnedTerm>, 6> kLongitude = {
    kLongitude0, kLongitude1, kLongitude2, kLongitude3, kLongitude4, kLongitude5,
};
constexpr std::array<std::span<const CTurnedTerm>, 2> kLatitude = {kLatitude0, kLatitude1};
constexpr std::array<std::span<const CTurnedTerm>, 5> kRadius = {
    kRadius0, kRadius1, kRadius2, kRadius3, kRadius4,
};

using CTurns = std::array<CTurn, kFrequencies.size()>;

// The coordinate's series summed and weighted by the powers of tau, by Horner's rule.
template <std::size_t N>
double Coordinate(const std::array<std::span<const CTurnedTerm>, N>& series, const CTurns& turns,
                  double tau) {
    double value = 0.0;
    for (std::size_t i = N; i-- > 0;) {
        double sum = 0.0;
        for (const CTurnedTerm& term : series[i]) {
            const CTurn& turn = turns[term.m_frequency];
            sum += term.m_cosine * turn.m_cosine - term.m_sine * turn.m_sine;
        }
        value = value * tau + sum;
    }
    return value;
}

}  // namespace

CHeliocentricPlace EarthHeliocentricPlace(double jde) {
    const double tau = (jde - kJulianDateOfJ2000) / kDaysPerJulianMillennium;
    CTurns turns;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        turns[i] = Turn(kFrequencies[i] * tau);
    }
    return {
        Revolution(DegreesOfRadians(Coordinate(kLongitude, turns, tau))),
        DegreesOfRadians(Coordinate(kLatitude, turns, tau)),
        Coordinate(kRadius, turns, tau),
    };
}

}  // namespace velmora::almanac
