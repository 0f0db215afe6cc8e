// The elementary functions run inside the calculation mode that every public
// entry point of the library sets up: the tests set it once for the run.
#include "arithmetic/arithmetic_faults.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    gearspan::ResetFloatingPointUnit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
