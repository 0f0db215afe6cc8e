// The inverse of the involute function inv α = tan α − α, at working
// precision.
#pragma once

#include "extended.h"

namespace gearspan {

// The tangent t = tan α of the angle α in (0, π/2) whose involute is v > 0.
//
// Newton's method on f(t) = (t − arctan t) − v, f'(t) = t² / (1 + t²),
// started at t₀ = v + π/2, which lies above the root because arctan t < π/2.
// f is increasing and convex for t > 0, so the iterates fall towards the
// root without overshooting. A fixed count of steps and no test for
// convergence: every step is the same sequence of correctly rounded
// operations on every processor, so the result is the same to the last bit
// everywhere. The count reaches full working precision for every
// v ≥ 1e−8 (α above about 0.2 degree); gears meet v of 0.001 and more.
Extended InvoluteInverseTangent(Extended v);

inline constexpr int InvoluteInverseSteps = 32;

}  // namespace gearspan
