// Pressure-derived p-y curves of KEPOP 4 on distributions written by hand: the six points
// from the passive, at-rest and active pressures, the third point under close spacing
// with the layer's subgrade modulus, the stations that take curves and loads, and the runs
// that cannot take the curves in.
#include "driver/pyep4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver/eploads.h"
#include "driver/phases.h"
#include "shared/workvec.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

struct Pressures {
  double pass, rest, act, sur;
};

// KEPOP 4 and the p-y option 2, h = 12 in, a wall 12 in wide that ends at the last row;
// rows every 12 in from 0 with the same pressures, loads 10 per unit length.
std::unique_ptr<Kerlan> ep4_state(i32 iunit, i32 rows, Pressures p, double hexc = 120.0) {
  auto k = fresh_state();
  k->ctrl.IUNIT = k->runcom.IUNIT = iunit;
  k->ctrl.KPYOP = 2;
  k->epwork.KEPOP = 4;
  k->runcom.HINC = 12.0;
  k->runcom.NINC = rows - 1;
  k->soilpr.HEXC = hexc;
  k->wall.BWALL = 12.0;
  k->epinp.WA = 24.0;  // SOVB 2: no close spacing
  k->epinp.WP = 12.0;
  k->pymod.KCONT = 1;
  k->pymod.BREF = 12.0;
  k->files.out.open_memory();
  k->files.plt.open_memory();
  i32 status = -1;
  STALOC(k->epdiag, 2000, status);
  EPDIAG& d = k->epdiag;
  for (i32 r = 1; r <= rows; ++r) {
    row(d.ZP, r) = 12.0 * (r - 1);
    row(d.PPASS, r) = p.pass;
    row(d.PREST, r) = p.rest;
    row(d.PACT, r) = p.act;
    row(d.PSURU, r) = p.sur;
    row(d.PLOAD, r) = 10.0 * 12.0;
  }
  k->pymod.NPD = rows;
  return k;
}

std::vector<double> ys(const Kerlan& k, int s) {
  std::vector<double> v;
  for (int j = 1; j <= 6; ++j) v.push_back(k.pytab.YCV(s, j));
  return v;
}
std::vector<double> ps(const Kerlan& k, int s) {
  std::vector<double> v;
  for (int j = 1; j <= 6; ++j) v.push_back(k.pytab.PCV(s, j));
  return v;
}

// English, b = 12 without close spacing: the points (-40, 300), (-3b/80, 300), (-b/10667,
// 1.5 x 100), (0, 100), (b/357, 40 + 10), (40, 50), in the solver's table and in UPYTAB.
// SI and generic units put the outer points at -1 and +1.
TEST(PressureCurves, SixPointsFromThePressures) {
  for (i32 iunit : {1, 2, 0}) {
    SCOPED_TRACE(iunit);
    auto k = ep4_state(iunit, 20, {300.0, 100.0, 40.0, 10.0});
    k->pytab.PM = 2.0;
    bool load = true;
    ASSERT_EQ(PYEP4(*k, 3, 36.0, load), Flow::Go);
    EXPECT_FALSE(load);
    const double far = iunit == 1 ? 40.0 : 1.0;
    const std::vector<double> y = {-far, -0.45, -0.0011249648448485984, 0.0, 0.03361344537815126,
                                   far};
    EXPECT_EQ(ys(*k, 3), y);
    EXPECT_EQ(ps(*k, 3), (std::vector<double>{300, 300, 150, 100, 50, 50}));
    const PYTAB& t = k->pytab;
    const UPYTAB& u = k->upytab;
    EXPECT_EQ(t.NPCV(3), 6);
    EXPECT_EQ(t.ICONTD(3), 1);
    EXPECT_EQ(u.IDUPY(3), 3);
    EXPECT_EQ(u.NPUPY(3), 6);
    for (int j = 1; j <= 6; ++j) {
      EXPECT_EQ(u.YUPY(3, j), t.YCV(3, j));
      EXPECT_EQ(u.PUPY(3, j), t.PCV(3, j));
    }
    EXPECT_EQ(t.PM, 1.0);
    EXPECT_EQ(t.YM, 1.0);
    EXPECT_EQ(u.NUPY, 10);
    EXPECT_EQ(k->pymod.SOVB, 2.0);
  }
}

// Close spacing (WA = WP, so SOVB 1 < 1.1): b = BREF and the third point is the at-rest
// pressure plus k z BWALL / 10667 with the layer's modulus cut to a whole number: 100.9
// counts as 100, so at z = 60 in p3 = 100 + 100 x 60 x 12/10667 = 106.749789; a p3 above
// the passive pressure becomes 1.5 times the at-rest pressure. A modulus beyond the integer
// range counts as the largest integer.
TEST(PressureCurves, ThirdPointUnderCloseSpacing) {
  struct Case {
    const char* name;
    double pass, ksub, p3;
  } cases[] = {
      {"below the passive pressure", 300.0, 100.9, 106.74978906909159},
      {"above the passive pressure", 105.0, 100.9, 150.0},
      {"a modulus beyond the integers", 1e9, 1e12, 144950716.46573544},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep4_state(1, 20, {c.pass, 100.0, 40.0, 10.0});
    k->epinp.WA = 12.0;
    k->pymod.BREF = 6.0;
    k->epinp.NLAYER = 1;
    k->epinp.THICK(1) = 300.0;
    k->epinp.KSUBT(1) = c.ksub;
    bool load = true;
    ASSERT_EQ(PYEP4(*k, 5, 60.0, load), Flow::Go);
    EXPECT_EQ(k->pymod.SOVB, 1.0);
    EXPECT_DOUBLE_EQ(k->pytab.PCV(5, 3), c.p3);
    EXPECT_EQ(k->pytab.YCV(5, 2), -3 * 6.0 / 80);
    EXPECT_EQ(k->pytab.YCV(5, 5), 6.0 / 357);
  }
}

// The modulus comes from the layer holding the depth (the first below its bottom, a later
// one from just below the bottom above it down to its own) and is kept where no layer holds
// it: at the bottom of the first layer and below the last.
TEST(PressureCurves, ModulusCarriedFromStationToStation) {
  auto k = ep4_state(1, 40, {1e9, 100.0, 40.0, 10.0}, 400.0);
  k->epinp.WA = 12.0;
  k->epinp.NLAYER = 2;
  k->epinp.THICK(1) = 60.0;
  k->epinp.THICK(2) = 60.0;
  k->epinp.KSUBT(1) = 50.0;
  k->epinp.KSUBT(2) = 250.5;
  const struct {
    double z;
    double k;
  } stations[] = {{48, 50}, {60, 50}, {72, 250}, {120, 250}, {132, 250}};
  int s = 1;
  for (const auto& st : stations) {
    SCOPED_TRACE(st.z);
    bool load = true;
    ASSERT_EQ(PYEP4(*k, s, st.z, load), Flow::Go);
    EXPECT_DOUBLE_EQ(k->pytab.PCV(s, 3), 100.0 + st.k * st.z * 12.0 / 10667);
    ++s;
  }
  EXPECT_EQ(k->call.KSUBEP, 250);  // for the next problem of the call
}

// HEXC = 10 h: curves at stations 1..10, no load at 11, loads from 12 (10 per unit length
// times h); the last row at 30 h loads stations 12..30.
TEST(PressureCurves, StationsOfCurvesAndLoads) {
  auto k = ep4_state(1, 31, {300.0, 100.0, 40.0, 10.0});
  ASSERT_EQ(EPLOAD(*k), Flow::Go);
  for (int s = 0; s <= 31; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(k->nodes.Q(s + 4), s >= 12 && s <= 30 ? 120.0 : 0.0);
    if (s >= 1) {
      EXPECT_EQ(k->pytab.NPCV(s), s <= 10 ? 6 : 0);
    }
  }
  EXPECT_EQ(k->upytab.NUPY, 10);
}

// A curve station below the last row takes the last row's pressures, also beyond the last
// loaded station: the distribution ends at 60 in, the excavation lies at 120 in.
TEST(PressureCurves, StationsBelowTheLastRow) {
  auto k = ep4_state(1, 6, {300.0, 100.0, 40.0, 10.0});
  row(k->epdiag.PPASS, 6) = 400.0;
  ASSERT_EQ(EPLOAD(*k), Flow::Go);
  for (int s = 5; s <= 10; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(ps(*k, s), (std::vector<double>{400, 400, 150, 100, 50, 50}));
  }
  for (int s = 0; s <= 12; ++s) EXPECT_EQ(k->nodes.Q(s + 4), 0.0) << s;
}

// The active pressure of 0 that the plot block replaces by the single-precision 1e-7 on
// the rows it writes (English, over 50 rows: rows 1, 7, 13, ...) reaches the curves of
// those rows only.
TEST(PressureCurves, ActivePressureOfThePlotBlock) {
  auto k = ep4_state(1, 61, {300.0, 100.0, 0.0, 10.0}, 240.0);
  k->call.NSTEP = 6;
  k->call.NPLOT = 11;
  ASSERT_EQ(PRSLOD(*k), Flow::Go);
  EXPECT_EQ(k->pytab.PCV(6, 5), 1.0000000116860974e-07 + 10.0);  // row 7 at 72 in
  EXPECT_EQ(k->pytab.PCV(7, 5), 10.0);                           // row 8
}

// The curves cannot reach the solver: more curves than its table holds, or a p-y option
// other than 2 (which would leave them out, or read curves of its own from the input).
TEST(PressureCurves, RunsThatCannotTakeTheCurves) {
  struct Case {
    const char* name;
    i32 kpyop;
    double hexc;
    std::string message;
  } cases[] = {
      {"201 curves", 2, 201 * 12.0, kTooMuch},
      {"p-y option 1", 1, 120.0, "     EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2"},
      {"p-y option 3", 3, 120.0, "     EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep4_state(1, 31, {300.0, 100.0, 40.0, 10.0}, c.hexc);
    k->ctrl.KPYOP = c.kpyop;
    k->upytab.NUPY = 3;
    EXPECT_EQ(EPLOAD(*k), Flow::Finish);
    const std::vector<std::string> l = crlf_lines(k->files.out.text());
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[2], c.message);
    EXPECT_EQ(k->upytab.NUPY, 3);
    EXPECT_EQ(k->pytab.NPCV(1), 0);
  }
  auto k = ep4_state(1, 31, {300.0, 100.0, 40.0, 10.0}, 200 * 12.0);
  EXPECT_EQ(EPLOAD(*k), Flow::Go);
  EXPECT_EQ(k->upytab.NUPY, 200);
}

}  // namespace
}  // namespace kerlan::test
