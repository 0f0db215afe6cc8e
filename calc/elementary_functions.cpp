// The functions are evaluated with MPFR at 64-bit precision, which rounds
// correctly. Every argument that the calculation meets comes from doubles, so
// every result lies inside the normal range of the extended format and MPFR's
// own (wider) exponent range gives the same rounding.
#include "elementary_functions.h"

#include "extended_mpfr.h"

#include <mpfr.h>

namespace gearspan {

namespace {

// Scratch numbers of 64-bit precision, one set per thread, made once.
struct Scratch {
    mpfr_t argument, first, second;
    Scratch()
    {
        mpfr_init2(argument, 64);
        mpfr_init2(first, 64);
        mpfr_init2(second, 64);
    }
    ~Scratch()
    {
        mpfr_clear(argument);
        mpfr_clear(first);
        mpfr_clear(second);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

// 2^63 exactly.
const Extended UnreducedLimit = Extended::FromParts(false, 16383 + 63, 0x8000000000000000ULL);

bool BeyondReduction(Extended x)
{
    return !(x < UnreducedLimit && -x < UnreducedLimit);
}

}  // namespace

CosSin CosAndSin(Extended x)
{
    if (BeyondReduction(x))
        return {Extended(0.0), Extended(0.0)};
    Scratch& s = ThreadScratch();
    ExtendedToMpfr(x, s.argument);
    mpfr_sin_cos(s.second, s.first, s.argument, MPFR_RNDN);
    return {MpfrToExtended(s.first), MpfrToExtended(s.second)};
}

Extended Cos(Extended x)
{
    if (BeyondReduction(x))
        return Extended(0.0);
    Scratch& s = ThreadScratch();
    ExtendedToMpfr(x, s.argument);
    mpfr_cos(s.first, s.argument, MPFR_RNDN);
    return MpfrToExtended(s.first);
}

Extended Sin(Extended x)
{
    if (BeyondReduction(x))
        return Extended(0.0);
    Scratch& s = ThreadScratch();
    ExtendedToMpfr(x, s.argument);
    mpfr_sin(s.first, s.argument, MPFR_RNDN);
    return MpfrToExtended(s.first);
}

Extended ArcTan(Extended y)
{
    Scratch& s = ThreadScratch();
    ExtendedToMpfr(y, s.argument);
    mpfr_atan(s.first, s.argument, MPFR_RNDN);
    return MpfrToExtended(s.first);
}

}  // namespace gearspan
