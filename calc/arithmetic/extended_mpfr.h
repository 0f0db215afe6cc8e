// Exact conversions between Extended and MPFR numbers of 64-bit precision.
#pragma once

#include "extended.h"

#include <cstdint>  // before mpfr.h: enables its intmax_t functions
#include <mpfr.h>

namespace gearspan {

// Sets `out` (precision at least 64) to exactly the value of `x`; NaN and
// infinities included.
void ExtendedToMpfr(Extended x, mpfr_ptr out);

// The Extended holding `m` exactly. `m` must be NaN, infinite, zero, or
// carry at most 64 significant bits within the range of the extended format
// (subnormal values included).
Extended MpfrToExtended(mpfr_srcptr m);

}  // namespace gearspan
