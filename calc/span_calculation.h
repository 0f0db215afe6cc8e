// The gear arithmetic: number of teeth to span k, span measurement W and the
// deviations of W. Pure functions; each either returns or raises an
// arithmetic fault (arithmetic/arithmetic_faults.h).
#pragma once

#include "gear_records.h"
#include "span_formula.h"

#include <cstdint>

namespace gearspan {

TSpanResults CalculateSpan(const TGearInputs& inputs);

// Every stored value of the span calculation, in the order computed; what
// CalculateSpan returns is taken from here. Exposed so that each step can be
// checked on its own.
struct TSpanSteps {
    double cos_an, sin_an;        // cosine and sine of the normal pressure angle
    double tan_an;                // tangent of the normal pressure angle
    double cos_b;                 // cosine of the helix angle
    double tan_at;                // tangent of the transverse pressure angle
    double alpha_t;               // transverse pressure angle, radians
    double inv_at;                // involute function of α_t
    double cos_at;                // cosine of α_t
    double cos_bb;                // cosine of the base helix angle
    double cos_ax;                // cosine of α_x
    double sin_ax;                // sine of α_x
    double tan_ax;                // tangent of α_x
    double span_teeth_unrounded;  // G, the unrounded number of teeth to span
    std::int32_t span_teeth;      // k, the number of teeth to span
    double span_length;           // W, the span measurement over k teeth
};
TSpanSteps CalculateSpanSteps(const TGearInputs& inputs);

// E_ws = E_ss·cos α_n − 0.72·F_r·sin α_n   (Upper, E = E_ss)
// E_wi = E_si·cos α_n + 0.72·F_r·sin α_n   (Lower, E = E_si)
double CalculateSpanDeviation(double thicknessDeviation, double radialRunout, const TSpanResults& span,
                              DeviationSide side);

inline double CalculateUpperDeviation(const TGearInputs& inputs, const TSpanResults& span)
{
    return CalculateSpanDeviation(inputs.UpperThicknessDeviation, inputs.RadialRunout, span, DeviationSide::Upper);
}

inline double CalculateLowerDeviation(const TGearInputs& inputs, const TSpanResults& span)
{
    return CalculateSpanDeviation(inputs.LowerThicknessDeviation, inputs.RadialRunout, span, DeviationSide::Lower);
}

}  // namespace gearspan
