// Tie backs: station, spring and prestress load against hand computations, their echo;
// the p-y modification factors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/phase_state.h"
#include "driver/phases.h"
#include "driver/stiffload.h"

namespace kerlan::test {
namespace {

TEST(TieBacks, StationSpringAndLoad) {
  struct Case {
    const char* name;
    i32 iunit;
    double h, bwall;
    const char* record;  // depth, area, modulus, unbonded length, angle, spacing, prestress
    i32 station;
    double tbk, tbqh;
  } cases[] = {
      // A E cos0 / ((spacing/BWALL) L) = 1e-3 2e8 / (2 10); -(BWALL/spacing) prestress
      {"SI", 2, 0.5, 1.0, "3.0 1.0E-3 2.0E8 10.0 0.0 2.0 200.0", 6, 10000.0, -100.0},
      {"other unit codes take the SI formulas", 3, 0.5, 1.0, "3.0 1.0E-3 2.0E8 10.0 0.0 2.0 200.0",
       6, 10000.0, -100.0},
      // 29e6 / ((12 20) (12 8 / 12)) = 29e6 / 1920; -(12 / (12 8)) 20000
      {"English", 1, 12.0, 12.0, "10.0 1.0 29.0E6 20.0 0.0 8.0 20000.0", 10, 15104.166666666666,
       -2500.0},
      // 126 in / 12 in = 10.5 increments: station 11
      {"English, half an increment", 1, 12.0, 12.0, "10.5 1.0 29.0E6 20.0 0.0 8.0 20000.0", 11,
       15104.166666666666, -2500.0},
      // cos(60 x 3.1415998935699463 / 180), the angle with the single-precision pi
      {"inclined", 2, 1.0, 1.0, "2.0 1.0 1.0 1.0 60.0 1.0 1.0", 2, 0.49999790999629884,
       -0.49999790999629884},
      // the whole prestress and tendon stiffness act on a wall element as wide as the spacing
      {"spacing equal to the width", 2, 1.0, 2.5, "0.4 2.0 3.0 4.0 0.0 2.5 7.0", 0, 1.5, -7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s(c.record, c.iunit, 20, c.h);
    s.k.wall.BWALL = c.bwall;
    ASSERT_EQ(RDTIEB(s.k, 3), Flow::Go);
    const TIEB& t = s.k.tieb;
    EXPECT_EQ(t.TBSTA(3), c.station);
    EXPECT_DOUBLE_EQ(t.TBK(3), c.tbk);
    EXPECT_DOUBLE_EQ(t.TBQH(3), c.tbqh);
  }
}

// Every line worked out from the layouts.
TEST(TieBacks, Echo) {
  for (const i32 iunit : {1, 2}) {
    PhaseState s("", iunit);
    s.k.ctrl.NTIEB = 2;
    TIEB& t = s.k.tieb;
    const double v[2][7] = {{10.0, 1.0, 29e6, 20.0, 15.0, 8.0, 20000.0},
                            {25.5, 0.5, 2.8e7, 30.0, 0.0, 6.0, 15000.0}};
    for (int i = 1; i <= 2; ++i) {
      const double* r = v[i - 1];
      t.TBZ(i) = r[0];
      t.TBA(i) = r[1];
      t.TBE(i) = r[2];
      t.TBL(i) = r[3];
      t.TBANG(i) = r[4];
      t.TBSP(i) = r[5];
      t.TBPS(i) = r[6];
    }
    TIEBCK(s.k);
    const std::vector<std::string> want = {
        "",
        "",
        "",
        kStars,
        "      *                  TIE BACK DATA                 *",
        kStars,
        "",
        "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.",
        "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE",
        iunit == 1 ? "          FT       IN**2   LBS/IN**2     FT       DEG       FT       LBS"
                   : "           M        M**2    KN/ M**2      M       DEG        M        KN",
        "       1.000E+01 1.000E+00 2.900E+07 2.000E+01 1.500E+01 8.000E+00 2.000E+04",
        "       2.550E+01 5.000E-01 2.800E+07 3.000E+01 0.000E+00 6.000E+00 1.500E+04",
    };
    EXPECT_EQ(s.lines(), want);
  }
}

TEST(ModificationFactors, ReadOnlyWhenThereAreRows) {
  PhaseState s("1\n0.0 1.0 1.0\n12.0 0.5 2.0\n4242\n");
  s.k.ctrl.NPYM = 2;
  ASSERT_EQ(RDPYF(s.k), Flow::Go);
  EXPECT_EQ(s.next_int(), 4242);
  const PYMOD& p = s.k.pymod;
  EXPECT_EQ(p.NPYM, 2);
  EXPECT_EQ(p.NPYME, 2);
  EXPECT_EQ(p.KSPAC, 1);
  EXPECT_EQ(p.ZPYM(2), 12.0);
  EXPECT_EQ(p.PMULT(2), 0.5);
  EXPECT_EQ(p.YMULT(2), 2.0);

  // none: no KSPAC record, KSPAC keeps its value
  PhaseState n("4242\n");
  n.k.ctrl.NPYM = 0;
  n.k.pymod.KSPAC = 3;
  ASSERT_EQ(RDPYF(n.k), Flow::Go);
  EXPECT_EQ(n.next_int(), 4242);
  EXPECT_EQ(n.k.pymod.KSPAC, 3);
  EXPECT_EQ(n.k.pymod.NPYM, 0);

  // more rows than the table holds: nothing is read or kept
  PhaseState m("");
  m.k.ctrl.NPYM = 52;
  m.k.pymod.NPYM = 1;
  EXPECT_EQ(RDPYF(m.k), Flow::Finish);
  EXPECT_TRUE(has_line(m.lines(), kTooMuch));
  EXPECT_EQ(m.k.pymod.NPYM, 1);
}

}  // namespace
}  // namespace kerlan::test
