/*
 * Draws random gear inputs in five families, from ordinary gears to values at the limits of the
 * double and 64-bit integer ranges, and writes them as text. Extreme draws each field afresh,
 * while the near-tie, integer-limit and huge-deviation families start from a realistic gear and
 * overwrite the fields that matter to them. The draws all come from the one engine random_, so a
 * draw added, removed or moved changes the gears that follow for the same seed.
 */
#include "random_gears.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace gearspan::differential {

namespace {

constexpr double Largest = std::numeric_limits<double>::max();

// The distribution includes both its ends, hence N - 1. A value listed twice in a table is twice
// as likely.
template <typename T, std::size_t N>
T Pick(std::mt19937_64& random, const T (&values)[N])
{
    return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// The shortest text that reads back as the same double.
std::string ShortestText(double v)
{
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so to_chars cannot run out of room here.
    char buffer[64];
    const auto end = std::to_chars(std::begin(buffer), std::end(buffer), v).ptr;
    return std::string(buffer, end);
}

}  // namespace

const char* FamilyName(GearFamily family) noexcept
{
    switch (family) {
    case GearFamily::Realistic:
        return "realistic";
    case GearFamily::NearTie:
        return "near-tie";
    case GearFamily::Extreme:
        return "extreme";
    case GearFamily::IntegerLimit:
        return "64-bit limit";
    case GearFamily::HugeDeviations:
        return "huge deviations";
    }
    return "?";
}

TGearInputs GearSampler::Next(GearFamily family)
{
    switch (family) {
    case GearFamily::Realistic:
        return Realistic();
    case GearFamily::NearTie:
        return NearTie();
    case GearFamily::Extreme:
        return Extreme();
    case GearFamily::IntegerLimit:
        return IntegerLimit();
    case GearFamily::HugeDeviations:
        return HugeDeviations();
    }
    return Realistic();
}

double GearSampler::Uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random_);
}

// Spreads the values evenly over the orders of magnitude; both bounds must be positive. Between
// 0.1 and 50, half of the draws fall below √5, about 2.24.
double GearSampler::LogUniform(double low, double high) { return std::exp(Uniform(std::log(low), std::log(high))); }

bool GearSampler::Chance(double p) { return std::bernoulli_distribution(p)(random_); }

// Half of the values get the few decimals a drawing would show, so that
// the fifth decimal is often a 5 and the display rounding meets its ties.
double GearSampler::Quantised(double v)
{
    if (Chance(0.5))
        return v;
    // With three decimals 2.34567 becomes 2346 / 1000 = 2.346. Small values can become zero, as
    // 0.04 does with one decimal.
    const double scale = std::pow(10.0, std::uniform_int_distribution<int>(1, 5)(random_));
    return std::nearbyint(v * scale) / scale;
}

std::int32_t GearSampler::RealisticTeeth()
{
    const auto z = std::uniform_int_distribution<std::int32_t>(1, 400)(random_);
    return Chance(0.05) ? -z : z;
}

double GearSampler::RealisticValue(Field field)
{
    switch (field) {
    case Field::Module:
        return Quantised(LogUniform(0.1, 50.0));
    case Field::Angle:
        return Chance(0.3) ? 20.0 : Quantised(Uniform(14.5, 30.0));
    case Field::Runout:
        return Quantised(Uniform(0.0, 0.2));
    case Field::Shift:
        return Quantised(Uniform(-1.0, 1.5));
    case Field::Deviation:
        return Quantised(Uniform(-0.5, 0.0));
    }
    return 0.0;
}

TGearInputs GearSampler::Realistic()
{
    TGearInputs g;
    g.TeethCount = RealisticTeeth();
    g.NormalModule = RealisticValue(Field::Module);
    g.NormalPressureAngle = RealisticValue(Field::Angle);
    g.HelixAngle = Chance(0.3) ? 0.0 : Quantised(Uniform(0.0, 45.0));
    g.RadialRunout = RealisticValue(Field::Runout);
    g.ProfileShift = Chance(0.2) ? 0.0 : RealisticValue(Field::Shift);
    g.UpperThicknessDeviation = RealisticValue(Field::Deviation);
    g.LowerThicknessDeviation = RealisticValue(Field::Deviation);
    return g;
}

// For a spur gear at 20° without shift, G reduces to z/9 + 0.5, so a multiple of 9 puts G - 0.5 on
// an integer. With z = 90, G is about 10.5 and truncates to 10, and the test G - 0.5 >= 10 then
// hangs on the last bits: they decide between k = 10 and k = 11.
TGearInputs GearSampler::NearTie()
{
    TGearInputs g = Realistic();
    g.TeethCount = 9 * std::uniform_int_distribution<std::int32_t>(1, 10000)(random_);
    g.NormalPressureAngle = 20.0;
    g.HelixAngle = 0.0;
    g.ProfileShift = 0.0;
    return g;
}

// Uniform bits spread the values over all binary exponents, subnormals included. Only infinities
// and NaNs are redrawn, about one pattern in 2048.
double GearSampler::RandomFiniteBits()
{
    for (;;) {
        const double d = std::bit_cast<double>(random_());
        if (std::isfinite(d))
            return d;
    }
}

std::int32_t GearSampler::ExtremeTeeth()
{
    // Zero is listed three times to make it frequent. If the earlier steps pass, zero teeth with
    // zero shift divide 0 by 0 at span step 9; with another shift c becomes 0 and step 11 divides
    // by it.
    static constexpr std::int32_t special[] = {
        0,
        0,
        0,
        1,
        -1,
        10,
        30,
        std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(),
        1000000000,
        -1000000000,
        9,
        90000,
    };
    const double r = Uniform(0.0, 1.0);
    if (r < 0.3)
        return RealisticTeeth();
    if (r < 0.45)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(random_()));
    return Pick(random_, special);
}

double GearSampler::ExtremeValue(Field field)
{
    static constexpr double tiny[] = {
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), 1e-300, 1e-320, 1e-310, 5e-324,
    };
    // The reference takes cosine and sine as 0.0 from 2^63 radians on, about 5.28460e20 degrees:
    // 5.2846e20 stays just below that, 6e20 lies beyond.
    static constexpr double angles[] = {
        90, -90, 270, 90.00000000000001, 89.99999999999999, 180, 360, 45, 6e20, -6e20, 5.2846e20, 5.2845e20, 1e19, 1e15,
    };
    static constexpr double modules[] = {1e16, 1e17, 9e17, 1e19, 1e300, 1e308, Largest, 3};
    static constexpr double runouts[] = {1e19, 1e300, -1e300, Largest, -Largest, 0.05};
    static constexpr double shifts[] = {-5, -1, -0.5, 0.5, 1e10, -1e10, 1e300, -1e300};
    static constexpr double deviations[] = {1e19,    -1e19,    9e18,   -9e18,   9.2e18,   1e17,
                                            Largest, -Largest, 1e-320, 0.00125, -0.00135, 0.00004};

    // One draw selects the kind of value by cumulative thresholds: 35% realistic, 10% random bits,
    // 7% signed zero, 8% tiny, 15% large and the remaining 25% from the field's table.
    const double r = Uniform(0.0, 1.0);
    const double sign = Chance(0.5) ? 1.0 : -1.0;
    if (r < 0.35)
        return RealisticValue(field);
    if (r < 0.45)
        return RandomFiniteBits();
    if (r < 0.52)
        return sign * 0.0;
    if (r < 0.6) {
        if (Chance(0.3))  // a random subnormal
            return sign * std::bit_cast<double>(random_() & ((std::uint64_t{1} << 52) - 1));
        return sign * Pick(random_, tiny);
    }
    if (r < 0.75)
        return sign * LogUniform(1e5, 1.7e308);
    switch (field) {
    case Field::Module:
        return Pick(random_, modules);
    case Field::Angle:
        return Pick(random_, angles);
    case Field::Runout:
        return Pick(random_, runouts);
    case Field::Shift:
        return Pick(random_, shifts);
    case Field::Deviation:
        return Pick(random_, deviations);
    }
    return 0.0;
}

TGearInputs GearSampler::Extreme()
{
    TGearInputs g;
    g.TeethCount = ExtremeTeeth();
    g.NormalModule = ExtremeValue(Field::Module);
    g.NormalPressureAngle = ExtremeValue(Field::Angle);
    g.HelixAngle = ExtremeValue(Field::Angle);
    g.RadialRunout = ExtremeValue(Field::Runout);
    g.ProfileShift = ExtremeValue(Field::Shift);
    g.UpperThicknessDeviation = ExtremeValue(Field::Deviation);
    g.LowerThicknessDeviation = ExtremeValue(Field::Deviation);
    if (Chance(0.05)) {
        // 2·x_n·cos β + z = 0: the divisor of the cosine of α_x vanishes.
        g.HelixAngle = 0.0;
        // Exact for any tooth count, since halving only lowers the exponent: z = 30 gives -15, and
        // 2·(-15)·1 + 30 = 0. With z = 0 the dividend is zero as well, which makes the fault an
        // invalid operation instead of a division by zero.
        g.ProfileShift = -0.5 * g.TeethCount;
    }
    return g;
}

TGearInputs GearSampler::IntegerLimit()
{
    // W is about 10·m_n for these gears; 2^63 is about 9.22e18.
    TGearInputs g = Realistic();
    g.TeethCount = std::uniform_int_distribution<std::int32_t>(5, 60)(random_);
    g.ProfileShift = Uniform(0.0, 0.5);
    // By the estimate above, a module of 9e17 gives W near 9e18, which still truncates to a 64-bit
    // integer, and 1e18 gives 1e19, which faults.
    g.NormalModule = LogUniform(1e16, 1e18);
    const auto limitValue = [this] { return (Chance(0.5) ? 1.0 : -1.0) * LogUniform(1e17, 2e19); };
    g.RadialRunout = Chance(0.5) ? 0.0 : limitValue();
    g.UpperThicknessDeviation = Chance(0.3) ? RealisticValue(Field::Deviation) : limitValue();
    g.LowerThicknessDeviation = Chance(0.3) ? RealisticValue(Field::Deviation) : limitValue();
    return g;
}

TGearInputs GearSampler::HugeDeviations()
{
    TGearInputs g = Realistic();
    if (Chance(0.5)) {
        // At 45° the stored cosine and sine are equal, and 0.72 × 25·2^e
        // rounds to exactly 18·2^e: E_ws cancels to zero, so the lower
        // deviation is the first to meet the double limit.
        const int e = Chance(0.7) ? 1019 : std::uniform_int_distribution<int>(1010, 1018)(random_);
        g.NormalPressureAngle = 45.0;
        // 1019 is the largest usable exponent: 25·2^1019 is 1.5625·2^1023, and one more would
        // overflow to infinity.
        g.RadialRunout = std::ldexp(25.0, e);
        g.UpperThicknessDeviation = std::ldexp(18.0, e);
        // With e = 1019 the runout adds about 7.15e307 to E_wi, so a positive deviation overflows
        // the store once it exceeds roughly 0.85 of the largest double. A negative one works
        // against the runout and stays in range.
        g.LowerThicknessDeviation = (Chance(0.8) ? 1.0 : -1.0) * Largest * Uniform(0.5, 1.0);
    } else {
        // Opposite signs make the two terms of E_ws add up. At 20° they reach 0.94 + 0.25 = 1.19
        // times the largest double when both factors are near 1, but only 0.59 times at 0.5, so
        // some gears overflow and others do not.
        const double sign = Chance(0.5) ? 1.0 : -1.0;
        g.UpperThicknessDeviation = sign * Largest * Uniform(0.5, 1.0);
        g.RadialRunout = -sign * Largest * Uniform(0.5, 1.0);
    }
    return g;
}

std::array<std::string, 8> GearSampler::TextsOf(const TGearInputs& g, TextRange range)
{
    std::array<std::string, 8> texts = {
        std::to_string(g.TeethCount),
        ShortestText(g.NormalModule),
        ShortestText(g.NormalPressureAngle),
        ShortestText(g.HelixAngle),
        ShortestText(g.RadialRunout),
        ShortestText(g.ProfileShift),
        ShortestText(g.UpperThicknessDeviation),
        ShortestText(g.LowerThicknessDeviation),
    };
    // The chance is drawn only in this mode, so the mode also affects which gears follow. After a
    // replacement the texts no longer describe g in that field.
    if (range == TextRange::SometimesBeyondDouble && Chance(0.05)) {
        // Around the largest double: the last two round to it or beyond.
        static constexpr const char* huge[] = {
            "1e400", "-1e400", "2e308", "-1.8e308", "1e4000", "1.7976931348623158e308", "1.7976931348623159e308",
        };
        // Index 0 is left out because it holds the integer tooth count.
        texts[std::uniform_int_distribution<std::size_t>(1, 7)(random_)] = Pick(random_, huge);
    }
    return texts;
}

}  // namespace gearspan::differential
