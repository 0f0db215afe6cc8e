// Doubles compared bit for bit, so that 0.0 and -0.0 differ and every last
// bit counts.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace gearspan::testing {

inline bool SameBitPattern(double expected, double actual)
{
    return std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual);
}

// "expected … (hex), got … (hex)", for a failure message.
inline std::string BitDifference(double expected, double actual)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "expected %.17g (%a), got %.17g (%a)", expected, expected, actual, actual);
    return buffer;
}

}  // namespace gearspan::testing
