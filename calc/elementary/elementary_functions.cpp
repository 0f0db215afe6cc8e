// Each value comes from the fast evaluation (elementary_fast.h) when its
// rounding is certain there, and from MPFR (elementary_mpfr.h) otherwise;
// both give the correctly rounded value, so the choice changes only the time.
#include "elementary_functions.h"

#include "elementary_fast.h"
#include "elementary_mpfr.h"

namespace gearspan {

namespace {

thread_local ElementaryCounts counts;

// 2^63 exactly.
const Extended UnreducedLimit = Extended::FromParts(false, 16383 + 63, 0x8000000000000000ULL);

bool BeyondReduction(Extended x) { return !(x < UnreducedLimit && -x < UnreducedLimit); }

// The fast value if there is one, else MPFR's; counted.
Extended Either(const std::optional<Extended>& fast, Extended (*mpfr)(Extended), Extended x)
{
    ++counts.values;
    if (fast)
        return *fast;
    ++counts.fallbacks;
    return mpfr(x);
}

}  // namespace

CosSin CosAndSin(Extended x)
{
    if (BeyondReduction(x))
        return {Extended(0.0), Extended(0.0)};
    const FastCosSin fast = FastCosAndSin(x);
    if (!fast.cos && !fast.sin) {
        counts.values += 2;
        counts.fallbacks += 2;
        return MpfrCosAndSin(x);
    }
    return {Either(fast.cos, MpfrCos, x), Either(fast.sin, MpfrSin, x)};
}

Extended Cos(Extended x) { return BeyondReduction(x) ? Extended(0.0) : Either(FastCos(x), MpfrCos, x); }

Extended Sin(Extended x) { return BeyondReduction(x) ? Extended(0.0) : Either(FastSin(x), MpfrSin, x); }

Extended ArcTan(Extended y) { return Either(FastArcTan(y), MpfrArcTan, y); }

ElementaryCounts ThreadElementaryCounts() { return counts; }

}  // namespace gearspan
