// The p- and y-multipliers: the reduction for closely spaced wall elements over s/b, the
// factors of the modification table, and the spacing ratio each call leaves in SOVB.
#include "pycurves/multipliers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pystate.h"

namespace kerlan::test {
namespace {

// f = 0.5292 (s/b)^0.5659 (single constants) for 1.1 <= s/b < 3.1 (single) at or below the
// excavation level, else 1.
TEST(Multipliers, SpacingFactor) {
  const double below31 = std::nextafter(double(3.1f), 0.0);
  struct Case {
    double sb, z, f;
  } cases[] = {
      {double(1.1f), 120.0, 0.5585267485302482},
      {1.5, 120.0, 0.6656867277675306},
      {2.0, 200.0, 0.7833804565310297},
      {below31, 120.0, 1.0038791596579737},
      {double(3.1f), 120.0, 1.0},
      {1.1, 120.0, 1.0},  // 1.1 in double lies below 1.1 (single)
      {2.0, 119.0, 1.0},  // above the excavation level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sb);
    PyState t;
    t.k.epinp.WA = c.sb;
    t.k.epinp.WP = 1.0;
    t.k.soilpr.HEXC = 120.0;
    t.k.pymod.SOVB = 7.0;
    EXPECT_DOUBLE_EQ(PMULAT(t.k, c.z), c.f);
    EXPECT_EQ(t.k.pymod.SOVB, c.sb);  // stored as it is, not raised to 1
    EXPECT_EQ(YMULAT(t.k, c.z), 1.0);
  }
}

// Rows (0, 1, 1), (120, 0.5, 2), (240, 0.8, 1): linear between rows, 1 outside them; with the
// switch KSPAC not 1 the spacing factor stays out and SOVB untouched; with it the two
// multiply. A step (two rows at 120) takes the lower row at its depth.
TEST(Multipliers, ModificationTable) {
  PyState t;
  PYMOD& m = t.k.pymod;
  t.k.epinp.WA = 2.0;
  t.k.epinp.WP = 1.0;
  t.k.soilpr.HEXC = 0.0;
  m.NPYM = 3;
  m.KSPAC = 0;
  m.SOVB = 7.0;
  const double rows[3][3] = {{0, 1, 1}, {120, 0.5, 2}, {240, 0.8, 1}};
  for (int i = 1; i <= 3; ++i) {
    m.ZPYM(i) = rows[i - 1][0];
    m.PMULT(i) = rows[i - 1][1];
    m.YMULT(i) = rows[i - 1][2];
  }
  EXPECT_DOUBLE_EQ(PMULAT(t.k, 60.0), 0.75);
  EXPECT_DOUBLE_EQ(YMULAT(t.k, 60.0), 1.5);
  EXPECT_DOUBLE_EQ(PMULAT(t.k, 180.0), 0.65);
  EXPECT_EQ(PMULAT(t.k, 241.0), 1.0);
  EXPECT_EQ(YMULAT(t.k, 241.0), 1.0);
  EXPECT_EQ(PMULAT(t.k, 240.0), 0.8);
  EXPECT_EQ(m.SOVB, 7.0);
  m.KSPAC = 1;
  EXPECT_DOUBLE_EQ(PMULAT(t.k, 60.0), 0.75 * 0.7833804565310297);
  EXPECT_EQ(m.SOVB, 2.0);

  m.NPYM = 4;  // (0, 1), (120, 0.5), (120, 0.9), (240, 0.8)
  m.ZPYM(3) = 120.0;
  m.PMULT(3) = 0.9;
  m.ZPYM(4) = 240.0;
  m.PMULT(4) = 0.8;
  m.KSPAC = 0;
  EXPECT_EQ(PMULAT(t.k, 120.0), 0.9);
  EXPECT_DOUBLE_EQ(PMULAT(t.k, 119.0), 1.0 - 0.5 * 119.0 / 120.0);
  EXPECT_DOUBLE_EQ(PMULAT(t.k, 180.0), 0.85);
  m.ZPYM(1) = 10.0;  // above the first row
  EXPECT_EQ(PMULAT(t.k, 5.0), 1.0);
}

}  // namespace
}  // namespace kerlan::test
