// The working precision of the calculation: the 80-bit extended format
// (sign, 15-bit biased exponent, explicit 64-bit significand), every
// operation rounded to nearest with ties to even.
//
// `Extended` is a small value type whose operators are exactly these rounded
// operations, so that the gear formulas read like mathematics. Doubles and
// integers of up to 64 bits convert to it exactly.
//
// Checked operations (the operators, Sqrt, Trunc, Store) detect the
// arithmetic faults of the calculation from their operands and results and
// raise them through RaiseArithmeticFault, inside the operation that causes
// them:
//   a / 0 with a != 0 ........ division by zero
//   0 / 0, Sqrt(negative) .... invalid operation
//   a NaN result ............. invalid operation
//   an infinite result ....... overflow
//   Trunc outside int64 ...... invalid operation
//   Store beyond double ...... overflow
// The Masked... operations behave like the unit with every fault masked:
// they return infinities and NaNs instead of raising.
//
// Two implementations provide the same interface:
//   extended_x87.h  - the processor's own 80-bit `long double` (x86, x86-64);
//   extended_soft.h - an exact software emulation, for processors without it.
// The build selects one through GEARSPAN_SOFT_EXTENDED.
#pragma once

#if defined(GEARSPAN_SOFT_EXTENDED)
#include "extended_soft.h"
#else
#include "extended_x87.h"
#endif

namespace gearspan {

// π rounded to working precision: C90FDAA22168C235 × 2^-62.
inline const Extended Pi = Extended::FromParts(false, 16384, 0xC90FDAA22168C235ULL);

// The runout factor 0.72 rounded to working precision:
// B851EB851EB851EC × 2^-64 (not the double nearest 0.72).
inline const Extended RunoutFactor = Extended::FromParts(false, 16382, 0xB851EB851EB851ECULL);

// The store of the calculation: Store(x) rounds a working-precision value to
// a double at a named point; AsStored(x) is that double carried on exactly at
// working precision, as the next step reads it.
inline Extended AsStored(Extended x) { return Extended(Store(x)); }

}  // namespace gearspan
