// Joins velmora_bench, whose main is phase_bench.cpp's.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "almanac/moon_rise_set.h"

namespace {

using velmora::almanac::CGeographicPlace;

constexpr std::int64_t kDay = 86400;
// 2024-01-01 05:00 UTC, local midnight in Washington.
constexpr std::int64_t kWashingtonMidnight = 1704085200;
constexpr CGeographicPlace kWashington{38.8895, -77.0353};
constexpr CGeographicPlace kTromso{69.6492, 18.9553};

// Every rise and set of a fortnight and a day, as the report lists them: at most 1 ms,
// asked at once (range(1) 0) or a local day at a time (range(1) 1), at Washington
// (range(0) 0) or Tromso (1).
void BM_MoonRiseSetFifteenDays(benchmark::State& state) {
    const CGeographicPlace& place = state.range(0) == 0 ? kWashington : kTromso;
    const bool dayByDay = state.range(1) != 0;
    for (auto _ : state) {
        if (dayByDay) {
            for (std::int64_t day = 0; day < 15; ++day) {
                auto crossings =
                    velmora::almanac::MoonRisesAndSets(place, kWashingtonMidnight + day * kDay,
                                                       kWashingtonMidnight + (day + 1) * kDay);
                benchmark::DoNotOptimize(crossings.data());
            }
        } else {
            auto crossings = velmora::almanac::MoonRisesAndSets(place, kWashingtonMidnight,
                                                                kWashingtonMidnight + 15 * kDay);
            benchmark::DoNotOptimize(crossings.data());
        }
    }
}
BENCHMARK(BM_MoonRiseSetFifteenDays)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
