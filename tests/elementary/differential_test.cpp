// A short slice of the differential run against MPFR; the long run is
// tools/test_elementary_long.sh.
#include "differential_run.h"

#include <gtest/gtest.h>

namespace gearspan::testing {
namespace {

TEST(ElementaryDifferential, EveryShapeMatchesMpfrBitForBit)
{
    for (const ArgumentShape shape : kArgumentShapes) {
        const DifferentialTally tally = RunDifferential(shape, 40000, 20261215);
        EXPECT_EQ(tally.differences, 0u) << ShapeName(shape) << ": " << tally.firstDifference;
        EXPECT_GE(tally.values, tally.arguments);
    }
}

}  // namespace
}  // namespace gearspan::testing
