// Time of one calculation request compared with the time of its
// transcendental functions alone (the request's floor).
#include "arithmetic/arithmetic_faults.h"
#include "arithmetic/extended.h"
#include "arithmetic/float_text.h"
#include "elementary/elementary_functions.h"

#include "request_benchmark.h"

#include <gearspan/calculation_request.h>
#include <gearspan/number_text.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using gearspan::Extended;
using gearspan::bench::HelicalTexts;
using gearspan::bench::Request;
using gearspan::bench::SpurTexts;

// The five transcendental values of one request: cos and sin of α_n, cos β,
// arctan of tan α_t and cos α_t, with the request's own arguments.
void TranscendentalsOnly(benchmark::State& state, double alphaDegrees, double betaDegrees)
{
    gearspan::ResetFloatingPointUnit();
    const Extended a_n = (gearspan::Pi * Extended(alphaDegrees)) / 180;
    const Extended b = (gearspan::Pi * Extended(betaDegrees)) / 180;
    const gearspan::CosSin an = gearspan::CosAndSin(a_n);
    const Extended tan_an = gearspan::AsStored(gearspan::AsStored(an.sin) / gearspan::AsStored(an.cos));
    const Extended tan_at = gearspan::AsStored(tan_an / gearspan::AsStored(gearspan::Cos(b)));
    const Extended alpha_t = gearspan::AsStored(gearspan::ArcTan(tan_at));
    for (auto _ : state) {
        benchmark::DoNotOptimize(gearspan::CosAndSin(a_n));
        benchmark::DoNotOptimize(gearspan::Cos(b));
        benchmark::DoNotOptimize(gearspan::ArcTan(tan_at));
        benchmark::DoNotOptimize(gearspan::Cos(alpha_t));
    }
}

// The text conversions of one spur request: the eight readings and the six
// writings, without any of the gear arithmetic.
void TextConversionsOnly(benchmark::State& state)
{
    gearspan::ResetFloatingPointUnit();
    const std::array<Extended, 5> shown{gearspan::AsStored(gearspan::ParseFloatText("32.2579")),
                                        gearspan::AsStored(gearspan::ParseFloatText("-0.1063")),
                                        gearspan::AsStored(gearspan::ParseFloatText("-0.1756")),
                                        gearspan::AsStored(gearspan::ParseFloatText("32.1516")),
                                        gearspan::AsStored(gearspan::ParseFloatText("32.0823"))};
    for (auto _ : state) {
        benchmark::DoNotOptimize(gearspan::ParseIntegerText(SpurTexts[0]));
        for (std::size_t i = 1; i < SpurTexts.size(); ++i)
            benchmark::DoNotOptimize(gearspan::ParseFloatText(SpurTexts[i]));
        benchmark::DoNotOptimize(gearspan::FormatIntegerText(4));
        for (const Extended& value : shown)
            benchmark::DoNotOptimize(gearspan::FormatFloatText(value));
    }
}

BENCHMARK_CAPTURE(Request, spur, SpurTexts);
BENCHMARK(TextConversionsOnly);
BENCHMARK_CAPTURE(TranscendentalsOnly, spur, 20.0, 0.0);
BENCHMARK_CAPTURE(Request, helical, HelicalTexts);
BENCHMARK_CAPTURE(TranscendentalsOnly, helical, 20.0, 15.0);

}  // namespace

BENCHMARK_MAIN();
