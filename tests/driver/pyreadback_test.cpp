// The read-back of the p-y curve file into the solver's curve table: a generated curve's 34
// point records rebuilt into 33 table points, its station from its depth, the p-y block of
// the plot output file, the user-specified curves ahead of the generated ones, and the counts
// the table cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "driver/phases.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

const std::string kStorage = "     TOO MUCH DATA FOR AVAILABLE STORAGE";

// English units, h = 12 in; the p-y curve file holds `file`.
struct ReadBack {
  TempDir dir;
  std::unique_ptr<Kerlan> owner = problem_state(1);
  Kerlan& k = *owner;
  std::ostringstream console;
  explicit ReadBack(const std::string& file) {
    k.scrfn.name[0] = dir.file("py.tmp");
    write_file(k.scrfn.name[0], file);
    k.console = &console;
    k.files.plt.open_memory(unit::kPlot);
    k.runcom.HINC = 12.0;
  }
  std::vector<std::string> plt() const { return crlf_lines(k.files.plt.text()); }
  std::vector<std::string> out() const { return crlf_lines(k.files.out.text()); }
};

// A generated curve at `depth`, its records as a generator writes them (p before y): side-1
// point r at (p, y) = (10 (r - 1), 0.1 (r - 1)), side-2 point r at (20 (r - 1), 0.1 (r - 1)).
std::string generated(double depth) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %.15g 34\r\n", depth);
  std::string s = buf;
  for (int side = 1; side <= 2; ++side)
    for (int r = 1; r <= 17; ++r) {
      std::snprintf(buf, sizeof buf, "%5d%11.3E%11.3E\r\n", r, 10.0 * side * (r - 1),
                    0.1 * (r - 1));
      s += buf;
    }
  return s;
}

// Side-1 records (1, 0, 0), (2, 10, 0.1) and side-2 records (1, 0, 0), (2, 20, 0.1) become
// table points 16 = (-0.1, 20), 17 = (-0, 0), 18 = (0.1, -10): the backfill side negated from
// its far end, then the excavation side; p times h once the plot records are written. A depth
// of 18 in is 1.5 increments: station 2 (halves away from zero); 30 in is station 3.
TEST(PyReadBack, GeneratedCurvesRebuilt) {
  ReadBack t(" 2\r\n" + generated(18.0) + generated(30.0));
  ASSERT_EQ(PYREAD(t.k, false), Flow::Go);
  const PYTAB& p = t.k.pytab;
  ASSERT_EQ(p.NCURV, 2);
  EXPECT_EQ((std::vector<i32>{p.NDCV(1), p.NDCV(2)}), (std::vector<i32>{6, 7}));
  EXPECT_EQ((std::vector<i32>{p.NPCV(1), p.ICONTD(1), p.ICONTD(2)}), (std::vector<i32>{33, 1, 1}));
  EXPECT_EQ(p.YCV(1, 1), -1.6);
  EXPECT_EQ(p.PCV(1, 1), 320.0 * 12);
  EXPECT_EQ(p.YCV(1, 16), -0.1);
  EXPECT_EQ(p.PCV(1, 16), 20.0 * 12);
  EXPECT_EQ(p.YCV(1, 17), 0.0);
  EXPECT_TRUE(std::signbit(p.YCV(1, 17)));
  EXPECT_EQ(p.PCV(1, 17), 0.0);
  EXPECT_EQ(p.YCV(1, 18), 0.1);
  EXPECT_EQ(p.PCV(1, 18), -10.0 * 12);
  EXPECT_EQ(p.YCV(1, 33), 1.6);
  EXPECT_EQ(p.PCV(1, 33), -160.0 * 12);
  EXPECT_EQ(t.console.str(), "            2\n");

  // The p-y block: (IUNIT, N); per curve its depth and 33 in fixed columns, then the points
  // before the multiplication by h (-0 printed without its sign).
  const std::vector<std::string> plt = t.plt();
  ASSERT_EQ(plt.size(), 1u + 2u * 34u);
  EXPECT_EQ(plt[0], "            1           2");
  EXPECT_EQ(plt[1], "      18.00    33");
  EXPECT_EQ(plt[17], "  -0.100000000000000        20.0000000000000     ");
  EXPECT_EQ(plt[18], "   0.000000000000000E+000  0.000000000000000E+000");
  EXPECT_EQ(plt[19], "   0.100000000000000       -10.0000000000000     ");
  EXPECT_EQ(plt[35], "      30.00    33");
}

// The count read back: above the table's room the storage message (after the count record);
// below 0 the end of the run without a message; 0 the mark of no curves.
TEST(PyReadBack, Counts) {
  struct Case {
    std::string count;
    Flow flow;
    std::vector<std::string> out;
    i32 ncurv;
  } cases[] = {
      {"201", Flow::Finish, {"", "", kStorage, "", ""}, 5},
      {"-1", Flow::Finish, {}, 5},
      {"0", Flow::Go, {"", "                    "}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ReadBack t(" " + c.count + "\r\n");
    t.k.pytab.NCURV = 5;
    EXPECT_EQ(PYREAD(t.k, false), c.flow);
    EXPECT_EQ(t.out(), c.out);
    EXPECT_EQ(t.plt(), (std::vector<std::string>{"            1" +
                                                 std::string(12 - c.count.size(), ' ') + c.count}));
    EXPECT_EQ(t.k.pytab.NCURV, c.ncurv);
  }
}

// A curve whose station lies outside the node arrays ends the run with the storage message;
// the table keeps the curves before it.
TEST(PyReadBack, StationOutsideTheNodeArrays) {
  for (const char* depth : {"1e9", "-60", "NaN"}) {
    SCOPED_TRACE(depth);
    ReadBack t(" 2\r\n" + generated(18.0) + " " + depth + " 34\r\n");
    EXPECT_EQ(PYREAD(t.k, false), Flow::Finish);
    EXPECT_EQ(t.out().at(2), kStorage);
    EXPECT_EQ(t.k.pytab.NCURV, 1);
  }
}

// Behind user-specified curves (mixed): the table holds the user curves' points already
// (pm p, ym y), the file gives their stations and counts; every curve is continued; the
// plot header of a user curve is its depth s h, of a generated one a free-form record; p is
// multiplied by h after the plot records. With the pressure-derived curves (KEPOP 4) in
// place of the user curves the block counts and lists the generated curves only.
TEST(PyReadBack, BehindUserCurves) {
  const std::string file = " 2\r\n 3 2\r\n 1 0.0 0.0\r\n 2 -5.0 0.5\r\n" + generated(42.0);
  for (i32 kepop : {0, 4}) {
    SCOPED_TRACE(kepop);
    ReadBack t(file);
    t.k.epwork.KEPOP = kepop;
    t.k.upytab.NUPY = 1;
    PYTAB& p = t.k.pytab;
    p.YCV(1, 1) = 0.0;
    p.PCV(1, 1) = 0.0;
    p.YCV(1, 2) = 0.75;
    p.PCV(1, 2) = -7.5;
    ASSERT_EQ(PYREAD(t.k, true), Flow::Go);
    EXPECT_EQ(p.NCURV, 2);
    EXPECT_EQ((std::vector<i32>{p.NPCV(1), p.NDCV(1), p.ICONTD(1), p.NPCV(2), p.NDCV(2)}),
              (std::vector<i32>{2, 7, 1, 33, 8}));
    EXPECT_EQ(p.PCV(1, 2), -7.5 * 12);
    EXPECT_EQ(p.YCV(1, 2), 0.75);
    const std::vector<std::string> plt = t.plt();
    if (kepop == 4) {
      ASSERT_EQ(plt.size(), 1u + 34u);
      EXPECT_EQ(plt[0], "            1           1");
      EXPECT_EQ(plt[1], "    42.0000000000000               33");
    } else {
      ASSERT_EQ(plt.size(), 1u + 3u + 34u);
      EXPECT_EQ(plt[0], "            1           2");
      EXPECT_EQ(plt[1], "    36.0000000000000                2");
      EXPECT_EQ(plt[3], "   0.750000000000000       -7.50000000000000     ");
      EXPECT_EQ(plt[4], "    42.0000000000000               33");
    }
  }
}

// The user-specified curves of a mixed intake: echoed with the continued-curve line (flag 1),
// handed to the generation through UPYTAB (pm p, ym y) and written into the p-y curve file
// ahead of the generated curves (none here: no soil layer).
TEST(PyMixed, UserCurvesThroughTheCurveFile) {
  ReadBack t("");
  t.k.files.inp.open_text("3 2 2.0 0.5\n0 0\n1 -10\n5 2 /\n0 0\n4 -1\n", unit::kInput, "case.dat");
  t.k.upytab.NUPY = 2;
  t.k.ctrl.KPYOP = 2;
  ASSERT_EQ(PYINTK(t.k), Flow::Go);
  const UPYTAB& u = t.k.upytab;
  EXPECT_EQ((std::vector<i32>{u.IDUPY(1), u.NPUPY(1), u.IDUPY(2), u.NPUPY(2)}),
            (std::vector<i32>{3, 2, 5, 2}));
  EXPECT_EQ((std::vector<double>{u.YUPY(1, 2), u.PUPY(1, 2), u.YUPY(2, 2), u.PUPY(2, 2)}),
            (std::vector<double>{0.5, -20.0, 2.0, -2.0}));
  const PYTAB& p = t.k.pytab;
  EXPECT_EQ(p.NCURV, 2);
  EXPECT_EQ((std::vector<i32>{p.ICONTD(1), p.ICONTD(2), p.NDCV(1), p.NDCV(2)}),
            (std::vector<i32>{1, 1, 7, 9}));
  EXPECT_EQ(p.PCV(1, 2), -20.0 * 12);
  const std::vector<std::string> out = t.out();
  ASSERT_GE(out.size(), 15u);
  EXPECT_EQ(out[8], "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     ");
  EXPECT_EQ(out[9], "            3  1          2.000E+00     5.000E-01            2");
  EXPECT_EQ(out[15], "                  5.000E-01          -2.000E+01");
  EXPECT_EQ(crlf_lines(read_file(t.k.scrfn.name[0])).at(0), "            2");
}

// More user curves than UPYTAB holds end the intake before any is read; more than the
// curve table holds end it after the generation, at the count of the curve file.
TEST(PyMixed, CurvesBeyondTheTables) {
  ReadBack many("");
  many.k.upytab.NUPY = 264;
  many.k.files.inp.open_text("", unit::kInput, "case.dat");
  EXPECT_EQ(PYMIXR(many.k), Flow::Finish);
  EXPECT_EQ(many.out().at(8), kStorage);
  EXPECT_TRUE(many.plt().empty());

  std::string input;
  for (int i = 0; i < 201; ++i) input += "1 2 1.0 1.0\n0 0\n1 -1\n";
  ReadBack t("");
  t.k.upytab.NUPY = 201;
  t.k.files.inp.open_text(input, unit::kInput, "case.dat");
  EXPECT_EQ(PYMIXR(t.k), Flow::Finish);
  const std::vector<std::string> out = t.out();
  EXPECT_EQ(std::vector<std::string>(out.end() - 5, out.end()),
            (std::vector<std::string>{"", "", kStorage, "", ""}));
  EXPECT_EQ(t.plt(), (std::vector<std::string>{"            1         201"}));
  EXPECT_LE(t.k.pytab.NCURV, kMaxCurves);
}

}  // namespace
}  // namespace kerlan::test
