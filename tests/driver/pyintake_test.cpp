// The p-y curve intake: the choice of the source, the user-specified curves with their echo
// and their p-y block, and the curves the table cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/phases.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

// English units, h = 12 in, excavation level 48 in; the input data file holds `input`.
std::unique_ptr<Kerlan> intake_state(const std::string& input, i32 nupy, i32 kpyop = 0) {
  auto k = problem_state(1);
  k->files.inp.open_text(input, unit::kInput, "case.dat");
  k->files.plt.open_memory(unit::kPlot);
  k->runcom.HINC = 12.0;
  k->soilpr.HEXC = 48.0;
  k->upytab.NUPY = nupy;
  k->ctrl.KPYOP = kpyop;
  return k;
}

// Free-form fields worked out by hand: an integer in 12 columns; a double in 24 columns,
// 15 significant digits, fixed point and five blanks from 0.1 up, else an exponent form.
std::string I(i32 v) {
  std::string s = std::to_string(v);
  return std::string(12 - s.size(), ' ') + s;
}
std::string R(double v) {
  struct Field {
    double v;
    const char* text;
  } static const fields[] = {
      {-0.5, " -0.500000000000000     "},  {0.5, "  0.500000000000000     "},
      {0.0, "  0.000000000000000E+000"},   {1.0, "   1.00000000000000     "},
      {2.0, "   2.00000000000000     "},   {20.0, "   20.0000000000000     "},
      {-20.0, "  -20.0000000000000     "}, {-60.0, "  -60.0000000000000     "},
      {-12.0, "  -12.0000000000000     "}, {-1.0, "  -1.00000000000000     "},
  };
  for (const Field& f : fields)
    if (f.v == v) return f.text;
  ADD_FAILURE() << "no field for " << v;
  return "";
}
// A free-form record of two fields: one blank, then the fields.
std::string rec(const std::string& a, const std::string& b) {
  std::string r = " ";
  r += a;
  r += b;
  return r;
}

// Three curves: above the excavation level (acting alone), at it and below it (continued);
// the second header ends early and keeps the multipliers of the first, the third replaces
// the p-multiplier only. (Expected lines written with standard Fortran formatting.)
TEST(PyUser, EchoPlotBlockAndTable) {
  auto k = intake_state(
      "2 3 2.0 0.5\n-1 10\n0 0\n1 -10\n"
      "4 2 /\n0 0\n2 -30\n"
      "6 2 1.5 /\n0 0\n4 -8\n"
      "next record\n",
      3);
  k->pytab.IGENCV(2) = 1;  // left by a generated curve of an earlier problem
  ASSERT_EQ(PYINTK(*k), Flow::Go);
  const std::vector<std::string> want = {
      "",
      "",
      "      **************************************************",
      "      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *",
      "      **************************************************",
      "",
      "",
      "",
      "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     ",
      "        2   2  0          0.200E+01     0.500E+00           3",
      "",
      "                      Y                   P    ",
      "                     IN                 LBS/IN",
      "                  ---------            --------",
      "                 -5.000E-01           2.000E+01",
      "                  0.000E+00           0.000E+00",
      "                  5.000E-01          -2.000E+01",
      "",
      "",
      "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     ",
      "        4      1          2.000E+00     5.000E-01            2",
      "",
      "                      Y                   P    ",
      "                     IN                 LBS/IN",
      "                  ---------            --------",
      "                  0.000E+00           0.000E+00",
      "                  1.000E+00          -6.000E+01",
      "",
      "",
      "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     ",
      "            6  1          1.500E+00     5.000E-01            2",
      "",
      "                      Y                   P    ",
      "                     IN                 LBS/IN",
      "                  ---------            --------",
      "                  0.000E+00           0.000E+00",
      "                  2.000E+00          -1.200E+01"};
  EXPECT_EQ(crlf_lines(k->files.out.text()), want);
  EXPECT_EQ(crlf_lines(k->files.plt.text()),
            (std::vector<std::string>{rec(I(1), I(3)), rec(I(2), I(3)), rec(R(-0.5), R(20.0)),
                                      rec(R(0.0), R(0.0)), rec(R(0.5), R(-20.0)), rec(I(4), I(2)),
                                      rec(R(0.0), R(0.0)), rec(R(1.0), R(-60.0)), rec(I(6), I(2)),
                                      rec(R(0.0), R(0.0)), rec(R(2.0), R(-12.0))}));
  const PYTAB& t = k->pytab;
  EXPECT_EQ(t.NCURV, 3);
  EXPECT_EQ((std::vector<int>{t.ICONTD(1), t.ICONTD(2), t.ICONTD(3)}), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ((std::vector<int>{t.NDCV(1), t.NDCV(2), t.NDCV(3)}), (std::vector<int>{6, 8, 10}));
  EXPECT_EQ((std::vector<int>{t.NPCV(1), t.NPCV(2), t.NPCV(3)}), (std::vector<int>{3, 2, 2}));
  // User curves extend their end segments in the solver.
  EXPECT_EQ((std::vector<int>{t.IGENCV(1), t.IGENCV(2), t.IGENCV(3)}), (std::vector<int>{0, 0, 0}));
  // The table holds y·ym and p·(h·pm), a force per station.
  EXPECT_EQ(t.YCV(1, 1), -0.5);
  EXPECT_EQ(t.PCV(1, 1), 10.0 * 24.0);
  EXPECT_EQ(t.YCV(2, 2), 1.0);
  EXPECT_EQ(t.PCV(2, 2), -30.0 * 24.0);
  EXPECT_EQ(t.YCV(3, 2), 2.0);
  EXPECT_EQ(t.PCV(3, 2), -8.0 * 18.0);
  std::string next;
  ASSERT_TRUE(k->files.inp.next_line(next));
  EXPECT_EQ(next, "next record");
}

// Which source a problem takes its curves from, and the one-record block of a problem
// without curves.
TEST(PyUser, Dispatch) {
  struct Case {
    i32 kpyop, nupy;
    std::vector<std::string> plot;
    int ncurv;  // the table as the problem leaves it (it held 5 curves)
  } cases[] = {
      {0, 0, {rec(I(1), I(0))}, 5},  // no curves: the record (IUNIT, 0), the table kept
      {1, 0, {}, 5},                 // no curves, no record
      {3, 2, {}, 5},                 // curves of no source: the table kept
      {1, -2, {}, 5},
      {2, -1, {}, 5},
      {1, 1, {rec(I(1), I(1)), rec(I(3), I(2)), rec(R(0.0), R(0.0)), rec(R(1.0), R(-1.0))}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kpyop << " " << c.nupy);
    auto k = intake_state("3 2 /\n0 0\n1 -1\n", c.nupy, c.kpyop);
    k->pytab.NCURV = 5;
    ASSERT_EQ(PYINTK(*k), Flow::Go);
    EXPECT_EQ(crlf_lines(k->files.plt.text()), c.plot);
    EXPECT_EQ(k->pytab.NCURV, c.ncurv);
  }
}

// Curves the table cannot hold end the run with the storage message: more curves than its
// room (200; above 400 as well), fewer than 2 or more than 34 points, a station whose node
// lies outside the node arrays.
TEST(PyUser, CurvesBeyondTheTable) {
  const std::string kStorage = "     TOO MUCH DATA FOR AVAILABLE STORAGE";
  struct Case {
    const char* name;
    i32 nupy;
    std::string input;
    std::size_t plot_records;  // written before the check
  } cases[] = {
      {"201 curves", 201, "", 0},
      {"401 curves", 401, "", 0},
      {"one point", 2, "0 2 /\n0 0\n1 -1\n1 1 /\n0 0\n", 4},
      {"no points", 1, "0 0 /\n", 1},
      {"35 points", 1, "0 35 /\n", 1},
      {"station -4", 1, "-4 2 /\n", 1},
      {"station 413", 1, "413 2 /\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = intake_state(c.input, c.nupy);
    EXPECT_EQ(PYINTK(*k), Flow::Finish);
    const std::vector<std::string> out = crlf_lines(k->files.out.text());
    ASSERT_GE(out.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(out.end() - 5, out.end()),
              (std::vector<std::string>{"", "", kStorage, "", ""}));
    EXPECT_EQ(crlf_lines(k->files.plt.text()).size(), c.plot_records);
    EXPECT_LE(k->pytab.NCURV, kMaxCurves);
  }
}

// The largest curves the table holds: 34 points, stations -3 and 412 (nodes 1 and 416).
TEST(PyUser, CurvesAtTheLimits) {
  std::string input = "-3 34 /\n";
  for (int j = 0; j < 34; ++j) input += std::to_string(j) + " 0\n";
  input += "412 2 /\n0 0\n1 1\n";
  auto k = intake_state(input, 2);
  ASSERT_EQ(PYINTK(*k), Flow::Go);
  EXPECT_EQ(k->pytab.NPCV(1), 34);
  EXPECT_EQ(k->pytab.YCV(1, 34), 33.0);
  EXPECT_EQ(k->pytab.NDCV(1), 1);
  EXPECT_EQ(k->pytab.NDCV(2), 416);
}

}  // namespace
}  // namespace kerlan::test
