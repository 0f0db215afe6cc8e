// The eight numeric inputs of one gear calculation.
#pragma once

#include <cstdint>

namespace gearspan {

// In the order in which the request reads them. Angles in degrees; all
// lengths in the unit of the module. Nothing is range-checked: where a
// formula cannot be evaluated, the calculation faults.
struct TGearInputs {
    std::int32_t TeethCount = 0;         // z
    double NormalModule = 0;             // m_n
    double NormalPressureAngle = 0;      // α_n
    double HelixAngle = 0;               // β
    double RadialRunout = 0;             // F_r
    double ProfileShift = 0;             // x_n
    double UpperThicknessDeviation = 0;  // E_ss
    double LowerThicknessDeviation = 0;  // E_si
};

}  // namespace gearspan
