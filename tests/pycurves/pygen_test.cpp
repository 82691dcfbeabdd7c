// The p-y generation as the driver calls it: the soil-data echo, the count record and the
// user-specified curves in the p-y curve file, the curves of every layer with stations, and
// what it sets for the generators. The echo fixture of tests/pycurves/data was formatted
// from the values below with the layouts by a standard Fortran compiler.
#include "pycurves/pygen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/phases.h"
#include "pystate.h"

namespace kerlan::test {
namespace {

struct Layer {
  i32 code;
  double bottom, gamma, c_top, c_bottom, phi, e50, ksub;
};

// SI, excavation level 4 m, NINC 20 of 0.5 m: the cut lies at 7 m below the excavation level.
struct Generation : PyState {
  TempDir dir;
  Generation() : PyState(2) {
    k.scrfn.name[0] = dir.file("py.tmp");
    k.runcom.NINC = 20;
    k.runcom.HINC = 0.5;
    EPINP& e = k.epinp;
    e.HFREE = 4.0;
    e.WA = 1.5;
    e.WP = 1.0;
    e.DWTB = 5.0;
    k.pymod.KCONT = 1;
    k.pymod.BREF = 0.3048;
  }
  void layers(const std::vector<Layer>& ls) {
    EPINP& e = k.epinp;
    e.NLAYER = static_cast<i32>(ls.size());
    double prev = 0.0;
    for (int i = 1; i <= e.NLAYER; ++i) {
      const Layer& l = ls[i - 1];
      e.IDSOIL(i) = l.code;
      e.THICK(i) = l.bottom - prev;
      prev = l.bottom;
      e.GAMT(i) = e.GAMB(i) = l.gamma;
      e.STRT(i) = l.c_top;
      e.STRB(i) = l.c_bottom;
      e.PHIT(i) = e.PHIB(i) = l.phi;
      e.E50T(i) = e.E50B(i) = l.e50;
      e.KSUBT(i) = l.ksub;
    }
  }
  std::vector<std::string> curve_file() const { return crlf_lines(read_file(k.scrfn.name[0])); }
};

// Free-form fields by hand: an integer in 12 columns, a double in 24.
const std::string kZero = "  0.000000000000000E+000";

// Three input layers, the first above the excavation level; the third (code 9: no soil line,
// no cyclic line) holds the cut, its strength from 40 to 60 over 2..8 m taken at 7 m:
// 56.6667; the water table at 5 m splits the second. Cyclic loading with 0 cycles runs with
// 100. Two reduction-factor rows, one user-specified curve.
TEST(PyGen, EchoCountRecordAndUserCurves) {
  Generation g;
  g.layers({{1, 3.0, 18.0, 20.0, 20.0, 0.0, 0.02, 1000.0},
            {1, 6.0, 19.0, 25.0, 35.0, 0.0, 0.01, 2000.0},
            {9, 12.0, 20.0, 40.0, 60.0, 5.0, 0.0, 3000.0}});
  Kerlan& k = g.k;
  k.runcom.KLOAD = 0;
  k.runcom.CYCLES = 0.0;
  k.soilpr.HEXC = 99.0;
  PYMOD& pm = k.pymod;
  pm.NPYM = pm.NPYME = 2;
  pm.KSPAC = 1;
  const double rows[2][3] = {{3.0, 0.9, 1.0}, {8.0, 0.7, 1.2}};
  for (int i = 1; i <= 2; ++i) {
    pm.ZPYM(i) = rows[i - 1][0];
    pm.PMULT(i) = rows[i - 1][1];
    pm.YMULT(i) = rows[i - 1][2];
  }
  UPYTAB& u = k.upytab;
  u.NUPY = 1;
  u.IDUPY(1) = 2;
  u.NPUPY(1) = 2;
  u.PUPY(1, 1) = u.YUPY(1, 1) = 0.0;
  u.PUPY(1, 2) = -5.5;
  u.YUPY(1, 2) = 0.01;

  PYGEN(k);
  const std::vector<std::string> echo = fixture_lines("pygen_echo.out");
  const std::vector<std::string> out = g.out();
  ASSERT_GE(out.size(), echo.size());
  EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + echo.size()), echo);
  EXPECT_EQ(g.console.str(), " READ SOIL DATA....\n");
  EXPECT_EQ(k.runcom.CYCLES, 100.0);
  EXPECT_EQ(k.soilpr.HEXC, 4.0);

  const std::vector<std::string> file = g.curve_file();
  ASSERT_EQ(file.size(), 1u + 3u + 10u * 35u);
  EXPECT_EQ(std::vector<std::string>(file.begin(), file.begin() + 5),
            (std::vector<std::string>{
                "           11", "            2           2", "            1" + kZero + kZero,
                "            2  -5.50000000000000       0.100000000000000E-001",
                "    4.00999999977648               34"}));
  // Depths below the top of the wall: 4 m + 0.01 (single), then 4 m + 2 m + 0.01 (single).
  EXPECT_EQ(file[4 + 5 * 35], "    6.00999999977648               34");

  // Read back behind the user curve: 4.00999999977648 / 0.5 puts the first generated curve
  // at station 8.
  k.files.plt.open_memory(unit::kPlot);
  ASSERT_EQ(PYREAD(k, true), Flow::Go);
  EXPECT_EQ(k.pytab.NCURV, 11);
  EXPECT_EQ(k.pytab.NDCV(2), 8 + 4);
}

// No layer below the excavation level: an empty model, the count record alone (or the user
// curves), no generator.
TEST(PyGen, NoLayerBelowTheExcavationLevel) {
  for (i32 nupy : {0, 1}) {
    SCOPED_TRACE(nupy);
    Generation g;
    g.layers({{1, 4.0, 18.0, 20.0, 20.0, 0.0, 0.02, 1000.0}});
    g.k.upytab.NUPY = nupy;
    g.k.upytab.IDUPY(1) = 3;
    g.k.upytab.NPUPY(1) = 0;
    PYGEN(g.k);
    const std::vector<std::string> out = g.out();
    EXPECT_NE(std::find(out.begin(), out.end(), "         0 LAYER(S) OF SOIL"), out.end());
    const std::vector<std::string> file =
        nupy == 0 ? std::vector<std::string>{"            0"}
                  : std::vector<std::string>{"            1", "            3           0"};
    EXPECT_EQ(g.curve_file(), file);
    EXPECT_EQ(out.back(), "");
    EXPECT_EQ(out[out.size() - 2], "        P-Y CURVES DATA");
  }
}

// A layer that gets no station of its own hands no integral of an earlier generation to
// the layers below: every integral starts at 0.
TEST(PyGen, IntegralsStartAtZero) {
  Generation g;
  g.k.runcom.NINC = 40;
  g.layers({{1, 6.0, 19.0, 25.0, 25.0, 0.0, 0.01, 2000.0},
            {1, 6.005, 19.0, 25.0, 25.0, 0.0, 0.01, 2000.0},
            {1, 14.0, 19.0, 30.0, 30.0, 0.0, 0.01, 2000.0}});
  g.k.soilpr.SUMPU.fill(1e9);
  PYGEN(g.k);
  const SOILPR& m = g.k.soilpr;
  ASSERT_EQ(m.ISTA1(2), 0);
  EXPECT_EQ(m.SUMPU(2), 0.0);
  EXPECT_GT(m.SUMPU(1), 0.0);
  EXPECT_LT(m.SUMPU(1), 1e9);
}

// A cut less than d below a layer boundary puts the last layer's first station below the
// cut, beyond the strength curve: the run stops with stop code 1.
TEST(PyGen, CutJustBelowABoundaryStops) {
  Generation g;
  g.k.runcom.HINC = 0.5;
  g.k.runcom.NINC = 10;  // cut at 5 + 1 - 4 = 2 m, 0.005 below the boundary at 1.995 m
  g.layers({{1, 5.995, 19.0, 25.0, 25.0, 0.0, 0.01, 2000.0},
            {1, 12.0, 19.0, 30.0, 30.0, 0.0, 0.01, 2000.0}});
  g.k.console = &std::cerr;
  EXPECT_TRUE(ends_run([&] { PYGEN(g.k); }, 1, "INPUT STRENGTH CURVE\nSTOP 1\n$"));
}

}  // namespace
}  // namespace kerlan::test
