// The powers of ten that scale a decimal text's digits.
#pragma once

#include "extended.h"

#include <array>

namespace gearspan {

// 10^i for i = 0 … 31.
const std::array<Extended, 32>& PowersOfTenSmall();
// 10^(32·q) for q = 1 … 15 (entry 0 unused).
const std::array<Extended, 16>& PowersOfTenMedium();
// 10^(512·r) for r = 1 … 9 (entry 0 unused).
const std::array<Extended, 10>& PowersOfTenLarge();

}  // namespace gearspan
