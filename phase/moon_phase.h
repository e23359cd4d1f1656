#pragma once

#include <ctime>
#include <string>

#include "time/time_value.h"

namespace velmora {

// One phase report: built from a moment, it holds the lit percentage of the Moon's disc
// and a Russian sentence about it. All work happens in the constructor.
//
// The model is a low-precision evaluation of the Sun's and the Moon's ecliptic longitudes
// at a day count measured from 1985 January 0.0 UTC (1984-12-31 00:00 UTC). Every
// operation is evaluated in double precision in exactly the order written, so results
// are reproducible to the last bits of sin and cos.
class CMoonPhase {
  public:
    explicit CMoonPhase(const CTimeValue& time);

    // Lit percentage, 0 (new) to 100 (full), for a day count.
    [[nodiscard]] static double ComputePhase(double days);
    // The Moon's elongation from the Sun in degrees for a day count, the angle whose
    // cosine gives the lit percentage: 0 at new moon, 90 at first quarter, 180 at full
    // moon, 270 at last quarter, in whole turns added or removed. It always grows, by
    // about 10 to 15 degrees a day.
    [[nodiscard]] static double ComputeElongation(double days);
    // Brings an angle into the closed range [0, 360] by whole turns; 720 becomes 360.
    static void WrapDegrees(double& degrees);
    [[nodiscard]] static double ToRadians(double degrees);

    // The sentence, in Windows-1251, for a stored value. `nextDayPercent`, the model's
    // percentage a day later, tells growing from shrinking; it is not read for a new or a
    // full Moon.
    [[nodiscard]] static std::string ComposeSentence(double storedValue, double nextDayPercent);

    // Days since 1984-12-31 00:00 UTC, with the time of day as a fraction, for a
    // universal broken-down time.
    [[nodiscard]] static double DayCount(const std::tm& universal);

    // The sentence in Windows-1251, always beginning with "Луна сейчас ".
    std::string m_text;
    // The model's percentage plus 0.5, in [0.5, 100.5]. Truncated, it is the percentage
    // rounded half up; the sentence, the bar and the chart all work from it.
    double m_value = 0.0;
};

// What the sentence says of the Moon: new, full, at a quarter, or a crescent or gibbous
// Moon growing or shrinking.
enum class ESentenceKind {
    New,
    WaxingCrescent,
    FirstQuarter,
    WaxingGibbous,
    Full,
    WaningGibbous,
    LastQuarter,
    WaningCrescent,
};

// The sentence's kind for a stored value and the model's percentage a day later, decided
// as ComposeSentence decides between its texts.
[[nodiscard]] ESentenceKind SentenceKind(double storedValue, double nextDayPercent);

// The percentage the dialog's bar, the chart and the command line show for a stored value:
// the stored value truncated, which is the model's percentage rounded half up.
[[nodiscard]] constexpr int ShownPercent(double storedValue) {
    return static_cast<int>(storedValue);
}

}  // namespace velmora
