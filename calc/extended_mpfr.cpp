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

    // m = 0.f × 2^exp with f of up to 64 bits, so |m| × 2^(64 − exp) is the
    // significand as an integer with its leading bit at bit 63.
    const mpfr_exp_t exp = mpfr_get_exp(m);
    long biased = static_cast<long>(exp) - 1 + ExponentBias;
    long shift = SignificandBits - static_cast<long>(exp);
    if (biased < 1) {
        // Subnormal: the exponent field is 0 and the value is scaled as for 1.
        shift -= 1 - biased;
        biased = 0;
    }
    assert(biased < 0x7FFF);
    // Scaling by a power of two is exact in 64 bits, since m has at most
    // 64 significant bits; the scratch is made once per thread.
    thread_local struct Scratch {
        mpfr_t value;
        Scratch() { mpfr_init2(value, 64); }
        ~Scratch() { mpfr_clear(value); }
    } scratch;
    mpfr_mul_2si(scratch.value, m, shift, MPFR_RNDN);
    mpfr_abs(scratch.value, scratch.value, MPFR_RNDN);
    assert(mpfr_integer_p(scratch.value));
    const std::uint64_t significand = static_cast<std::uint64_t>(mpfr_get_uj(scratch.value, MPFR_RNDZ));
    return Extended::FromParts(negative, static_cast<std::uint16_t>(biased), significand);
}

}  // namespace gearspan
