// The inverse of the involute function inv α = tan α − α, at working
// precision.
#pragma once

#include "arithmetic/extended.h"

namespace gearspan {

// The tangent t = tan α of the angle α in (0, π/2) whose involute is v > 0.
//
// Newton's method on f(t) = (t − arctan t) − v, f'(t) = t² / (1 + t²),
// started at t₀ = v + π/2, which lies above the root because arctan t < π/2.
// f is increasing and convex for t > 0, so the iterates fall towards the
// root without overshooting. A fixed count of steps and no test for
// convergence: every step is the same sequence of correctly rounded
// operations on every processor, so the result is the same to the last bit
// everywhere. For v ≥ 1e−4 (α above about 3.8 degrees; gears meet v of
// 0.005 and more) the result, stored as a double, has settled by step 10,
// so 32 steps leave a wide margin. Far below that, t − arctan t loses most
// of its digits to cancellation, and that, not the count, limits accuracy.
Extended InvoluteInverseTangent(Extended v);

inline constexpr int InvoluteInverseSteps = 32;

}  // namespace gearspan
