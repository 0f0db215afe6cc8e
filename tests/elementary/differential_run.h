// Compares Cos, Sin, CosAndSin and ArcTan with MPFR, bit for bit, over
// arguments of the shapes the span calculation produces and over uniformly
// random encodings.
#pragma once

#include "arithmetic/extended.h"

#include <array>
#include <cstdint>
#include <string>

namespace gearspan::testing {

enum class ArgumentShape {
    EngineeringDegrees,  // (π·α)/180 for α with at most four decimals in [0, 90]
    RandomDegrees,       // (π·α)/180 for a random double α up to 10^20 degrees
    RequestArcTan,       // arctan of tan α_t and cos of the stored α_t, formed as the request forms them
    UniformCosSin,       // random sign, exponent and significand below 2^63
    UniformArcTan,       // random sign, exponent and significand
};
inline constexpr std::array<ArgumentShape, 5> kArgumentShapes{
    ArgumentShape::EngineeringDegrees, ArgumentShape::RandomDegrees, ArgumentShape::RequestArcTan,
    ArgumentShape::UniformCosSin, ArgumentShape::UniformArcTan};
std::string ShapeName(ArgumentShape shape);

struct DifferentialTally {
    std::uint64_t arguments = 0;
    std::uint64_t values = 0;       // function values compared
    std::uint64_t differences = 0;  // values that differ from MPFR
    std::uint64_t fallbacks = 0;    // values the fast evaluation left to MPFR
    std::string firstDifference;    // a description of the first one
    DifferentialTally& operator+=(const DifferentialTally& other);
};

// `count` arguments of one shape from the random stream `seed`.
DifferentialTally RunDifferential(ArgumentShape shape, std::uint64_t count, std::uint64_t seed);

// Exactly the same encoding: sign, exponent and significand.
bool SameBits(Extended a, Extended b);
std::string Describe(Extended x);

}  // namespace gearspan::testing
