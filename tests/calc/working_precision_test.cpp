// The working-precision type, its constants, the floating-point mode and the
// correctly rounded elementary functions.
#include "test_support.h"

#include "arithmetic/extended_mpfr.h"
#include "arithmetic/powers_of_ten.h"
#include "elementary/elementary_functions.h"

#include <cmath>
#include <limits>
#include <random>

namespace gearspan::testing {
namespace {

// The nearest 64-bit-precision value of 10^e, as MPFR rounds it.
Extended NearestPowerOfTen(unsigned long e)
{
    // MPFR rounds the power correctly in a single step, so 64 bits of precision are enough here.
    // The value has to be converted before mpfr_clear releases p.
    mpfr_t p;
    mpfr_init2(p, 64);
    mpfr_ui_pow_ui(p, 10, e, MPFR_RNDN);
    const Extended value = MpfrToExtended(p);
    mpfr_clear(p);
    return value;
}

TEST(WorkingPrecision, ConstantsAreTheNearestExtendedValues)
{
    mpfr_t exact;
    mpfr_init2(exact, 64);
    mpfr_const_pi(exact, MPFR_RNDN);
    EXPECT_TRUE(Pi == MpfrToExtended(exact));
    // The variable is reused, so the comparison with Pi has to come before this line. 72 and 100
    // are both exact in 64 bits, which leaves the division as the only rounding.
    mpfr_set_ui(exact, 72, MPFR_RNDN);
    mpfr_t hundred;
    mpfr_init2(hundred, 64);
    mpfr_set_ui(hundred, 100, MPFR_RNDN);
    mpfr_div(exact, exact, hundred, MPFR_RNDN);
    EXPECT_TRUE(RunoutFactor == MpfrToExtended(exact));
    EXPECT_FALSE(RunoutFactor == Extended(0.72)) << "not the double nearest 0.72";
    // mpfr_clears takes a variable number of arguments and stops at a null pointer, which must be
    // cast to the pointer type it reads.
    mpfr_clears(exact, hundred, static_cast<mpfr_ptr>(nullptr));
}

TEST(WorkingPrecision, PowersOfTenAreTheNearestExtendedValues)
{
    // The three tables step by 1, 32 and 512, so one entry from each can reach any exponent from 0
    // to 5119. For example, 10^1000 is 10^8 · 10^480 · 10^512. A table that changes its length or
    // step needs the others changed with it.
    for (unsigned long i = 0; i < 32; ++i)
        EXPECT_TRUE(PowersOfTenSmall()[i] == NearestPowerOfTen(i)) << "10^" << i;
    for (unsigned long q = 1; q < 16; ++q)
        EXPECT_TRUE(PowersOfTenMedium()[q] == NearestPowerOfTen(32 * q)) << "10^" << 32 * q;
    for (unsigned long r = 1; r < 10; ++r)
        EXPECT_TRUE(PowersOfTenLarge()[r] == NearestPowerOfTen(512 * r)) << "10^" << 512 * r;
}

TEST(WorkingPrecision, OperationsRoundToSixtyFourBits)
{
    // 1 + 2^-64 is a tie between 1 and the next value: ties go to even.
    const Extended one = 1;
    // The parts are the sign, the exponent with a bias of 16383, and the significand with its
    // leading bit written out. The value is 2^-64, half the distance of 2^-63 from 1 to the next
    // value.
    const Extended halfUlp = Extended::FromParts(false, 16383 - 64, 0x8000000000000000ULL);
    EXPECT_TRUE(one + halfUlp == one);
    // Each sum is rounded at once, so two halves added one after the other never build up to a
    // whole unit.
    EXPECT_TRUE((one + halfUlp) + halfUlp == one);
    // A significand of 1.5 at exponent -63 makes one and a half units, so the sum has to leave 1.
    const Extended threeHalves = Extended::FromParts(false, 16383 - 63, 0xC000000000000000ULL);
    EXPECT_FALSE(one + threeHalves == one) << "more than half an ulp rounds up";
    // Stores round to nearest double, ties to even, subnormals without fault.
    EXPECT_TRUE(SameBits(1.0, Store(Extended(1.0) + Extended(std::ldexp(1.0, -53)))));
    // 2^-1074 is the smallest subnormal double. One and a half of it is a tie between one and two
    // units and goes to the even two, 2^-1073; half of it is a tie between zero and one unit and
    // goes to 0.
    EXPECT_TRUE(SameBits(std::ldexp(1.0, -1073), Store(Extended(std::ldexp(1.0, -1074)) * Extended(1.5))));
    EXPECT_TRUE(SameBits(0.0, Store(Extended(std::ldexp(1.0, -1074)) * Extended(0.5))));
}

TEST(WorkingPrecision, FaultsAreDetectedInTheOperationThatCausesThem)
{
    const Extended zero = 0.0, one = 1.0, big = 1e308;
    EXPECT_THROW(one / zero, EZeroDivide);
    EXPECT_THROW(zero / zero, EInvalidOp);
    EXPECT_THROW(Sqrt(Extended(-1e-300)), EInvalidOp);
    EXPECT_TRUE(SameBits(-0.0, Store(Sqrt(Extended(-0.0))))) << "the root of -0 is -0, no fault";
    // 2^63 is one more than the largest signed 64-bit integer, while -2^63 is exactly the
    // smallest.
    EXPECT_THROW(Trunc(Extended(9223372036854775808.0)), EInvalidOp);
    EXPECT_EQ(INT64_MIN, Trunc(Extended(-9223372036854775808.0)));
    // Near 2^63 the working type has a spacing of 1, so this difference is a tie that already
    // rounds to -2^63 before Trunc sees it. Just below 2^63 the spacing is 0.5, so the sum in the
    // next line is exact and Trunc cuts off its half.
    EXPECT_EQ(INT64_MIN, Trunc(Extended(-9223372036854775808.0) - Extended(0.5)));
    EXPECT_EQ(INT64_MAX, Trunc(Extended(std::uint64_t{9223372036854775807u}) + Extended(0.5)));
    // The product of about 1e616 is within the range of the working type, so the multiplication
    // itself raises nothing and only the store does.
    EXPECT_THROW(Store(big * big), EOverflow);
    // Half a unit above the largest double rounds to 2^1024 (even): overflow.
    const Extended largest = std::numeric_limits<double>::max();
    // Neighbouring doubles at this size are 2^971 apart: 2^970 is the tie, and 2^969 is a quarter
    // of a unit and rounds back down.
    EXPECT_THROW(Store(largest + Extended(std::ldexp(1.0, 970))), EOverflow);
    EXPECT_TRUE(SameBits(std::numeric_limits<double>::max(), Store(largest + Extended(std::ldexp(1.0, 969)))));
    EXPECT_EQ(LoadedControlWord, CurrentControlWord());
}

TEST(FloatingPointMode, TheUnitIsInTheCalculationModeAfterResetAndAfterAFault)
{
    // The two words differ only in their low six bits, 0x32 against 0x3F, the exception masks of
    // the x87 control word.
    EXPECT_EQ(0x1332, CalculationControlWord);
    EXPECT_EQ(0x133F, LoadedControlWord) << "precision and rounding of the mode, every trap masked";
    ResetFloatingPointUnit();
    EXPECT_EQ(LoadedControlWord, CurrentControlWord());
    try {
        RaiseArithmeticFault(FaultKind::Overflow);
    } catch (const EOverflow& e) {
        EXPECT_EQ("浮点指针溢出", e.Message());
    }
    EXPECT_EQ(LoadedControlWord, CurrentControlWord());
}

TEST(FloatingPointMode, FaultTableClassesAndMessages)
{
    struct Case {
        FaultKind kind;
        const char* errorClass;
        const char* message;
    };
    // Six kinds map to four classes: a denormal operand is reported as underflow, and an inexact
    // result as an invalid operation.
    const Case cases[] = {
        {FaultKind::InvalidOperation, "EInvalidOp", "无效的浮点值指针操作"},
        {FaultKind::DivisionByZero, "EZeroDivide", "浮点指针被 0 除"},
        {FaultKind::Overflow, "EOverflow", "浮点指针溢出"},
        {FaultKind::Underflow, "EUnderflow", "浮点指针下溢"},
        {FaultKind::DenormalOperand, "EUnderflow", "浮点指针下溢"},
        {FaultKind::InexactResult, "EInvalidOp", "无效的浮点值指针操作"},
    };
    for (const auto& c : cases) {
        try {
            RaiseArithmeticFault(c.kind);
        } catch (const EMathError& e) {
            EXPECT_STREQ(c.errorClass, e.ClassName());
            EXPECT_EQ(c.message, e.Message());
            // The handler catches by the arithmetic base class, so this checks separately that the
            // same object is also an EExternal.
            EXPECT_NE(nullptr, dynamic_cast<const EExternal*>(&e));
        }
    }
}

TEST(ElementaryFunctions, CorrectlyRoundedIncludingNextToHalfPi)
{
    // Compared with MPFR at 256 bits rounded once to 64: near π/2 the
    // processor's own cosine is off by millions of units in the last place.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> degrees(-720.0, 720.0);
    mpfr_t x, wide, rounded;
    mpfr_init2(x, 64);
    mpfr_init2(wide, 256);
    mpfr_init2(rounded, 64);
    // A failed ASSERT leaves only this lambda, not the test, so the loop below goes on with the
    // next argument. CosAndSin must agree with the separate functions to the last bit, because
    // callers may use either.
    const auto check = [&](Extended argument) {
        ExtendedToMpfr(argument, x);
        mpfr_cos(wide, x, MPFR_RNDN);
        mpfr_set(rounded, wide, MPFR_RNDN);
        ASSERT_TRUE(Cos(argument) == MpfrToExtended(rounded));
        mpfr_sin(wide, x, MPFR_RNDN);
        mpfr_set(rounded, wide, MPFR_RNDN);
        ASSERT_TRUE(Sin(argument) == MpfrToExtended(rounded));
        const CosSin both = CosAndSin(argument);
        ASSERT_TRUE(both.cos == Cos(argument) && both.sin == Sin(argument));
        mpfr_atan(wide, x, MPFR_RNDN);
        mpfr_set(rounded, wide, MPFR_RNDN);
        ASSERT_TRUE(ArcTan(argument) == MpfrToExtended(rounded));
    };
    // The nearest working-precision value to π/2 and the nearest double to it: their cosines are
    // little more than the rounding error of the argument, so nearly all leading digits cancel.
    check((Pi * 90) / 180);
    check(Extended(1.5707963267948966));
    for (int i = 0; i < 20000; ++i)
        check((Pi * Extended(degrees(random))) / 180);
    mpfr_clears(x, wide, rounded, static_cast<mpfr_ptr>(nullptr));
}

TEST(ElementaryFunctions, ArgumentsFromTwoToTheSixtyThreeGiveZero)
{
    const Extended limit = Extended(9223372036854775808.0);
    for (const Extended x : {limit, -limit, limit * 1e10}) {
        EXPECT_TRUE(Cos(x) == Extended(0.0));
        EXPECT_TRUE(Sin(x) == Extended(0.0));
    }
    // Built from an integer because 2^63 - 1 has 63 significant bits and as a double would round
    // up to the limit itself.
    const Extended below = Extended(std::uint64_t{9223372036854775807u});
    EXPECT_FALSE(Cos(below) == Extended(0.0) && Sin(below) == Extended(0.0));
}

}  // namespace
}  // namespace gearspan::testing
