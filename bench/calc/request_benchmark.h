// The whole calculation request as a benchmark, shared by the benchmark
// programs that compare parts of the request with the whole of it.
#pragma once

#include <gearspan/calculation_request.h>

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

namespace gearspan::bench {

inline const TInputTexts SpurTexts{"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"};
inline const TInputTexts HelicalTexts{"30", "3", "20", "15", "0.05", "0.3", "-0.1", "-0.2"};

inline void Request(benchmark::State& state, const TInputTexts& texts)
{
    std::array<std::string, 6> results;
    const TWriteResult store = [&](ResultField field, std::string_view text) {
        results[static_cast<std::size_t>(field)].assign(text);
    };
    for (auto _ : state) {
        CalculateFromTexts(texts, NumberFormat{}, store);
        benchmark::DoNotOptimize(results);
    }
}

}  // namespace gearspan::bench
