// The rules outside the ordinary evaluation: arguments of 2^63 and beyond,
// signed zeros, tiny and huge arguments, the edges between the evaluation's
// ranges, and arguments that are not numbers.
#include "differential_run.h"
#include "elementary/elementary_functions.h"
#include "elementary/elementary_mpfr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace gearspan::testing {
namespace {

constexpr std::uint16_t Bias = 16383;
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

Extended Power(int p) { return Extended::FromParts(false, static_cast<std::uint16_t>(Bias + p), Top); }
const Extended Largest = Extended::FromParts(false, 0x7FFE, ~std::uint64_t{0});
const Extended Infinity = Extended::FromParts(false, 0x7FFF, Top);
const Extended QuietNaN = Extended::FromParts(false, 0x7FFF, Top | (Top >> 1));

TEST(ElementarySpecial, CosAndSinAreZeroFromTwoToTheSixtyThree)
{
    for (const Extended x : {Power(63), Extended::FromParts(false, Bias + 63, Top | 1), Power(64), Power(1000), Largest,
                             Infinity, QuietNaN}) {
        for (const Extended v : {x, -x}) {
            SCOPED_TRACE(Describe(v));
            const Extended zero(0.0);
            const CosSin both = CosAndSin(v);
            EXPECT_TRUE(SameBits(both.cos, zero));
            EXPECT_TRUE(SameBits(both.sin, zero));
            EXPECT_TRUE(SameBits(Cos(v), zero));
            EXPECT_TRUE(SameBits(Sin(v), zero));
        }
    }
    // The largest argument below 2^63 is still reduced.
    const Extended below = Extended::FromParts(false, Bias + 62, ~std::uint64_t{0});
    EXPECT_TRUE(SameBits(Cos(below), MpfrCos(below)));
    EXPECT_TRUE(SameBits(Sin(-below), MpfrSin(-below)));
}

TEST(ElementarySpecial, SignedZerosGiveExactResults)
{
    for (const Extended zero : {Extended(0.0), Extended(-0.0)}) {
        SCOPED_TRACE(Describe(zero));
        const CosSin both = CosAndSin(zero);
        EXPECT_TRUE(SameBits(both.cos, Extended(1.0)));
        EXPECT_TRUE(SameBits(both.sin, zero));
        EXPECT_TRUE(SameBits(Sin(zero), zero));
        EXPECT_TRUE(SameBits(ArcTan(zero), zero));
    }
}

TEST(ElementarySpecial, ArcTanOfHugeAndInfiniteArgumentsIsHalfPi)
{
    const Extended halfPi = Extended::FromParts(false, Bias, 0xC90FDAA22168C235ULL);
    for (const Extended y : {Power(66), Power(200), Power(16383), Largest, Infinity}) {
        SCOPED_TRACE(Describe(y));
        EXPECT_TRUE(SameBits(ArcTan(y), halfPi));
        EXPECT_TRUE(SameBits(ArcTan(-y), -halfPi));
    }
    EXPECT_TRUE(ArcTan(QuietNaN).IsNaN());
}

// Arguments at the edges of the evaluation's ranges and tables, each
// compared with MPFR.
TEST(ElementarySpecial, EdgesOfTheEvaluationMatchMpfr)
{
    std::vector<Extended> arguments{
        Extended::FromParts(false, 1, Top),  // smallest normal
        Extended(std::numeric_limits<double>::denorm_min()),
        Extended(1e-300),
        Power(-32),
        Power(-31),
        Power(-8),
        Power(-7),
        Power(-1),
        Power(0),
        Power(1),
        Power(8),
        Power(9),
        Power(62),
        Extended(0.5),
        Extended(1.0 / 128),
        Extended(1.0 / 256),
        Extended(255.75),
        Extended(256.0),
        Extended(256.5),
        Extended(100.5 / 128),
        Extended(1e-5),
        Extended(3.0),
        Extended(1e6),
        Extended(1e18),
    };
    // Just below and above each power of two and each table step.
    for (int p : {-9, -8, -7, -1, 0, 1, 8, 9}) {
        arguments.push_back(Extended::FromParts(false, static_cast<std::uint16_t>(Bias + p - 1), ~std::uint64_t{0}));
        arguments.push_back(Extended::FromParts(false, static_cast<std::uint16_t>(Bias + p), Top | 1));
    }
    for (int i = 1; i <= 128; i += 9)
        arguments.push_back(Extended(i / 128.0));
    // Working-precision multiples of π/2 and π/4, the closest the request's
    // conversion comes to the zeros of cos and sin.
    for (int k = 1; k <= 12; ++k) {
        arguments.push_back((Pi * Extended(90.0 * k)) / 180);
        arguments.push_back((Pi * Extended(45.0 * k)) / 180);
        arguments.push_back(Pi * k);
    }
    for (const Extended a : arguments) {
        for (const Extended x : {a, -a}) {
            SCOPED_TRACE(Describe(x));
            const CosSin both = CosAndSin(x);
            EXPECT_TRUE(SameBits(both.cos, MpfrCos(x))) << Describe(both.cos);
            EXPECT_TRUE(SameBits(both.sin, MpfrSin(x))) << Describe(both.sin);
            EXPECT_TRUE(SameBits(ArcTan(x), MpfrArcTan(x))) << Describe(ArcTan(x));
        }
    }
}

}  // namespace
}  // namespace gearspan::testing
