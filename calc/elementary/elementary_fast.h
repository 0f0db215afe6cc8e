// Fast correctly rounded cosine, sine and arctangent at working precision:
// evaluated in 128-bit integer fixed point with a proven error bound, and
// returned only when that bound shows the rounding to the 64-bit significand
// (to nearest, ties to even) to be certain. Otherwise the answer is empty and
// the caller asks MPFR (elementary_mpfr.h). The derivation of every bound is
// in elementary_error_bounds.md.
#pragma once

#include "arithmetic/extended.h"

#include <optional>

namespace gearspan {

// Cosine and sine of x for |x| < 2^63 (cos ±0 = 1, sin ±0 = ±0); each is
// empty where its rounding is not certain, or where x is subnormal, not
// finite or not a canonical encoding.
struct FastCosSin {
    std::optional<Extended> cos;
    std::optional<Extended> sin;
};
FastCosSin FastCosAndSin(Extended x);

// Each of the two alone, the same value as FastCosAndSin gives, at less cost.
std::optional<Extended> FastCos(Extended x);
std::optional<Extended> FastSin(Extended x);

// arctan(y) for every finite y (arctan ±0 = ±0); empty where its rounding is
// not certain or where y is subnormal, not finite or not a canonical encoding.
std::optional<Extended> FastArcTan(Extended y);

}  // namespace gearspan
