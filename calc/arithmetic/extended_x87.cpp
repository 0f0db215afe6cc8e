#include "extended.h"

namespace gearspan {

// Out of line on purpose: at a call boundary the x87 register stack is
// empty, so reinitialising the unit cannot destroy a live value.
void ResetWorkingPrecisionUnit(std::uint16_t controlWord) noexcept
{
    asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord) : "memory");
}

std::uint16_t ReadWorkingPrecisionControlWord() noexcept
{
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    // Bits 6, 7 and 13 to 15 are reserved; bit 6 reads back as set.
    return static_cast<std::uint16_t>(word & 0x1F3F);
}

std::uint16_t SaveWorkingPrecisionControlWord() noexcept
{
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

void LoadWorkingPrecisionControlWord(std::uint16_t controlWord) noexcept
{
    asm volatile("fldcw %0" : : "m"(controlWord) : "memory");
}

}  // namespace gearspan
