/*
 * Runs one request from a freshly reset floating-point unit and checks all six texts, stored by
 * their one-based position.
 */
#include "gearspan_calc.h"
#include <gtest/gtest.h>
TEST(Smoke, Spur) {
  gearspan::ResetFloatingPointUnit();
  std::array<std::string,6> r;
  gearspan::CalculateFromTexts({"30","3","20","0","0.05","0","-0.1","-0.2"}, [&](int p, std::string_view t){ r[p-1]=t; });
  EXPECT_EQ(r[0], "32.2579"); EXPECT_EQ(r[1], "4"); EXPECT_EQ(r[2], "-0.1063"); EXPECT_EQ(r[3], "-0.1756"); EXPECT_EQ(r[4], "32.1516"); EXPECT_EQ(r[5], "32.0823");
}
