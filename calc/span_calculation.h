// The gear arithmetic: number of teeth to span k, span measurement W and the
// deviations of W. Pure functions; each either returns or raises an
// arithmetic fault (arithmetic_faults.h).
#pragma once

#include "gear_records.h"

namespace gearspan {

TSpanResults CalculateSpan(const TGearInputs& inputs);

// E_ws = E_ss·cos α_n − 0.72·F_r·sin α_n
double CalculateUpperDeviation(const TGearInputs& inputs, const TSpanResults& span);

// E_wi = E_si·cos α_n + 0.72·F_r·sin α_n
double CalculateLowerDeviation(const TGearInputs& inputs, const TSpanResults& span);

}  // namespace gearspan
