// Every argument that the calculation meets comes from doubles, so every
// result lies inside the normal range of the extended format and MPFR's own
// (wider) exponent range gives the same rounding.
#include "elementary_mpfr.h"

#include "arithmetic/extended_mpfr.h"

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

// One MPFR function of one argument, correctly rounded to 64 bits.
Extended Evaluate(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Extended x)
{
    Scratch& s = ThreadScratch();
    ExtendedToMpfr(x, s.argument);
    function(s.first, s.argument, MPFR_RNDN);
    return MpfrToExtended(s.first);
}

}  // namespace

CosSin MpfrCosAndSin(Extended x)
{
    Scratch& s = ThreadScratch();
    ExtendedToMpfr(x, s.argument);
    mpfr_sin_cos(s.second, s.first, s.argument, MPFR_RNDN);
    return {MpfrToExtended(s.first), MpfrToExtended(s.second)};
}

Extended MpfrCos(Extended x) { return Evaluate(mpfr_cos, x); }
Extended MpfrSin(Extended x) { return Evaluate(mpfr_sin, x); }
Extended MpfrArcTan(Extended y) { return Evaluate(mpfr_atan, y); }

}  // namespace gearspan
