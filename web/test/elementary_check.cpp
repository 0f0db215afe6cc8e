// The correctly rounded cosine, sine and arctangent checked inside
// WebAssembly, where MPFR runs on mini-gmp with 32-bit limbs: the hard cases
// (exact values closest to a rounding boundary, so most go to the MPFR
// fallback) against their committed results, and a differential slice of
// every argument shape, fast evaluation against that MPFR.
//   node gearspan_elementary_check.js [arguments-per-shape]
// Exits with 1 on any difference.
#include "arithmetic/arithmetic_faults.h"
#include "differential_run.h"
#include "elementary/elementary_functions.h"
#include "elementary/elementary_mpfr.h"
#include "hard_cases.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace gearspan;
using namespace gearspan::testing;

// Every way the library gives the value, and MPFR alone, must give `expected`.
int HardCaseDifferences(const HardCase& c)
{
    const Extended x = Extended::FromParts(c.argumentSign != 0, c.argumentExponent, c.argumentSignificand);
    const Extended expected = Extended::FromParts(c.resultSign != 0, c.resultExponent, c.resultSignificand);
    int differences = 0;
    const auto check = [&](Extended got, const char* what) {
        if (!SameBits(got, expected)) {
            std::printf("hard case %s(%s): %s gives %s, expected %s\n",
                        c.function == HardFunction::Cos   ? "cos"
                        : c.function == HardFunction::Sin ? "sin"
                                                          : "atan",
                        Describe(x).c_str(), what, Describe(got).c_str(), Describe(expected).c_str());
            ++differences;
        }
    };
    switch (c.function) {
    case HardFunction::Cos:
        check(Cos(x), "Cos");
        check(CosAndSin(x).cos, "CosAndSin");
        check(MpfrCos(x), "MPFR");
        break;
    case HardFunction::Sin:
        check(Sin(x), "Sin");
        check(CosAndSin(x).sin, "CosAndSin");
        check(MpfrSin(x), "MPFR");
        break;
    case HardFunction::ArcTan:
        check(ArcTan(x), "ArcTan");
        check(MpfrArcTan(x), "MPFR");
        break;
    }
    return differences;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::uint64_t perShape = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
    ResetFloatingPointUnit();
    int hardDifferences = 0;
    for (const HardCase& c : kHardCases)
        hardDifferences += HardCaseDifferences(c);
    std::printf("hard cases %zu  differences %d  fallbacks %" PRIu64 "\n", std::size(kHardCases), hardDifferences,
                ThreadElementaryCounts().fallbacks);

    DifferentialTally total;
    for (const ArgumentShape shape : kArgumentShapes) {
        const DifferentialTally tally = RunDifferential(shape, perShape, 11);
        std::printf("%-24s arguments %8" PRIu64 "  values %8" PRIu64 "  differences %" PRIu64 "  fallbacks %" PRIu64
                    "\n",
                    ShapeName(shape).c_str(), tally.arguments, tally.values, tally.differences, tally.fallbacks);
        if (tally.differences != 0)
            std::printf("  first difference: %s\n", tally.firstDifference.c_str());
        total += tally;
    }
    return hardDifferences == 0 && total.differences == 0 ? 0 : 1;
}
