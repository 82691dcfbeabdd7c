// The meaning of every soil code, against the rules the codes follow: 1 soft clay, 2 stiff
// clay with free water, 3 stiff clay without free water, 4 sand, 5 silt, 6 rock, 7 weak
// rock; every other code generates soft-clay curves and has no line in the soil echo, is
// echoed as cyclic below 6 and counts as drained from 4 on, as the codes inside do.
#include "shared/soilcodes.h"

#include <gtest/gtest.h>

#include <string>

#include "pycurves/generators.h"

namespace kerlan {
namespace {

struct Expected {
  const char* echo;
  Generator generator;
};

// Codes 1 to 7.
const Expected kInside[] = {
    {"THE SOIL IS A SOFT CLAY", SOFTPY},
    {"THE SOIL IS A STIFF CLAY WITH FREE WATER      ", STFWPY},
    {"THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ", STFNPY},
    {"THE SOIL IS A SAND", SANDPY},
    {"THE SOIL IS A SILT", SILTPY},
    {"THE LAYER IS ROCK", ROCKPY},
    {"THE LAYER IS WEAK ROCK", WROKPY},
};

Expected expected(i32 code) {
  return code >= 1 && code <= 7 ? kInside[code - 1] : Expected{nullptr, SOFTPY};
}

TEST(SoilCodes, EveryCodeInsideAndOutsideTheTable) {
  for (i32 code : {-2147483647 - 1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 2147483647}) {
    SCOPED_TRACE("code " + std::to_string(code));
    const SoilCode& s = soil_code(code);
    const Expected e = expected(code);
    if (e.echo == nullptr)
      EXPECT_EQ(s.echo, nullptr);
    else
      EXPECT_STREQ(s.echo, e.echo);
    EXPECT_EQ(generator_for(code), e.generator);
    EXPECT_EQ(s.cyclic_echo, code < 6);
    EXPECT_EQ(s.drained, code >= 4);
    EXPECT_EQ(s.rock, code == 6 || code == 7);
    EXPECT_EQ(s.water_in_stress, code == 4);  // sand
    EXPECT_EQ(s.slope_warning, code == 4);
    EXPECT_EQ(s.envelope_to_top, code == 1);  // soft clay
  }
}

}  // namespace
}  // namespace kerlan
