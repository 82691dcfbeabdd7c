// The soft-clay generator in its frame: one station's report block and records, the static
// and cyclic curves, the slope and closely-spaced branches, the layer integral with the
// equivalent depth of the layer below, the small-deflection warning. Expected values are
// worked out by hand in double arithmetic with the single-precision constants widened
// (c = 2 psi, gamma = 0.03 pci, E50 = 0.02, b = 24 in: Np = 3 + 0.9 + 1.25 = 5.15,
// pu = 5.15 c b = 247.2 lb/in, y50 = 2.5 E50 b = 1.2 in); the fixtures of tests/pycurves/data
// were formatted from those values with the layouts by a standard Fortran compiler.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pycurves/generators.h"
#include "pystate.h"

namespace kerlan::test {
namespace {

// One soft-clay layer in English units: c = 2 psi, gamma = 0.03 pci, E50 = 0.02, width 24
// in, the excavation level 120 in below the top, one station at X = 60 in; WA = 96 in gives
// s/b = 4, no reduction.
struct OneStation : PyState {
  explicit OneStation(double x = 60.0, i32 kload = 1) {
    strength({{0.0, 2.0}, {400.0, 2.0}});
    unit_weight({{0.0, 0.03}, {400.0, 0.03}});
    layer(1, 0.0, 400.0, {x});
    k.soilpr.HEXC = 120.0;
    k.epinp.WP = 24.0;
    k.epinp.WA = 96.0;
    k.pymod.SOVB = 4.0;
    k.runcom.KLOAD = kload;
  }
  // The 17 report rows (y', p') of side n (1 or 2).
  std::vector<std::pair<double, double>> rows(int n) const {
    const std::vector<std::string> l = out();
    std::vector<std::pair<double, double>> r;
    int seen = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i].find("Y,IN") == std::string::npos || ++seen != n) continue;
      for (std::size_t j = i + 1; j <= i + 17; ++j)
        r.emplace_back(std::stod(l[j].substr(21, 20)), std::stod(l[j].substr(41, 20)));
    }
    return r;
  }
};

TEST(SoftClay, StationReportBlockAndRecords) {
  OneStation t;
  SOFTPY(t.k, 1, 1);
  EXPECT_EQ(t.out(), fixture_lines("softclay_station.out"));
  EXPECT_EQ(t.pyc(), fixture_lines("softclay_station.pyc"));
  // Point 9 at y = 1.2 y50 = 1.44 in: 0.5 pu 1.2^(1/3) = 131.345; side 2 at X = 180 in has
  // Np = 9.45, cut to 9: pu = 432.
  const auto s1 = t.rows(1), s2 = t.rows(2);
  EXPECT_EQ(s1[8], (std::pair<double, double>{1.44, 131.345}));
  EXPECT_EQ(s1[16].second, 247.2);
  EXPECT_EQ(s2[16].second, 432.0);
}

// The static curve reaches pu at 8 y50 only up to the single-precision exponent 1/3:
// point 16 is 0.5 pu 8^0.3333333432674408 = 1.0000000207 pu, point 17 pu itself; with
// c = 5000 psi, pu = (3 + 0.03 * 60 / 5000 + 1.25) * 5000 * 24 = 510043.2 lb/in.
TEST(SoftClay, StaticCurveTop) {
  OneStation t;
  t.k.soilpr.STRZ(1) = t.k.soilpr.STRZ(2) = 5000.0;
  SOFTPY(t.k, 1, 1);
  EXPECT_EQ(t.rows(1)[15].second, 510043.211);
  EXPECT_EQ(t.rows(1)[16].second, 510043.2);
}

// Cyclic loading: above xr = 6bc/(0.5c + gamma b) = 167.44 in the curve falls from 0.72 pu
// at 3 y50 towards pr = 0.72 pu z/xr, and point 17 (9.6 y50) lies at pc + 0.55 (pr - pc) =
// 115.170; at X = 200 in (z above xr) points 12 to 17 are all 0.72 pu = 311.04.
TEST(SoftClay, CyclicCurves) {
  OneStation above(60.0, 0);
  SOFTPY(above.k, 1, 1);
  EXPECT_EQ(above.rows(1)[16].second, 115.170);
  OneStation below(200.0, 0);
  SOFTPY(below.k, 1, 1);
  for (int j = 12; j <= 17; ++j) EXPECT_EQ(below.rows(1)[j - 1].second, 311.040) << j;
}

// pu (the p of point 17) on both sides under an excavation slope and for closely spaced
// elements: a rising slope of 20 degrees reduces Np on side 1 by 1/(1 + tan 20) to 181.236;
// a falling one changes nothing in the main branch. With s/b = 1 the continuous wall gives
// (gamma X + 2c) b = 139.2 on side 1, times the slope factor (102.055) for a slope of either
// sign, and (overburden + 2c) b = (0.07 * 180 + 4) * 24 = 398.4 on side 2; its deflections
// take BREF = 12 in: point 17 at 9.6 * 2.5 * 0.02 * 12 = 5.76 in.
TEST(SoftClay, SlopeAndCloselySpacedElements) {
  struct Case {
    double slope, wa;
    double pu1, pu2, y17;
  } cases[] = {
      {0.0, 96.0, 247.2, 432.0, 11.52},    {20.0, 96.0, 181.236, 432.0, 11.52},
      {-20.0, 96.0, 247.2, 432.0, 11.52},  {0.0, 24.0, 139.2, 398.4, 5.76},
      {-20.0, 24.0, 102.055, 398.4, 5.76}, {20.0, 24.0, 102.055, 398.4, 5.76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slope << " " << c.wa);
    OneStation t;
    t.k.epinp.SLOPEE = c.slope;
    t.k.epinp.WA = c.wa;
    t.k.pymod.SOVB = c.wa / 24.0;
    t.k.pymod.KCONT = 1;
    t.k.pymod.BREF = 12.0;
    t.k.epinp.NLAYER = 1;
    t.k.epinp.THICK(1) = 600.0;
    t.k.epinp.GAMT(1) = 0.07;
    SOFTPY(t.k, 1, 1);
    EXPECT_EQ(t.rows(1)[16].second, c.pu1);
    EXPECT_EQ(t.rows(2)[16].second, c.pu2);
    EXPECT_EQ(t.rows(1)[16].first, c.y17);
  }
}

// Two layers: the first (0 to 120 in, c from 2 to 4 psi) integrates pu over its stations
// (static: pu dX; cyclic: pc or pr dX), the second (c = 5 psi) takes from that integral R
// its equivalent depth: the root of (0.5 b gamma + 0.25 c) x^2 + 3 b c x = R below
// xr = 223.6 in (static 97.2103, cyclic 36.2658 in). Any other loading code integrates
// nothing.
TEST(SoftClay, LayerIntegralAndEquivalentDepth) {
  struct Case {
    i32 kload;
    double sumpu, xeq;
  } cases[] = {{1, 50209.94169017645, 97.21028125481838},
               {0, 15173.191067121425, 36.26583730305932},
               {2, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kload);
    PyState t;
    t.strength({{0.0, 2.0}, {120.0, 4.0}, {120.0, 5.0}, {240.0, 5.0}});
    t.unit_weight({{0.0, 0.03}, {400.0, 0.03}});
    const double d = double(0.1f);
    t.layer(1, 0.0, 120.0, {d, 30.0, 60.0, 90.0, 120.0 - d});
    t.layer(2, 120.0, 240.0, {120.0 + d, 150.0, 180.0, 210.0, 240.0 - d});
    t.k.soilpr.HEXC = 120.0;
    t.k.epinp.WP = 24.0;
    t.k.epinp.WA = 96.0;
    t.k.pymod.SOVB = 4.0;
    t.k.runcom.KLOAD = c.kload;
    t.k.soilpr.SUMPU(1) = 1e9;  // what an earlier generation left
    SOFTPY(t.k, 1, 1);
    EXPECT_DOUBLE_EQ(t.k.soilpr.SUMPU(1), c.sumpu);
    SOFTPY(t.k, 1, 2);
    EXPECT_DOUBLE_EQ(t.k.soilpr.XEQ(2), c.xeq);
  }
}

// A deflection below 1e-14 after the first point is reported with the modulus of the
// straight initial branch, after the point's record; YMIN is 1e-14 (single) on entry, even
// for a layer without stations.
TEST(SoftClay, SmallDeflectionWarningAndYmin) {
  OneStation t;
  t.k.soilpr.E50Z(1) = t.k.soilpr.E50Z(2) = 1e-17;
  SOFTPY(t.k, 1, 1);
  const std::vector<std::string> l = t.out();
  const std::vector<std::string> box = {"", "                             **** WARNING ****",
                                        "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM",
                                        "     USED A SOIL MODULUS OF   0.3157D+17"};
  ASSERT_GE(l.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(l.begin() + 11, l.begin() + 15), box);  // after row 2
  EXPECT_EQ(t.k.runcom.YMIN, double(1e-14f));

  PyState empty;
  empty.k.soilpr.ISTA1(1) = 2;
  empty.k.soilpr.ISTA2(1) = 1;
  SOFTPY(empty.k, 1, 1);
  EXPECT_EQ(empty.k.runcom.YMIN, double(1e-14f));
  EXPECT_TRUE(empty.out().empty());
  EXPECT_TRUE(empty.pyc().empty());
}

}  // namespace
}  // namespace kerlan::test
