// Cosine, sine and arctangent evaluated with MPFR at 64-bit precision: the
// reference that always rounds correctly, and the fallback of the fast
// evaluation whenever that one cannot decide the rounding.
#pragma once

#include "arithmetic/extended.h"
#include "elementary_functions.h"

namespace gearspan {

// Correctly rounded to the 64-bit significand, for every finite argument;
// no rule for large arguments applies here.
CosSin MpfrCosAndSin(Extended x);
Extended MpfrCos(Extended x);
Extended MpfrSin(Extended x);
Extended MpfrArcTan(Extended y);

}  // namespace gearspan
