// The hard cases: those beyond the fast evaluation's bound must come from
// MPFR, the others from the fast path, and all must round as MPFR rounds.
#include "differential_run.h"
#include "elementary/elementary_functions.h"
#include "elementary/elementary_mpfr.h"
#include "hard_cases.h"

#include <gtest/gtest.h>

namespace gearspan::testing {
namespace {

TEST(ElementaryHardCases, RoundAsMpfrDoes)
{
    const ElementaryCounts before = ThreadElementaryCounts();
    for (const HardCase& c : kHardCases) {
        const Extended x = Extended::FromParts(c.argumentSign != 0, c.argumentExponent, c.argumentSignificand);
        const Extended expected = Extended::FromParts(c.resultSign != 0, c.resultExponent, c.resultSignificand);
        SCOPED_TRACE(Describe(x));
        switch (c.function) {
        case HardFunction::Cos:
            EXPECT_TRUE(SameBits(Cos(x), expected)) << Describe(Cos(x));
            EXPECT_TRUE(SameBits(CosAndSin(x).cos, expected));
            EXPECT_TRUE(SameBits(MpfrCos(x), expected));
            break;
        case HardFunction::Sin:
            EXPECT_TRUE(SameBits(Sin(x), expected)) << Describe(Sin(x));
            EXPECT_TRUE(SameBits(CosAndSin(x).sin, expected));
            EXPECT_TRUE(SameBits(Sin(-x), -expected));
            EXPECT_TRUE(SameBits(MpfrSin(x), expected));
            break;
        case HardFunction::ArcTan:
            EXPECT_TRUE(SameBits(ArcTan(x), expected)) << Describe(ArcTan(x));
            EXPECT_TRUE(SameBits(ArcTan(-x), -expected));
            EXPECT_TRUE(SameBits(MpfrArcTan(x), expected));
            break;
        }
    }
    // The closest cases lie far inside the fast evaluation's error bound, so
    // the fallback has been taken.
    EXPECT_GT(ThreadElementaryCounts().fallbacks, before.fallbacks);
}

}  // namespace
}  // namespace gearspan::testing
