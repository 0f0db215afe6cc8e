// The calculation's floating-point mode is put in place before any test, as
// the programs that use the calculation do at start-up.
#include "gearspan_calc.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    gearspan::ResetFloatingPointUnit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
