// Seeded random gears for the differential test, in families that reach
// every path of the calculation: ordinary gears, gears whose k hangs on the
// last bit, and inputs at the edges of the number formats that make every
// kind of fault happen at every point where it can.
#pragma once

#include "gear_records.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace gearspan::differential {

enum class GearFamily {
    Realistic,       // the gears engineers specify, negative z now and then
    NearTie,         // z = 9n, α_n = 20, β = 0, x_n = 0: exact G is n + 0.5
    Extreme,         // random bit patterns, zeros, subnormals, huge values, 90°
    IntegerLimit,    // W and deviations around the 64-bit limit of the rounding
    HugeDeviations,  // deviations at the double limit, cancelling or not
};

const char* FamilyName(GearFamily family) noexcept;

class GearSampler {
public:
    explicit GearSampler(std::uint64_t seed) : random_(seed) {}

    TGearInputs Next(GearFamily family);

    // Whether a text may name a value too large for a double.
    enum class TextRange { WithinDouble, SometimesBeyondDouble };

    // The eight input texts of a gear, each converting back to (about) its
    // value; with SometimesBeyondDouble one of them may name a value too
    // large for a double.
    std::array<std::string, 8> TextsOf(const TGearInputs& gear, TextRange range);

private:
    enum class Field { Module, Angle, Runout, Shift, Deviation };

    TGearInputs Realistic();
    TGearInputs NearTie();
    TGearInputs Extreme();
    TGearInputs IntegerLimit();
    TGearInputs HugeDeviations();

    double Uniform(double low, double high);
    double LogUniform(double low, double high);
    bool Chance(double p);
    std::int32_t RealisticTeeth();
    double RealisticValue(Field field);
    double ExtremeValue(Field field);
    std::int32_t ExtremeTeeth();
    double RandomFiniteBits();
    double Quantised(double v);

    std::mt19937_64 random_;
};

}  // namespace gearspan::differential
