// The numbers of one gear calculation.
#pragma once

#include <cstdint>

namespace gearspan {

// The eight inputs, in the order in which the request reads them. Angles in
// degrees; all lengths in the unit of the module. Nothing is range-checked:
// where a formula cannot be evaluated, the calculation faults.
struct TGearInputs {
    std::int32_t TeethCount = 0;          // z
    double NormalModule = 0;              // m_n
    double NormalPressureAngle = 0;       // α_n
    double HelixAngle = 0;                // β
    double RadialRunout = 0;              // F_r
    double ProfileShift = 0;              // x_n
    double UpperThicknessDeviation = 0;   // E_ss
    double LowerThicknessDeviation = 0;   // E_si
};

// The result of the span stage. The stored cosine and sine of the pressure
// angle travel along because both deviations use exactly these values.
struct TSpanResults {
    std::int32_t SpanTeeth = 0;  // k
    double SpanLength = 0;       // W, not rounded
    double CosAlphaN = 0;        // cos α_n as stored
    double SinAlphaN = 0;        // sin α_n as stored
};

}  // namespace gearspan
