#include "extended_mpfr.h"

#include <cassert>
#include <cstdint>

namespace gearspan {

namespace {
constexpr long ExponentBias = 16383;
constexpr long SignificandBits = 64;
}  // namespace

void ExtendedToMpfr(Extended x, mpfr_ptr out)
{
    const int sign = x.SignBit() ? -1 : 1;
    if (x.IsNaN()) {
        mpfr_set_nan(out);
    } else if (x.IsInfinite()) {
        mpfr_set_inf(out, sign);
    } else if (x.IsZero()) {
        mpfr_set_zero(out, sign);
    } else {
        // value = significand × 2^(e − bias − 63); subnormals use e = 1.
        const long e = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
        mpfr_set_uj_2exp(out, x.Significand(), e - ExponentBias - (SignificandBits - 1), MPFR_RNDN);
        if (sign < 0)
            mpfr_neg(out, out, MPFR_RNDN);
    }
}

Extended MpfrToExtended(mpfr_srcptr m)
{
    const bool negative = mpfr_signbit(m) != 0;
    if (mpfr_nan_p(m))
        return Extended::FromParts(false, 0x7FFF, 0xC000000000000000ULL);
    if (mpfr_inf_p(m))
        return Extended::FromParts(negative, 0x7FFF, 0x8000000000000000ULL);
    if (mpfr_zero_p(m))
        return Extended::FromParts(negative, 0, 0);

    // m = 0.f × 2^exp, with f left-aligned in the most significant limb of
    // 64 bits, or in the two most significant limbs of 32 (at most 64
    // significant bits, so lower limbs are zero). Reading the limbs directly
    // is much cheaper than MPFR's integer conversions.
    static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "limbs of 64 or 32 bits expected");
    const mpfr_prec_t precision = mpfr_get_prec(m);
    const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(m));
    const mpfr_prec_t top = (precision - 1) / GMP_NUMB_BITS;
    std::uint64_t significand = limbs[top];
    if constexpr (GMP_NUMB_BITS == 32)
        significand = significand << 32 | (top > 0 ? limbs[top - 1] : 0);
    long biased = static_cast<long>(mpfr_get_exp(m)) - 1 + ExponentBias;
    if (biased < 1) {
        // Subnormal: exponent field 0, scaled as for exponent field 1.
        const long drop = 1 - biased;
        assert(drop < 64 && (significand & ((std::uint64_t{1} << drop) - 1)) == 0);
        significand >>= drop;
        biased = 0;
    }
    assert(biased < 0x7FFF);
    return Extended::FromParts(negative, static_cast<std::uint16_t>(biased), significand);
}

}  // namespace gearspan
