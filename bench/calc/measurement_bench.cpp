// Time of one CheckMeasurement call: a spur and a helical gear with the
// recommended ball, and a gear whose recommended ball needs the search for a
// size that passes the checks.
#include <gearspan/measurement_checks.h>

#include <benchmark/benchmark.h>

namespace {

void Check(benchmark::State& state, gearspan::TGearInputs gear)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gearspan::CheckMeasurement(gear));
}

BENCHMARK_CAPTURE(Check, spur, gearspan::TGearInputs{20, 2, 20, 0, 0.02, 0, -0.05, -0.1});
BENCHMARK_CAPTURE(Check, helical, gearspan::TGearInputs{16, 5, 20, 25, 0.04, 0.2, -0.05, -0.15});
BENCHMARK_CAPTURE(Check, helical_left_hand, gearspan::TGearInputs{100, 2, 20, -30, 0, 0, 0, 0});
BENCHMARK_CAPTURE(Check, undercut_spur, gearspan::TGearInputs{8, 1, 20, 0, 0, 0, 0, 0});

}  // namespace

BENCHMARK_MAIN();
