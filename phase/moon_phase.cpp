#include "moon_phase.h"

#include <cmath>
#include <cstdio>

#include "phase_texts.h"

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

constexpr double kDegreesToRadians = 0.017453292519943295;  // pi / 180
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

constexpr int kEpochYear = 85;  // years since 1900

int DaysInYear(int yearsSince1900) {
    // Every year of the time span that is divisible by 4 is a leap year, 2000 included.
    return yearsSince1900 % 4 == 0 ? 366 : 365;
}

std::string FormatPercentage(const char* format, double storedValue) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, storedValue);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

void CMoonPhase::WrapDegrees(double& degrees) {
    // Whole turns are added or removed one at a time, so the result equals exact
    // repeated addition; a remainder operation would turn 720 into 0 instead of 360.
    // A non-finite angle is left alone rather than looped on forever.
    if (!std::isfinite(degrees)) {
        return;
    }
    for (;;) {
        if (degrees < 0.0) {
            degrees += kFullTurn;
        } else if (degrees > kFullTurn) {
            degrees -= kFullTurn;
        } else {
            return;
        }
    }
}

double CMoonPhase::ToRadians(double degrees) {
    return degrees * kDegreesToRadians;
}

double CMoonPhase::ComputePhase(double days) {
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

    // The Moon's age is its elongation from the Sun; the lit fraction follows from it.
    const double age = (correctedLongitude + variation) - sunLongitude;
    return 50.0 * (1.0 - std::cos(ToRadians(age)));
}

double CMoonPhase::DayCount(const std::tm& universal) {
    double days =
        ((universal.tm_min * kDaysPerMinuteOfHour + universal.tm_sec * kDaysPerSecondOfHour) +
         universal.tm_hour) *
            kDaysPerHour +
        (universal.tm_yday + 1);
    // Whole years between the epoch and the moment's year, forwards from 1985 or
    // backwards for the years before it, so the count is true across the whole span.
    for (int year = kEpochYear; year < universal.tm_year; ++year) {
        days += DaysInYear(year);
    }
    for (int year = universal.tm_year; year < kEpochYear; ++year) {
        days -= DaysInYear(year);
    }
    return days;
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
    const int percentage = static_cast<int>(storedValue);
    if (percentage == kNewMoon) {
        return text += texts::kNew;
    }
    if (percentage == kFullMoon) {
        return text += texts::kFull;
    }
    // The unrounded next-day percentage is compared with the stored value, so a rise of
    // half a percent or less per day, or a tie, counts as shrinking.
    const bool growing = nextDayPercent > storedValue;
    if (percentage == kQuarter) {
        return text += growing ? texts::kFirstQuarter : texts::kLastQuarter;
    }
    text += growing ? texts::kGrowing : texts::kShrinking;
    text += ' ';
    if (storedValue > 50.0) {
        text += FormatPercentage(texts::kGibbousFormat, storedValue);
    } else if (storedValue < 50.0) {
        text += FormatPercentage(texts::kCrescentFormat, storedValue);
    }
    return text;
}

}  // namespace velmora
