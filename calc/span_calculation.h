// The gear arithmetic: number of teeth to span k, span measurement W and the
// deviations of W. Pure functions; each either returns or raises an
// arithmetic fault (arithmetic_faults.h).
#pragma once

#include "gear_records.h"

#include <cstdint>

namespace gearspan {

TSpanResults CalculateSpan(const TGearInputs& inputs);

// Every stored value of the span calculation, in the order computed; what
// CalculateSpan returns is taken from here. Exposed so that each step can be
// checked on its own.
struct TSpanSteps {
    double cos_an, sin_an;  // cosine and sine of the normal pressure angle
    double tan_an;          // tangent of the normal pressure angle
    double cos_b;           // cosine of the helix angle
    double tan_at;          // tangent of the transverse pressure angle
    double alpha_t;         // transverse pressure angle, radians
    double inv_at;          // involute function of α_t
    double cos_at;          // cosine of α_t
    double cos_bb;          // cosine of the base helix angle
    double c;               // cosine of α_x
    double s;               // sine of α_x
    double tan_ax;          // tangent of α_x
    double G;               // unrounded number of teeth to span
    std::int32_t k;         // number of teeth to span
    double W;               // span measurement over k teeth
};
TSpanSteps CalculateSpanSteps(const TGearInputs& inputs);

// E_ws = E_ss·cos α_n − 0.72·F_r·sin α_n
double CalculateUpperDeviation(const TGearInputs& inputs, const TSpanResults& span);

// E_wi = E_si·cos α_n + 0.72·F_r·sin α_n
double CalculateLowerDeviation(const TGearInputs& inputs, const TSpanResults& span);

}  // namespace gearspan
