// Cosine, sine and arctangent at working precision, correctly rounded to the
// 64-bit significand (to nearest, ties to even).
//
// Correct rounding makes the results the same on every processor. The x87
// instructions are not correctly rounded (fcos is off by millions of units in
// the last place next to π/2) and neither is the C library's cosl, and a
// single unit decides k and the fourth decimal for some gears.
#pragma once

#include "arithmetic/extended.h"

#include <cstdint>

namespace gearspan {

// cos(x) and sin(x); both are 0.0 for |x| ≥ 2^63, where the unit leaves
// the argument unreduced.
Extended Cos(Extended x);
Extended Sin(Extended x);

// Cosine and sine of the same argument at once (one shared reduction).
struct CosSin {
    Extended cos;
    Extended sin;
};
CosSin CosAndSin(Extended x);

// arctan(y) in (−π/2, π/2).
Extended ArcTan(Extended y);

// How many values the calling thread has asked of the functions above, and
// how many of them the fast evaluation left to MPFR. For tests and
// benchmarks; each thread counts its own.
struct ElementaryCounts {
    std::uint64_t values = 0;
    std::uint64_t fallbacks = 0;
};
ElementaryCounts ThreadElementaryCounts();

}  // namespace gearspan
