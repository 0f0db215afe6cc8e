/*
 * Draws pseudo-random arguments of one shape, evaluates them with the fast functions and with
 * MPFR, and tallies every value whose encoding differs. RunDifferential owns the generator and the
 * tally; small helpers turn raw 64-bit draws into degrees or encodings, and Comparison writes into
 * that tally. Fallbacks are the growth of a counter kept per thread, so a run has to stay on the
 * thread that started it. Tallies of several runs are joined with +=.
 */
#include "differential_run.h"

#include "elementary/elementary_functions.h"
#include "elementary/elementary_mpfr.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>

namespace gearspan::testing {

namespace {

constexpr int Bias = 16383;

class Comparison {
public:
    explicit Comparison(DifferentialTally& tally) : tally_(tally) {}

    void Check(const char* function, Extended argument, Extended got, Extended expected)
    {
        ++tally_.values;
        if (SameBits(got, expected))
            return;
        // The count before the increment is tested, so only the first difference is put into
        // words.
        if (tally_.differences++ == 0)
            tally_.firstDifference = std::string(function) + "(" + Describe(argument) + ") = " + Describe(got) +
                                     ", MPFR " + Describe(expected);
    }

    // Cos, Sin and CosAndSin of x; the single ones on every fourth argument.
    void CheckCosSin(Extended x, bool singles)
    {
        const CosSin both = CosAndSin(x);
        Check("cos", x, both.cos, MpfrCos(x));
        Check("sin", x, both.sin, MpfrSin(x));
        if (singles) {
            Check("Cos", x, Cos(x), MpfrCos(x));
            Check("Sin", x, Sin(x), MpfrSin(x));
        }
    }

private:
    DifferentialTally& tally_;
};

// Radians as the request forms them from degrees: (π × α) / 180.
Extended Radians(double degrees) { return Extended::MaskedDivide(Extended::MaskedMultiply(Pi, degrees), 180); }

double EngineeringDegrees(std::mt19937_64& random)
{
    static constexpr std::uint64_t Scale[5] = {1, 10, 100, 1000, 10000};
    const std::uint64_t scale = Scale[random() % 5];
    // Both operands are whole numbers a double holds exactly, so only the division rounds: scale
    // 100 and a draw of 2005 give 20.05. The + 1 lets 90 itself be drawn.
    return static_cast<double>(random() % (90 * scale + 1)) / static_cast<double>(scale);
}

// A double of random sign and significand, its magnitude spread evenly in
// logarithm between 10^-30 and 10^20.
double RandomDegrees(std::mt19937_64& random)
{
    // 53 random bits with the top one set make a significand in [2^52, 2^53), and the exponent
    // brings the result between 2^-100 and 2^66. Even 2^66 degrees are only about 1.3e18 radians,
    // so the arguments stay below 2^63, where cos and sin become 0.
    const double magnitude = std::ldexp(static_cast<double>((random() >> 11) | (std::uint64_t{1} << 52)),
                                        static_cast<int>(random() % 166) - 100 - 52);
    return (random() & 1) != 0 ? -magnitude : magnitude;
}

Extended RandomEncoding(std::mt19937_64& random, int lowestBiased, int highestBiased)
{
    // Both bounds are inclusive. Callers stay within 1 to 0x7FFE, and with bit 63 set below, every
    // result is a finite normal number.
    const auto biased = static_cast<std::uint16_t>(
        lowestBiased + static_cast<int>(random() % static_cast<std::uint64_t>(highestBiased - lowestBiased + 1)));
    return Extended::FromParts((random() & 1) != 0, biased, random() | (std::uint64_t{1} << 63));
}

}  // namespace

std::string ShapeName(ArgumentShape shape)
{
    switch (shape) {
    case ArgumentShape::EngineeringDegrees:
        return "engineering degrees";
    case ArgumentShape::RandomDegrees:
        return "random degrees";
    case ArgumentShape::RequestArcTan:
        return "request arctan and cos";
    case ArgumentShape::UniformCosSin:
        return "uniform cos/sin";
    case ArgumentShape::UniformArcTan:
        return "uniform arctan";
    }
    return "?";
}

DifferentialTally& DifferentialTally::operator+=(const DifferentialTally& other)
{
    // Has to come before differences is added up, or this tally would no longer look free of
    // differences and the text would be lost.
    if (differences == 0 && other.differences != 0)
        firstDifference = other.firstDifference;
    arguments += other.arguments;
    values += other.values;
    differences += other.differences;
    fallbacks += other.fallbacks;
    return *this;
}

DifferentialTally RunDifferential(ArgumentShape shape, std::uint64_t count, std::uint64_t seed)
{
    // The shapes are numbered 0 to 4, below the factor 8, so neighbouring seeds share no stream:
    // seed 1 uses 8 to 12, seed 2 uses 16 to 20.
    std::mt19937_64 random(seed * 8 + static_cast<std::uint64_t>(shape));
    DifferentialTally tally;
    Comparison compare(tally);
    const ElementaryCounts before = ThreadElementaryCounts();
    for (std::uint64_t n = 0; n < count; ++n) {
        const bool singles = n % 4 == 0;
        switch (shape) {
        case ArgumentShape::EngineeringDegrees:
            compare.CheckCosSin(Radians(EngineeringDegrees(random)), singles);
            break;
        case ArgumentShape::RandomDegrees:
            compare.CheckCosSin(Radians(RandomDegrees(random)), singles);
            break;
        case ArgumentShape::RequestArcTan: {
            // Steps 1 to 5 and 7 of the span calculation, with the reference
            // values, so that every argument is one the request can meet.
            const double alpha = (random() & 3) != 0 ? EngineeringDegrees(random) : RandomDegrees(random);
            const double beta = (random() & 3) != 0 ? EngineeringDegrees(random) : RandomDegrees(random);
            const Extended a_n = Radians(alpha);
            const Extended cos_an = AsStored(MpfrCos(a_n));
            const Extended sin_an = AsStored(MpfrSin(a_n));
            const Extended cos_b = AsStored(MpfrCos(Radians(beta)));
            const Extended tan_an = AsStored(sin_an / cos_an);
            const Extended y = AsStored(tan_an / cos_b);
            const Extended alpha_t = AsStored(MpfrArcTan(y));
            // y was built from MPFR's values alone, so a wrong Cos or Sin cannot shift the
            // argument on which ArcTan is judged.
            compare.Check("ArcTan", y, ArcTan(y), MpfrArcTan(y));
            compare.Check("Cos", alpha_t, Cos(alpha_t), MpfrCos(alpha_t));
            break;
        }
        case ArgumentShape::UniformCosSin:
            // Three in four arguments start at 2^-70; the fourth may go down to the smallest
            // normal number. Bias + 62 keeps them all below 2^63.
            compare.CheckCosSin((n & 3) != 3 ? RandomEncoding(random, Bias - 70, Bias + 62)
                                             : RandomEncoding(random, 1, Bias + 62),
                                singles);
            break;
        case ArgumentShape::UniformArcTan: {
            const Extended y =
                (n & 3) != 3 ? RandomEncoding(random, Bias - 80, Bias + 80) : RandomEncoding(random, 1, 0x7FFE);
            compare.Check("ArcTan", y, ArcTan(y), MpfrArcTan(y));
            break;
        }
        }
    }
    tally.arguments = count;
    tally.fallbacks = ThreadElementaryCounts().fallbacks - before.fallbacks;
    return tally;
}

bool SameBits(Extended a, Extended b)
{
    // Comparing the fields tells +0 from -0 and accepts a NaN with the same encoding, which a
    // comparison by value would not.
    return a.SignBit() == b.SignBit() && a.BiasedExponent() == b.BiasedExponent() && a.Significand() == b.Significand();
}

std::string Describe(Extended x)
{
    char text[64];
    // The significand is printed as an integer, so another 63 comes off the exponent: 1.0 prints
    // as 0x8000000000000000p-63.
    std::snprintf(text, sizeof text, "%s0x%016" PRIX64 "p%d", x.SignBit() ? "-" : "", x.Significand(),
                  static_cast<int>(x.BiasedExponent()) - Bias - 63);
    return text;
}

}  // namespace gearspan::testing
