#include <benchmark/benchmark.h>

#include <ctime>

#include "forecast.h"
#include "moon_phase.h"
#include "test_support.h"

namespace {

using velmora::CMoonPhase;
using velmora::CTimeValue;

// Day counts in 1985, 2002 and 2038: the later the date, the more whole turns the angle
// reductions remove one at a time.
void BM_ComputePhase(benchmark::State& state) {
    const double days = static_cast<double>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CMoonPhase::ComputePhase(days));
    }
}
BENCHMARK(BM_ComputePhase)->Arg(167)->Arg(6360)->Arg(19376);

CTimeValue ReferenceMoment() {
    return CTimeValue::FromSeconds(velmora::testing::kReferenceNoon).value();
}

void BM_MoonPhaseReport(benchmark::State& state) {
    const CTimeValue time = ReferenceMoment();
    for (auto _ : state) {
        CMoonPhase report(time);
        benchmark::DoNotOptimize(report.m_value);
    }
}
BENCHMARK(BM_MoonPhaseReport);

// What one press of the calculate button computes: the report and its forecast.
void BM_WholeCalculation(benchmark::State& state) {
    const CTimeValue time = ReferenceMoment();
    for (auto _ : state) {
        CMoonPhase report(time);
        auto forecast = velmora::ComputeForecast(time);
        benchmark::DoNotOptimize(report.m_value);
        benchmark::DoNotOptimize(forecast.data());
    }
}
BENCHMARK(BM_WholeCalculation);

}  // namespace

BENCHMARK_MAIN();
