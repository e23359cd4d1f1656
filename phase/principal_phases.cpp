#include "principal_phases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "moon_phase.h"
#include "phase_texts.h"

namespace velmora {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The elongation grows by at most about 15 degrees a day, so a day's step passes at most
// one of the principal phases, which lie 90 degrees apart; none is missed or counted
// twice.
constexpr std::int64_t kScanStep = kSecondsPerDay;
// A lunation is at most about 29.9 days; four phases always lie within this much.
constexpr std::int64_t kFourPhasesAtMost = 32 * kSecondsPerDay;
constexpr double kDegreesPerPhase = 90.0;
constexpr double kFullTurn = 360.0;

// Which quarter of its lunation the Moon is in at a moment: 0 from new moon up to first
// quarter, 1 up to full moon, 2 up to last quarter, 3 up to the next new moon.
int QuarterAt(std::int64_t seconds) {
    const CTimeValue time = *CTimeValue::FromSeconds(seconds);
    double elongation =
        std::fmod(CMoonPhase::ComputeElongation(CMoonPhase::DayCount(time.Universal())), kFullTurn);
    if (elongation < 0.0) {
        elongation += kFullTurn;  // may round up to 360, which is quarter 0 again
    }
    return static_cast<int>(elongation / kDegreesPerPhase) % kPrincipalPhases;
}

// The first second after `before` (whose quarter is `quarter`) and at most `after` at
// which the Moon is in the next quarter; the elongation only grows, so the seconds
// before it are all in the old quarter.
std::int64_t FirstSecondOfNextQuarter(std::int64_t before, std::int64_t after, int quarter) {
    while (after - before > 1) {
        const std::int64_t middle = before + (after - before) / 2;
        (QuarterAt(middle) == quarter ? before : after) = middle;
    }
    return after;
}

}  // namespace

std::vector<CPrincipalPhase> PrincipalPhases(const CTimeValue& from, const CTimeValue& to) {
    std::vector<CPrincipalPhase> phases;
    if (!(from < to)) {
        return phases;
    }
    // The scan starts a second early so that a phase reached exactly at `from` is found.
    std::int64_t before = std::max(from.Seconds() - 1, CTimeValue::kFirstSecond);
    int quarter = QuarterAt(before);
    const std::int64_t last = to.Seconds() - 1;
    while (before < last) {
        const std::int64_t after = std::min(before + kScanStep, last);
        const int next = QuarterAt(after);
        if (next != quarter) {
            const std::int64_t instant = FirstSecondOfNextQuarter(before, after, quarter);
            phases.push_back(
                {static_cast<EPrincipalPhase>(next), *CTimeValue::FromSeconds(instant)});
        }
        before = after;
        quarter = next;
    }
    return phases;
}

std::vector<CPrincipalPhase> NextPrincipalPhases(const CTimeValue& time, int count) {
    const std::int64_t start = time.Seconds() + 1;
    if (start > CTimeValue::kLastSecond || count <= 0) {
        return {};
    }
    const std::int64_t lunations = (static_cast<std::int64_t>(count) + 3) / kPrincipalPhases;
    const std::int64_t end =
        start + std::min(kFourPhasesAtMost * lunations, CTimeValue::kLastSecond - start);
    std::vector<CPrincipalPhase> phases =
        PrincipalPhases(*CTimeValue::FromSeconds(start), *CTimeValue::FromSeconds(end));
    if (phases.size() > static_cast<std::size_t>(count)) {
        phases.resize(static_cast<std::size_t>(count));
    }
    return phases;
}

std::string_view PhaseId(EPrincipalPhase kind) {
    switch (kind) {
        case EPrincipalPhase::NewMoon:
            return "new";
        case EPrincipalPhase::FirstQuarter:
            return "first_quarter";
        case EPrincipalPhase::FullMoon:
            return "full";
        case EPrincipalPhase::LastQuarter:
            return "last_quarter";
    }
    return {};
}

std::string_view PhaseName(EPrincipalPhase kind) {
    switch (kind) {
        case EPrincipalPhase::NewMoon:
            return texts::kNewMoonName;
        case EPrincipalPhase::FirstQuarter:
            return texts::kFirstQuarterName;
        case EPrincipalPhase::FullMoon:
            return texts::kFullMoonName;
        case EPrincipalPhase::LastQuarter:
            return texts::kLastQuarterName;
    }
    return {};
}

}  // namespace velmora
