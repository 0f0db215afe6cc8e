// The five transcendental values of one request (cos and sin of α_n, cos β,
// arctan of tan α_t, cos α_t), once from the fast evaluation and once from
// MPFR alone, beside the whole request, so that the three compare in one run.
// Each counter "fallbacks" is the share of values that MPFR had to give.
#include "arithmetic/arithmetic_faults.h"
#include "arithmetic/extended.h"
#include "elementary/elementary_functions.h"
#include "elementary/elementary_mpfr.h"

#include "request_benchmark.h"

#include <gearspan/calculation_request.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using gearspan::Extended;
using gearspan::bench::HelicalTexts;
using gearspan::bench::Request;
using gearspan::bench::SpurTexts;

// The request's own arguments of the five values.
struct Arguments {
    Extended a_n, b, tan_at, alpha_t;
};
Arguments ArgumentsOf(double alphaDegrees, double betaDegrees)
{
    const Extended a_n = (gearspan::Pi * Extended(alphaDegrees)) / 180;
    const Extended b = (gearspan::Pi * Extended(betaDegrees)) / 180;
    const gearspan::CosSin an = gearspan::MpfrCosAndSin(a_n);
    const Extended tan_an = gearspan::AsStored(gearspan::AsStored(an.sin) / gearspan::AsStored(an.cos));
    const Extended tan_at = gearspan::AsStored(tan_an / gearspan::AsStored(gearspan::MpfrCos(b)));
    return {a_n, b, tan_at, gearspan::AsStored(gearspan::MpfrArcTan(tan_at))};
}

void FiveValuesFast(benchmark::State& state, double alphaDegrees, double betaDegrees)
{
    gearspan::ResetFloatingPointUnit();
    const Arguments a = ArgumentsOf(alphaDegrees, betaDegrees);
    const gearspan::ElementaryCounts before = gearspan::ThreadElementaryCounts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gearspan::CosAndSin(a.a_n));
        benchmark::DoNotOptimize(gearspan::Cos(a.b));
        benchmark::DoNotOptimize(gearspan::ArcTan(a.tan_at));
        benchmark::DoNotOptimize(gearspan::Cos(a.alpha_t));
    }
    const gearspan::ElementaryCounts after = gearspan::ThreadElementaryCounts();
    state.counters["fallbacks"] =
        static_cast<double>(after.fallbacks - before.fallbacks) / static_cast<double>(after.values - before.values);
}

void FiveValuesMpfr(benchmark::State& state, double alphaDegrees, double betaDegrees)
{
    gearspan::ResetFloatingPointUnit();
    const Arguments a = ArgumentsOf(alphaDegrees, betaDegrees);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gearspan::MpfrCosAndSin(a.a_n));
        benchmark::DoNotOptimize(gearspan::MpfrCos(a.b));
        benchmark::DoNotOptimize(gearspan::MpfrArcTan(a.tan_at));
        benchmark::DoNotOptimize(gearspan::MpfrCos(a.alpha_t));
    }
}

// One function alone, fast against MPFR, at a typical argument.
void OneFast(benchmark::State& state, Extended (*function)(Extended), double argument)
{
    gearspan::ResetFloatingPointUnit();
    const Extended x(argument);
    for (auto _ : state)
        benchmark::DoNotOptimize(function(x));
}

BENCHMARK_CAPTURE(Request, spur, SpurTexts);
BENCHMARK_CAPTURE(FiveValuesFast, spur, 20.0, 0.0);
BENCHMARK_CAPTURE(FiveValuesMpfr, spur, 20.0, 0.0);
BENCHMARK_CAPTURE(Request, helical, HelicalTexts);
BENCHMARK_CAPTURE(FiveValuesFast, helical, 20.0, 15.0);
BENCHMARK_CAPTURE(FiveValuesMpfr, helical, 20.0, 15.0);
BENCHMARK_CAPTURE(OneFast, cos, gearspan::Cos, 0.3490658503988659);
BENCHMARK_CAPTURE(OneFast, mpfr_cos, gearspan::MpfrCos, 0.3490658503988659);
BENCHMARK_CAPTURE(OneFast, sin, gearspan::Sin, 0.3490658503988659);
BENCHMARK_CAPTURE(OneFast, mpfr_sin, gearspan::MpfrSin, 0.3490658503988659);
BENCHMARK_CAPTURE(OneFast, arctan, gearspan::ArcTan, 0.36397023426620234);
BENCHMARK_CAPTURE(OneFast, mpfr_arctan, gearspan::MpfrArcTan, 0.36397023426620234);
BENCHMARK_CAPTURE(OneFast, cos_large, gearspan::Cos, 1e15);
BENCHMARK_CAPTURE(OneFast, arctan_large, gearspan::ArcTan, 57.29);

}  // namespace

BENCHMARK_MAIN();
