// Re-checks the generated constants of the fast evaluation against MPFR.
#include "elementary/elementary_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <gmp.h>
#include <iterator>
#include <mpfr.h>

namespace gearspan::elementary_tables {
namespace {

using fixed::U128;

// round(v·2^127) for v = function(numerator/128), at 400 bits.
U128 Reference(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long numerator)
{
    mpfr_t x, y;
    // The list of variables is variadic, so the terminating null must be passed with the pointer
    // type MPFR reads.
    mpfr_inits2(400, x, y, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_si_2exp(x, numerator, -7, MPFR_RNDN);
    function(y, x, MPFR_RNDN);
    // Scaling by a power of two is exact; the next line does the rounding to an integer.
    mpfr_mul_2si(y, y, 127, MPFR_RNDN);
    mpfr_rint(y, y, MPFR_RNDN);
    // x is no longer needed as the argument and now takes the high word: cos 0 = 1 becomes 2^127,
    // giving high 2^63 and low 0.
    mpfr_div_2si(x, y, 64, MPFR_RNDN);
    mpfr_floor(x, x);  // high word
    const std::uint64_t high = mpfr_get_uj(x, MPFR_RNDN);
    mpfr_mul_2si(x, x, 64, MPFR_RNDN);
    mpfr_sub(y, y, x, MPFR_RNDN);  // low word
    const std::uint64_t low = mpfr_get_uj(y, MPFR_RNDN);
    mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr));
    return fixed::Make(high, low);
}

TEST(ElementaryTables, StepsAreSineCosineAndArcTangentRounded)
{
    for (long i = 0; i < static_cast<long>(std::size(SinOfStep)); ++i) {
        EXPECT_TRUE(SinOfStep[i] == Reference(mpfr_sin, i)) << "sin " << i;
        EXPECT_TRUE(CosOfStep[i] == Reference(mpfr_cos, i)) << "cos " << i;
    }
    for (long i = 0; i < static_cast<long>(std::size(ArcTanOfStep)); ++i)
        EXPECT_TRUE(ArcTanOfStep[i] == Reference(mpfr_atan, i)) << "atan " << i;
    // The steps cover [0, π/4] and [0, 1].
    EXPECT_EQ(std::size(SinOfStep), 101u);
    // Index 128 stands for 128/128 = 1, so including both ends takes 129 entries.
    EXPECT_EQ(std::size(ArcTanOfStep), 129u);
}

TEST(ElementaryTables, TwoOverPiAndHalfPi)
{
    mpfr_t v, w;
    mpfr_inits2(1024, v, w, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_ui_div(v, 2, v, MPFR_RNDN);
    // Subtract the five words one by one: what is left lies in [0, 2^-320).
    for (int k = 0; k < 5; ++k) {
        // Word k weighs 2^(-64·(k+1)), so word 0 holds the first 64 fractional bits.
        mpfr_set_uj_2exp(w, TwoOverPi[k], -64 * (k + 1), MPFR_RNDN);
        mpfr_sub(v, v, w, MPFR_RNDN);
    }
    // A negative remainder would mean the words were rounded up; they must be 2/π cut off after
    // 320 bits.
    EXPECT_GE(mpfr_sgn(v), 0);
    mpfr_mul_2si(v, v, 320, MPFR_RNDN);
    EXPECT_LT(mpfr_cmp_ui(v, 1), 0);

    // The subtraction used up v, so π is computed afresh.
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_2si(v, v, 126, MPFR_RNDN);  // π/2·2^127
    mpfr_set_uj_2exp(w, fixed::High(HalfPi), 64, MPFR_RNDN);
    mpfr_add_ui(w, w, fixed::Low(HalfPi), MPFR_RNDN);
    mpfr_sub(v, v, w, MPFR_RNDN);
    mpfr_abs(v, v, MPFR_RNDN);
    // Unlike 2/π, HalfPi is rounded to nearest, so it may lie on either side by half a unit.
    EXPECT_LE(mpfr_cmp_d(v, 0.5), 0);
    mpfr_clears(v, w, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
}  // namespace gearspan::elementary_tables
