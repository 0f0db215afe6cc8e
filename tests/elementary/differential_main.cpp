// The long differential run against MPFR, spread over threads.
//   elementary_differential [arguments-per-shape [threads [seed]]]
// Prints, per argument shape, the arguments, compared values, differences
// and fallbacks to MPFR; exits with 1 on any difference.
#include "arithmetic/arithmetic_faults.h"
#include "differential_run.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    using namespace gearspan::testing;
    const std::uint64_t perShape = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const unsigned threads = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 2;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    // Zero, which strtoul also returns for text that is no number, would divide by zero when the
    // work is shared out.
    if (threads == 0) {
        std::fprintf(stderr, "threads must be at least 1\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    DifferentialTally total;
    for (const ArgumentShape shape : kArgumentShapes) {
        // Sized before any thread starts, so the elements never move while each worker writes its
        // own.
        std::vector<DifferentialTally> parts(threads);
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            // The first perShape % threads workers take one argument more: 1000000 over 3 threads
            // gives 333334, 333333 and 333333.
            const std::uint64_t count = perShape / threads + (t < perShape % threads ? 1 : 0);
            workers.emplace_back([&parts, t, count, shape, seed, threads] {
                // Floating-point control state belongs to a thread, so every worker has to set its
                // own before calculating.
                gearspan::ResetFloatingPointUnit();
                // Gives each worker its own seed: with 2 threads, seed 1 becomes 2 and 3, and seed
                // 2 becomes 4 and 5. Repeating a run therefore takes the same thread count as well
                // as the same seed.
                parts[t] = RunDifferential(shape, count, seed * threads + t);
            });
        }
        for (std::thread& w : workers)
            w.join();
        // Summed in thread order after the joins, so the first difference shown comes from the
        // lowest-numbered worker that has one, whichever finished first.
        DifferentialTally tally;
        for (const DifferentialTally& part : parts)
            tally += part;
        std::printf("%-24s arguments %12" PRIu64 "  values %12" PRIu64 "  differences %" PRIu64 "  fallbacks %" PRIu64
                    " (%.2g%%)\n",
                    ShapeName(shape).c_str(), tally.arguments, tally.values, tally.differences, tally.fallbacks,
                    tally.values != 0 ? 100.0 * static_cast<double>(tally.fallbacks) / static_cast<double>(tally.values)
                                      : 0.0);
        if (tally.differences != 0)
            std::printf("  first difference: %s\n", tally.firstDifference.c_str());
        // Shows each finished shape at once, even when the output goes to a file.
        std::fflush(stdout);
        total += tally;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%-24s arguments %12" PRIu64 "  values %12" PRIu64 "  differences %" PRIu64 "  fallbacks %" PRIu64
                " (%.2g%%)  %.0f s\n",
                "total", total.arguments, total.values, total.differences, total.fallbacks,
                total.values != 0 ? 100.0 * static_cast<double>(total.fallbacks) / static_cast<double>(total.values)
                                  : 0.0,
                seconds);
    return total.differences == 0 ? 0 : 1;
}
