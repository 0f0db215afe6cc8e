// The library's own tests call its private stages directly, which run inside
// the calculation mode that every public entry point sets up: the tests set
// it once for the whole run.
#include "arithmetic/arithmetic_faults.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    gearspan::ResetFloatingPointUnit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
