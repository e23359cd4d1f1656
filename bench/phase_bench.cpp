#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "almanac/eclipses/eclipses.h"
#include "almanac/principal_phases.h"
#include "cli/calendar_writer.h"
#include "phase/forecast.h"
#include "phase/moon_phase.h"
#include "place/place.h"
#include "report/moon_report.h"
#include "testing/test_support.h"

namespace {

using velmora::CMoonPhase;
using velmora::CTimeValue;

// The model at day counts in 1985, 2038 and 2199, and in 1800: the cost must not grow with
// the distance from the 1985 epoch.
void BM_ComputePhase(benchmark::State& state) {
    const double days = static_cast<double>(state.range(0)) + 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CMoonPhase::ComputePhase(days));
    }
}
BENCHMARK(BM_ComputePhase)->Arg(167)->Arg(19376)->Arg(78500)->Arg(-67000);

// Noon UTC on 16 June of 1985, 2038, 2199 and 1800, in seconds since 1970.
constexpr std::int64_t kJune1985 = 487771200;
constexpr std::int64_t kJune2038 = 2160302400;
constexpr std::int64_t kJune2199 = 7240968000;
constexpr std::int64_t kJune1800 = -5350276800;

void BM_MoonPhaseReport(benchmark::State& state) {
    const CTimeValue time = CTimeValue::FromSeconds(state.range(0)).value();
    for (auto _ : state) {
        CMoonPhase report(time);
        benchmark::DoNotOptimize(report.m_value);
    }
}
BENCHMARK(BM_MoonPhaseReport)
    ->Arg(velmora::testing::kReferenceNoon)
    ->Arg(kJune1985)
    ->Arg(kJune2199)
    ->Arg(kJune1800);

// What one press of the calculate button computes: the report and its forecast.
void BM_WholeCalculation(benchmark::State& state) {
    const CTimeValue time = CTimeValue::FromSeconds(state.range(0)).value();
    for (auto _ : state) {
        CMoonPhase report(time);
        auto forecast = velmora::ComputeForecast(time);
        benchmark::DoNotOptimize(report.m_value);
        benchmark::DoNotOptimize(forecast.data());
    }
}
BENCHMARK(BM_WholeCalculation)
    ->Arg(velmora::testing::kReferenceNoon)
    ->Arg(kJune1985)
    ->Arg(kJune2038)
    ->Arg(kJune2199)
    ->Arg(kJune1800);

// Every principal phase of the span's four centuries, 19,789 instants: at most 30 ms.
void BM_PrincipalPhasesOfTheSpan(benchmark::State& state) {
    const CTimeValue first = CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value();
    const CTimeValue last = CTimeValue::FromSeconds(CTimeValue::kLastSecond).value();
    for (auto _ : state) {
        auto phases = velmora::PrincipalPhases(first, last);
        benchmark::DoNotOptimize(phases.data());
    }
}
BENCHMARK(BM_PrincipalPhasesOfTheSpan)->Unit(benchmark::kMillisecond);

// A month at a glance with every day's rise and set of the Moon, at Moscow (range(0) 1):
// at most 2 ms. Without a place (0) the month the dialog's drop-down calendar works out,
// its discs alone.
void BM_ComposeMonth(benchmark::State& state) {
    velmora::CWhere where;
    if (state.range(0) != 0) {
        where = {velmora::CPlace{{55.7558, 37.6178}, velmora::EPlaceSource::Option},
                 "Europe/Moscow"};
    }
    for (auto _ : state) {
        const velmora::CMonthReport month = velmora::ComposeMonth(2025, 8, where);
        benchmark::DoNotOptimize(month.m_days.data());
    }
}
BENCHMARK(BM_ComposeMonth)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A stream that takes every character and keeps none.
class CDiscardingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char* /*s*/, std::streamsize count) override { return count; }
};

// Every eclipse of 1800 to 2199, lunar (range(0) 0) or solar (1), as the calendar of the
// span finds them: at most 20 ms for both.
void BM_EclipsesOfTheSpan(benchmark::State& state) {
    const CTimeValue first = CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value();
    const CTimeValue last = CTimeValue::FromSeconds(CTimeValue::kLastSecond).value();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            auto eclipses = velmora::LunarEclipses(first, last);
            benchmark::DoNotOptimize(eclipses.data());
        } else {
            auto eclipses = velmora::SolarEclipses(first, last);
            benchmark::DoNotOptimize(eclipses.data());
        }
    }
}
BENCHMARK(BM_EclipsesOfTheSpan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What velmora-cli --ics does for the whole span, phases, eclipses, perigees and apogees,
// less the writing to a file, without a place (range(0) 0) and for Moscow, which looks at
// every eclipse from there (1): at most 0.35 s for some 32,000 events, of which libical's
// part, building and writing each event, is about a third, and the supermoon mark of each
// full and new moon, which finds the perigee and apogee either side of it, a sixth.
void BM_CalendarOfTheSpan(benchmark::State& state) {
    const CTimeValue first = CTimeValue::FromSeconds(CTimeValue::kFirstSecond).value();
    const CTimeValue last = CTimeValue::FromSeconds(CTimeValue::kLastSecond).value();
    velmora::CWhere where;
    if (state.range(0) == 1) {
        where.m_place = velmora::CPlace{{55.7558, 37.6178}, velmora::EPlaceSource::Option};
    }
    CDiscardingBuffer discard;
    std::ostream out(&discard);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::cli::WriteCalendar(out, first, last, where, first));
    }
}
BENCHMARK(BM_CalendarOfTheSpan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
