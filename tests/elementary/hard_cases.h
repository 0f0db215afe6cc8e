// The arguments whose exact values lie closest to a rounding boundary, found
// by tools/elementary/find_elementary_hard_cases.cpp, with their correctly
// rounded results (hard_cases.inc). Checked by the native tests and inside
// WebAssembly.
#pragma once

#include <cstdint>

namespace gearspan::testing {

enum class HardFunction { Cos, Sin, ArcTan };

struct HardCase {
    HardFunction function;
    int argumentSign;
    std::uint16_t argumentExponent;
    std::uint64_t argumentSignificand;
    int resultSign;
    std::uint16_t resultExponent;
    std::uint64_t resultSignificand;
    double log2Distance;
};

inline constexpr HardCase kHardCases[] = {
#include "hard_cases.inc"
};

}  // namespace gearspan::testing
