// The calculation runs in its floating-point mode from the start, as in the
// programs that use it.
#include "gearspan_calc.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    gearspan::ResetFloatingPointUnit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
