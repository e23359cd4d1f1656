#include "phase/moon_phase.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "math/angles.h"
#include "phase/phase_texts.h"

namespace velmora {
namespace {

// The Sun.
constexpr double kSolarDailyMotion = 0.9856473320990837;  // 360 / 365.2422, degrees per day
constexpr double kSolarLongitudeAtEpoch = 279.611371;
constexpr double kSolarPerigeeAtEpoch = 282.680403;
constexpr double kSolarCentreFactor = 1.9154460375771332;  // (360 / pi) * eccentricity 0.01671542

// The Moon.
constexpr double kLunarDailyMotion = 13.1763966;
constexpr double kLunarLongitudeAtEpoch = 18.251907;
constexpr double kLunarPerigeeDailyMotion = 0.1114041;
constexpr double kLunarPerigeeAtEpoch = 192.917585;
constexpr double kEvection = 1.2739;
constexpr double kAnnualEquation = 0.1858;
constexpr double kThirdCorrection = 0.37;
constexpr double kLunarEquationOfCentre = 6.2886;
constexpr double kFourthCorrection = 0.214;
constexpr double kVariation = 0.6583;

constexpr double kFullTurn = 360.0;

// Day-count factors: 1/60, 1/3600 and 1/24 as multiplications.
constexpr double kDaysPerMinuteOfHour = 0.016666666666666666;
constexpr double kDaysPerSecondOfHour = 0.0002777777777777778;
constexpr double kDaysPerHour = 0.041666666666666664;

// The report stores the percentage plus one half, so truncation rounds half up.
constexpr double kRoundingOffset = 0.5;
constexpr int kNewMoon = 0;
constexpr int kQuarter = 50;
constexpr int kFullMoon = 100;

constexpr int kEpochYear = 85;     // years since 1900
constexpr int kTmYearBase = 1900;  // tm_year counts years since 1900

int DaysInYear(int yearsSince1900) {
    return IsLeapYear(kTmYearBase + yearsSince1900) ? 366 : 365;
}

// The day count after adding the lengths of the years from `first` up to, not including,
// `last` (years since 1900) to `days` one year at a time, or subtracting them when
// `direction` is -1, with every step rounded to a double as a year-by-year loop rounds
// it; at a cost that does not grow with the number of years.
//
// Why it is the loop's double: once the running count is at least 366 days from zero and
// moves away from it, adding a whole number of days is exact, except when the count
// passes a power of two 2^m, where the sum is rounded to the new binade's spacing,
// 2^(m-52). Whole days are a multiple of that spacing, so the rounding acts on the
// count's fraction alone and is the same whichever year is being added. The loop's
// result is therefore the count with its fraction rounded once for each power of two
// passed, in turn, plus the whole days, which then add exactly. The first steps, which
// may start nearer zero or cross it, are taken one at a time like the loop's.
double AddWholeYears(double days, int first, int last, int direction) {
    constexpr double kStepsCrossOneBinadeAtMost = 366.0;
    int year = first;
    for (; year < last &&
           (std::abs(days) < kStepsCrossOneBinadeAtMost || (days < 0.0) != (direction < 0));
         ++year) {
        days += direction * DaysInYear(year);
    }
    if (year == last) {
        return days;
    }
    const std::int64_t wholeDays =
        DaysFromCivil(kTmYearBase + last, 1, 1) - DaysFromCivil(kTmYearBase + year, 1, 1);
    for (int m = std::ilogb(days) + 1;; ++m) {
        const double power = std::ldexp(1.0, m);
        // The count passes 2^m if its whole days reach it (its fraction is below one).
        if (static_cast<double>(wholeDays) + std::floor(std::abs(days)) < power) {
            break;
        }
        // Rounds the fraction to the spacing of [2^m, 2^(m+1)), ties to even, as the sum
        // that lands there is rounded; taking the power back off is exact.
        const double signedPower = std::copysign(power, days);
        days = (days + signedPower) - signedPower;
    }
    return days + static_cast<double>(direction * wholeDays);
}

// degrees - 360 * trunc(degrees / 360), exactly, as fmod gives it (but for the sign of a
// zero remainder, which the callers do not read), at a cost that does not
// depend on the angle (fmod's grows with it). Below 2^53 the whole part of the quotient
// times 360 is a double, and so is the difference, since both are multiples of the
// angle's spacing and the difference is below 720. The division may round the quotient
// up to the next whole number; one exact correction undoes that.
double TurnRemainder(double degrees) {
    constexpr double kExactQuotientLimit = 0x1p53;
    if (std::abs(degrees) >= kExactQuotientLimit) {
        return std::fmod(degrees, kFullTurn);
    }
    const double remainder = degrees - std::trunc(degrees / kFullTurn) * kFullTurn;
    if (degrees > 0.0 && remainder < 0.0) {
        return remainder + kFullTurn;
    }
    if (degrees < 0.0 && remainder > 0.0) {
        return remainder - kFullTurn;
    }
    return remainder;
}

std::string FormatPercentage(const char* format, double storedValue) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, storedValue);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

// "увеличивается Gibbous (74% от полной)": the direction, a space and the formatted shape.
std::string Joined(std::string_view direction, const char* format, double storedValue) {
    return std::string(direction) + ' ' + FormatPercentage(format, storedValue);
}

}  // namespace

void CMoonPhase::WrapDegrees(double& degrees) {
    // By definition whole turns are removed one at a time: while the angle is below 0,
    // 360 is added; while it is above 360, 360 is subtracted. So 0 and 360 stay, 720
    // becomes 360 (a plain remainder would give 0) and the result lies in [0, 360].
    // This gives that loop's double at a fixed cost:
    // - Above 360, each subtraction is exact while the angle is below 2^56, since 360 is
    //   then a multiple of the angle's spacing; the loop stops at the one value in
    //   (0, 360] that differs from the angle by whole turns. The exact remainder gives
    //   that value, or 0 where the loop stops at 360.
    // - Below 0, the additions are exact until the angle lies in [-360, 0); the last one
    //   then rounds once. The exact remainder gives that angle directly, except 0 where
    //   it is -360, whose last step gives +0.
    // - From 0 to 360 (and -0, and NaN) the loop does nothing.
    // Beyond 2^56 degrees the loop's own steps round, and from 2^62 on they change
    // nothing, so the loop would never end; there this gives the exact remainder instead.
    // A non-finite angle is left alone.
    if (!std::isfinite(degrees)) {
        return;
    }
    if (degrees < 0.0) {
        const double lastBelowZero = TurnRemainder(degrees);  // in (-360, 0]
        degrees = lastBelowZero == 0.0 ? 0.0 : lastBelowZero + kFullTurn;
    } else if (degrees > kFullTurn) {
        const double remainder = TurnRemainder(degrees);
        degrees = remainder == 0.0 ? kFullTurn : remainder;
    }
}

double CMoonPhase::ToRadians(double degrees) {
    return degrees * kRadiansPerDegree;
}

double CMoonPhase::ComputePhase(double days) {
    return 50.0 * (1.0 - std::cos(ToRadians(ComputeElongation(days))));
}

double CMoonPhase::ComputeElongation(double days) {
    // The Sun: mean longitude, mean anomaly and true longitude.
    double sunMean = days * kSolarDailyMotion;
    WrapDegrees(sunMean);
    double sunAnomaly = sunMean + kSolarLongitudeAtEpoch - kSolarPerigeeAtEpoch;
    WrapDegrees(sunAnomaly);
    double sunLongitude =
        std::sin(ToRadians(sunAnomaly)) * kSolarCentreFactor + sunMean + kSolarLongitudeAtEpoch;
    WrapDegrees(sunLongitude);

    // The Moon: mean longitude and mean anomaly.
    double moonMean = days * kLunarDailyMotion + kLunarLongitudeAtEpoch;
    WrapDegrees(moonMean);
    double moonAnomaly = moonMean - days * kLunarPerigeeDailyMotion - kLunarPerigeeAtEpoch;
    WrapDegrees(moonAnomaly);

    // Perturbations of the Moon's anomaly and longitude; none of these is wrapped.
    const double evection =
        kEvection * std::sin(ToRadians(2.0 * (moonMean - sunLongitude) - moonAnomaly));
    const double annualEquation = kAnnualEquation * std::sin(ToRadians(sunAnomaly));
    const double thirdCorrection = kThirdCorrection * std::sin(ToRadians(sunAnomaly));
    const double correctedAnomaly = ((evection + moonAnomaly) - annualEquation) - thirdCorrection;
    const double equationOfCentre = kLunarEquationOfCentre * std::sin(ToRadians(correctedAnomaly));
    const double fourthCorrection = kFourthCorrection * std::sin(ToRadians(2.0 * correctedAnomaly));
    const double correctedLongitude =
        (((evection + moonMean) + equationOfCentre) - annualEquation) + fourthCorrection;
    const double variation =
        kVariation * std::sin(ToRadians(2.0 * (correctedLongitude - sunLongitude)));

    // The Moon's age: its elongation from the Sun, not brought into [0, 360].
    return (correctedLongitude + variation) - sunLongitude;
}

double CMoonPhase::DayCount(const std::tm& universal) {
    const double days =
        ((universal.tm_min * kDaysPerMinuteOfHour + universal.tm_sec * kDaysPerSecondOfHour) +
         universal.tm_hour) *
            kDaysPerHour +
        (universal.tm_yday + 1);
    // Whole years between the epoch and the moment's year, forwards from 1985 or
    // backwards for the years before it, so the count is true across the whole span.
    return universal.tm_year >= kEpochYear ? AddWholeYears(days, kEpochYear, universal.tm_year, +1)
                                           : AddWholeYears(days, universal.tm_year, kEpochYear, -1);
}

CMoonPhase::CMoonPhase(const CTimeValue& time) {
    const double days = DayCount(time.Universal());
    m_value = ComputePhase(days) + kRoundingOffset;
    // A new or full Moon needs no look at the next day.
    const int percentage = static_cast<int>(m_value);
    const bool needsNextDay = percentage != kNewMoon && percentage != kFullMoon;
    m_text = ComposeSentence(m_value, needsNextDay ? ComputePhase(days + 1.0) : 0.0);
}

std::string CMoonPhase::ComposeSentence(double storedValue, double nextDayPercent) {
    std::string text(texts::kPrefix);
    switch (SentenceKind(storedValue, nextDayPercent)) {
        case ESentenceKind::New:
            return text += texts::kNew;
        case ESentenceKind::Full:
            return text += texts::kFull;
        case ESentenceKind::FirstQuarter:
            return text += texts::kFirstQuarter;
        case ESentenceKind::LastQuarter:
            return text += texts::kLastQuarter;
        case ESentenceKind::WaxingGibbous:
            return text += Joined(texts::kGrowing, texts::kGibbousFormat, storedValue);
        case ESentenceKind::WaningGibbous:
            return text += Joined(texts::kShrinking, texts::kGibbousFormat, storedValue);
        case ESentenceKind::WaxingCrescent:
            return text += Joined(texts::kGrowing, texts::kCrescentFormat, storedValue);
        case ESentenceKind::WaningCrescent:
            return text += Joined(texts::kShrinking, texts::kCrescentFormat, storedValue);
    }
    return text;
}

ESentenceKind SentenceKind(double storedValue, double nextDayPercent) {
    const int percentage = static_cast<int>(storedValue);
    if (percentage == kNewMoon) {
        return ESentenceKind::New;
    }
    if (percentage == kFullMoon) {
        return ESentenceKind::Full;
    }
    // The unrounded next-day percentage is compared with the stored value, so a rise of
    // half a percent or less per day, or a tie, counts as shrinking.
    const bool growing = nextDayPercent > storedValue;
    if (percentage == kQuarter) {
        return growing ? ESentenceKind::FirstQuarter : ESentenceKind::LastQuarter;
    }
    // Every other stored value lies off 50, where the quarter's [50, 51) begins.
    if (storedValue > 50.0) {
        return growing ? ESentenceKind::WaxingGibbous : ESentenceKind::WaningGibbous;
    }
    return growing ? ESentenceKind::WaxingCrescent : ESentenceKind::WaningCrescent;
}

}  // namespace velmora
