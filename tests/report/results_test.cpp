// Results of one small problem, line by line: the results tables, the reactions, the
// monitoring lines and the results block of the plot output file; and the cases of the
// results block.
//
// The expected lines of the small problem come from an independent program: a dense
// Gaussian elimination of the difference equations (the code-5 row as the sum of the rows
// beside the slope), the result formulas evaluated on its deflections, and the lines
// written with standard Fortran formatted output under the same layouts (the free-form
// records by hand: a blank, then 12 columns per integer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/wall_fixture.h"

namespace kerlan::test {
namespace {

// Fixed at station 0; deflection 0.01 in and slope 0.001 specified at station 10; loads
// 100·s lb at stations 1..9; a couple of 3000 lb·in at station 2; axial load 5000 lb
// (stored as -5000) at stations 0..10; linear p-y curves p·h = -1000·y at stations 3..7
// (acting alone); a tie back at station 5 (spring 5000, prestress load -2000); restraint
// records 4..6 (k 200, kr 1e5, half values at the end stations) and 8..8 (k 300, kr 5e6).
std::unique_ptr<Kerlan> small_problem() {
  auto k = elastic_wall(10, 12.0, 1e9);
  Kerlan& w = *k;
  w.wall.DEFMAX = 10.0;
  w.wall.DEFTOL = 1e-6;
  w.wall.BWALL = 12.0;
  add_point(w, 3, 0, 0.0, 0.0);
  add_point(w, 3, 10, 0.01, 0.001);
  NODES& n = w.nodes;
  for (int s = 1; s <= 9; ++s) at(n.Q, s) = 100.0 * s;
  for (int s = 0; s <= 10; ++s) at(n.P, s) = -5000.0;
  at(n.T, 2) = 3000.0;
  w.stiff.NLOAD = 1;
  w.stiff.TCSTA(1) = 2;
  w.stiff.TCVAL(1) = 3000.0 / 24.0;
  for (int s = 3; s <= 7; ++s) add_curve(w, s, 0, {-1.0, 1.0}, {1000.0, -1000.0});
  w.ctrl.NTIEB = 1;
  TIEB& tb = w.tieb;
  tb.TBZ(1) = 5.0;
  tb.TBA(1) = 0.5;
  tb.TBANG(1) = 15.0;
  tb.TBSP(1) = 8.0;
  tb.TBPS(1) = 16564.0;
  tb.TBSTA(1) = 5;
  tb.TBK(1) = 5000.0;
  tb.TBQH(1) = -2000.0;
  at(n.S, 5) += 5000.0;
  at(n.Q, 5) += -2000.0;
  STIFF& st = w.stiff;
  st.NREST = 2;
  st.RSFROM(1) = 4;
  st.RSTO(1) = 6;
  st.RSK(1) = 200.0;
  st.RSKR(1) = 1e5;
  st.RSFROM(2) = 8;
  st.RSTO(2) = 8;
  st.RSK(2) = 300.0;
  st.RSKR(2) = 5e6;
  at(n.S, 4) += 100.0;
  at(n.S, 5) += 200.0;
  at(n.S, 6) += 100.0;
  at(n.R, 4) += 5e4;
  at(n.R, 5) += 1e5;
  at(n.R, 6) += 5e4;
  at(n.S, 8) += 300.0;
  at(n.R, 8) += 5e6;
  return k;
}

TEST(Results, SmallProblemLineByLine) {
  auto k = small_problem();
  ASSERT_EQ(analyse_state(*k), Flow::Go);
  ASSERT_EQ(k->iter.outcome, Outcome::Converged);
  PLTRES(*k, false, 0);
  // Below the wall the deflections are extended by a straight line.
  EXPECT_EQ(at(k->nodes.Y, 12), 2.0 * at(k->nodes.Y, 11) - at(k->nodes.Y, 10));

  std::vector<std::string> out = crlf_lines(k->files.out.text());
  // The title line of the iteration precedes the results.
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[0], "");
  EXPECT_EQ(out[1], "      " + std::string(70, ' '));
  out.erase(out.begin(), out.begin() + 2);
  const std::vector<std::string> want_out = {
      "",
      "",
      "     RESULTS",
      "     -------",
      "     NUMBER OF ITERATIONS :   3",
      "",
      "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT "
      "NET_FORCE/STA    EI",
      "             FT          IN          RAD      LBS-IN        LBS       LBS/IN        LBS     "
      " LBS-IN**2",
      "   ------    ----        ----       -----      ------      ------    ---------   ---------  "
      " ---------",
      "     0   0.000E+00   0.000E+00   0.000E+00  -2.593E+03  -3.530E+02   0.000E+00  -1.369E+02  "
      " 1.000E+09",
      "     1   1.000E+00  -1.867E-04  -5.653E-05  -6.829E+03  -1.948E+02   0.000E+00   3.164E+02  "
      " 1.000E+09",
      "     2   2.000E+00  -1.357E-03  -1.321E-04  -5.768E+03   6.357E+01   0.000E+00   2.003E+02  "
      " 1.000E+09",
      "     3   3.000E+00  -3.357E-03  -1.805E-04  -2.303E+03   3.153E+02   2.798E-01   3.031E+02  "
      " 1.000E+09",
      "     4   4.000E+00  -5.690E-03  -1.746E-04   3.299E+03   6.697E+02   4.741E-01   4.057E+02  "
      " 1.000E+09",
      "     5   5.000E+00  -7.547E-03  -7.216E-05   1.377E+04   1.459E+02   6.289E-01  -1.453E+03  "
      " 1.000E+09",
      "     6   6.000E+00  -7.421E-03   5.125E-05   6.799E+03  -2.768E+02   6.184E-01   6.079E+02  "
      " 1.000E+09",
      "     7   7.000E+00  -6.317E-03   1.348E-04   7.125E+03   4.089E+02   5.264E-01   7.634E+02  "
      " 1.000E+09",
      "     8   8.000E+00  -4.186E-03   2.772E-04   1.661E+04   1.191E+03   0.000E+00   8.001E+02  "
      " 1.000E+09",
      "     9   9.000E+00   3.365E-04   5.911E-04   3.570E+04   6.600E+02   0.000E+00  -1.861E+03  "
      " 1.000E+09",
      "    10   1.000E+01   1.000E-02   1.000E-03   3.245E+04  -1.487E+03   0.000E+00  -2.434E+03  "
      " 1.000E+09",
      "",
      "",
      "     LATERAL AND ROTATIONAL RESTRAINT RESULTS",
      "     ----------------------------------------",
      "",
      "     STA         X             FORCE           MOMENT",
      "                FT              LBS           LBS- IN",
      "    -----    ---------       ---------       ---------",
      "       4     4.000E+00      -1.1379E+00      -1.7456E+01",
      "       5     5.000E+00      -1.5094E+00      -7.2157E+00",
      "       6     6.000E+00      -1.4843E+00       5.1252E+00",
      "       8     8.000E+00      -1.2559E+00       1.3861E+03",
      "",
      "",
      "     TIE BACK RESULTS",
      "     ----------------",
      "",
      "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK",
      "                      FT            LBS               LBS               LBS",
      "   -----  -----    --------     --------------   --------------   --------------",
      "     1      5     5.000E+00      -1.9623E+03      -2.0315E+03      -1.6252E+04",
      "",
      "",
      "     NODE REACTIONS",
      "     --------------",
      "",
      "     N     STA         X            FORCE    ",
      "                      FT            LBS",
      "   -----  -----    --------    --------------",
      "     1      0     0.000E+00      -1.3692E+02",
      "     2     10     1.000E+01      -2.4336E+03"};
  EXPECT_EQ(out, want_out);

  const std::vector<std::string> want_mon = {
      "",
      "",
      "     ITERATION MONITORING",
      "     --------------------",
      "",
      "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. ",
      "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3",
      "    ----    ---------   -----------    ------      ------      ------      ------",
      "      1        10         1.000E-02  -1.867E-04  -1.357E-03  -3.357E-03  -5.690E-03",
      "      2         0         0.000E+00  -1.867E-04  -1.357E-03  -3.357E-03  -5.690E-03",
      "      3         0         0.000E+00  -1.867E-04  -1.357E-03  -3.357E-03  -5.690E-03"};
  EXPECT_EQ(crlf_lines(k->files.mon.text()), want_mon);

  const std::vector<std::string> want_plt = {
      "            1          11           1",
      "    0.0000E+00    0.0000E+00   -2.5929E+03   -3.5299E+02   -1.3692E+02    1.0000E+09    "
      "0.0000E+00",
      "    1.2000E+01   -1.8669E-04   -6.8288E+03   -1.9479E+02    3.1641E+02    1.0000E+09    "
      "0.0000E+00",
      "    2.4000E+01   -1.3567E-03   -5.7678E+03    6.3569E+01    2.0031E+02    1.0000E+09    "
      "0.0000E+00",
      "    3.6000E+01   -3.3573E-03   -2.3032E+03    3.1527E+02    3.0310E+02    1.0000E+09    "
      "2.7978E-01",
      "    4.8000E+01   -5.6896E-03    3.2987E+03    6.6967E+02    4.0569E+02    1.0000E+09    "
      "4.7413E-01",
      "    6.0000E+01   -7.5468E-03    1.3769E+04    1.4586E+02   -1.4533E+03    1.0000E+09    "
      "6.2890E-01",
      "    7.2000E+01   -7.4214E-03    6.7993E+03   -2.7682E+02    6.0795E+02    1.0000E+09    "
      "6.1845E-01",
      "    8.4000E+01   -6.3168E-03    7.1252E+03    4.0885E+02    7.6340E+02    1.0000E+09    "
      "5.2640E-01",
      "    9.6000E+01   -4.1862E-03    1.6612E+04    1.1906E+03    8.0012E+02    1.0000E+09    "
      "0.0000E+00",
      "    1.0800E+02    3.3651E-04    3.5700E+04    6.5999E+02   -1.8614E+03    1.0000E+09    "
      "0.0000E+00",
      "    1.2000E+02    1.0000E-02    3.2452E+04   -1.4875E+03   -2.4336E+03    1.0000E+09    "
      "0.0000E+00",
      "            1",
      "     1      5     5.000E+00       8.0000E+00       5.0000E-01       1.5000E+01      "
      "-1.9623E+03      -2.0315E+03      -1.6252E+04       1.6564E+04"};
  EXPECT_EQ(crlf_lines(k->files.plt.text()), want_plt);
}

// The first record of the results block and what follows it.
TEST(Results, ResultsBlockCases) {
  struct Case {
    const char* name;
    i32 kfail, kstage, nrow, ntieb;
    bool before_next;
    i32 kcont;
    std::vector<std::string> want;
  } cases[] = {
      // A failed iteration: one record with 0 in place of the code, nothing else.
      {"failed", 1, 3, 11, 2, true, 5, {"            0          11           1"}},
      // Continuation code 9 before a further problem gives the code 2.
      {"code 9",
       0,
       1,
       1,
       0,
       true,
       9,
       {"            2           1           1",
        "    0.0000E+00    1.0000E+00    2.0000E+00    3.0000E+00    4.0000E+00    5.0000E+00"
        "    6.0000E+00",
        "            0"}},
      // At the end of the run the code is KSTAGE, also with code 9 read.
      {"end of run",
       0,
       3,
       0,
       -1,
       false,
       9,
       {"            3           0           1", "           -1"}},
      // More rows than the plot arrays hold: the rows they have, under their count.
      {"long distribution", 0, 1, 2500, 0, false, 0, {"            1        2000           1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = elastic_wall(10, 12.0, 1e9);
    k->call.KFAIL = c.kfail;
    k->ctrl.KSTAGE = c.kstage;
    k->epwork.NROW = c.nrow;
    k->ctrl.NTIEB = c.ntieb;
    for (int r = 1; r <= kPlotRows; ++r) k->plot.XPL(r) = 0.0;
    k->plot.YPL(1) = 1.0;
    k->plot.BMPL(1) = 2.0;
    k->plot.SHPL(1) = 3.0;
    k->plot.FNPL(1) = 4.0;
    k->plot.EIPL(1) = 5.0;
    k->plot.SRPL(1) = 6.0;
    PLTRES(*k, c.before_next, c.kcont);
    std::vector<std::string> got = crlf_lines(k->files.plt.text());
    if (c.nrow > kPlotRows) {
      ASSERT_EQ(got.size(), 2u + kPlotRows);
      EXPECT_EQ(got.back(), "            0");
      got.resize(1);
    }
    EXPECT_EQ(got, c.want);
  }
}

// Node reactions read the net force kept for their station; a point at station -1 (above
// the first kept station) reports 0, and a restraint or tie-back station beyond the node
// arrays reads no deflection.
TEST(Results, ReactionsOutsideTheKeptStations) {
  auto k = elastic_wall(2, 12.0, 1e9);
  add_point(*k, 1, -1, 0.0, 0.0);
  add_point(*k, 1, 3, 0.0, 0.0);
  k->plot.FNPL(4) = 7.0;  // station 3, left by an earlier problem
  k->stiff.NREST = 1;
  k->stiff.RSFROM(1) = 412;
  k->stiff.RSTO(1) = 413;
  k->stiff.RSK(1) = 1.0;
  k->stiff.RSKR(1) = 1.0;
  k->nodes.Y(416) = 2.0;
  k->nodes.SLP(416) = 3.0;
  REACTS(*k);
  const std::vector<std::string> l = crlf_lines(k->files.out.text());
  ASSERT_EQ(l.size(), 20u);
  EXPECT_EQ(l[8], "     412     4.120E+02       2.0000E+00       3.0000E+00");
  EXPECT_EQ(l[9], "     413     4.130E+02       0.0000E+00       0.0000E+00");
  EXPECT_EQ(l[18], "     1     -1    -1.000E+00       0.0000E+00");
  EXPECT_EQ(l[19], "     2      3     3.000E+00       7.0000E+00");
}

}  // namespace
}  // namespace kerlan::test
