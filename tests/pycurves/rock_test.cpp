// Rock curves: the two lines and the residual, the point that falls on either side of yu
// by the rounding of the additions, the multipliers, the report block and the records.
#include <gtest/gtest.h>

#include <sstream>

#include "pycurves/generators.h"
#include "pycurves/pyfile.h"
#include "pycurves/rock_profile.h"

namespace kerlan::test {
namespace {

// One rock layer 240 in thick below the excavation level at 120 in: stations 0.1, 60, 120,
// 180 and 239.9 in below it. qu = 1000 (su = 500), unit weight 0.08.
std::unique_ptr<Kerlan> rock_layer(double wp = 24.0) {
  return rock_profile({{6, 360.0, 0.08, 1000.0, 1000.0, 0.0, 0.0, 0.0}}, 120.0, wp, 4 * wp);
}

// Station 2, D = 60, b = 24: kir = 1e6, ya = 0.0096, yu = 0.0576, steps of 0.00384. Point 2
// on the first line (3840), points 4 to 15 on the second (point 5: 100 su (4 x 0.00384 -
// ya) + kir ya = 9888), points 16 and 17 the residual 0.5 x 0.08 x 24 x 60 = 57.6: the
// 15 additions reach yu. No side title, no multiplier line: the block is its own, two empty
// lines and the heading.
TEST(Rock, CurveOfAStation) {
  auto k = rock_layer();
  ROCKPY(*k, 1, 1);
  const std::vector<std::string> block = {
      "",
      "",
      "                 DEPTH-EXCAVATION SIDE     DIAM        C",
      "                              IN            IN     LBS/IN**2",
      "                             60.00         24.000   5.0E+02",
      "                                      Y                   P",
      "                                      IN               LBS/IN",
      "                                0.000D+00           0.000D+00",
      "                                0.384D-02           0.384D+04",
      "                                0.768D-02           0.768D+04",
      "                                0.115D-01           0.970D+04",
      "                                0.154D-01           0.989D+04",
      "                                0.192D-01           0.101D+05",
      "                                0.230D-01           0.103D+05",
      "                                0.269D-01           0.105D+05",
      "                                0.307D-01           0.107D+05",
      "                                0.346D-01           0.108D+05",
      "                                0.384D-01           0.110D+05",
      "                                0.422D-01           0.112D+05",
      "                                0.461D-01           0.114D+05",
      "                                0.499D-01           0.116D+05",
      "                                0.538D-01           0.118D+05",
      "                                0.576D-01           0.576D+02",
      "                                0.614D-01           0.576D+02"};
  EXPECT_EQ(lines_of(k->files.out, 2 * 24, 24), block);  // after the two sides of station 1
  const std::vector<std::string> records = {
      "    1  0.000E+00 0.000E+00", "    2  3.840E+03 3.840E-03", "    3  7.680E+03 7.680E-03",
      "    4  9.696E+03 1.152E-02", "    5  9.888E+03 1.536E-02", "    6  1.008E+04 1.920E-02",
      "    7  1.027E+04 2.304E-02", "    8  1.046E+04 2.688E-02", "    9  1.066E+04 3.072E-02",
      "   10  1.085E+04 3.456E-02", "   11  1.104E+04 3.840E-02", "   12  1.123E+04 4.224E-02",
      "   13  1.142E+04 4.608E-02", "   14  1.162E+04 4.992E-02", "   15  1.181E+04 5.376E-02",
      "   16  5.760E+01 5.760E-02", "   17  5.760E+01 6.144E-02"};
  EXPECT_EQ(side_records(k->files.pyc, 2, 1), records);
  // The header: the depth below the top of the wall, 34 records.
  EXPECT_EQ(lines_of(k->files.pyc, 35, 1)[0], "    180.000000000000               34");

  // The backfill side: the same su, b and points but for the residual, at D = 60 + 120.
  const std::vector<std::string> side2 = lines_of(k->files.out, 3 * 24, 24);
  EXPECT_EQ(side2[0], "");
  EXPECT_EQ(side2[1], "");
  EXPECT_EQ(side2[2], "                 DEPTH-BACKFILL SIDE       DIAM        C");
  EXPECT_EQ(side2[4], "                            180.00         24.000   5.0E+02");
  const std::vector<std::string> rec2 = side_records(k->files.pyc, 2, 2);
  EXPECT_EQ(rec2[1], records[1]);
  EXPECT_EQ(rec2[14], records[14]);
  EXPECT_EQ(rec2[15], "   16  1.728E+02 5.760E-02");  // 0.5 x 0.08 x 24 x 180
  EXPECT_EQ(rec2[16], "   17  1.728E+02 6.144E-02");
}

// Point 16 lies at yu up to the rounding of 15 additions of yu/15: for some widths the sum
// stays below yu and the point keeps the second line's b su. Point 17 is always the
// residual 0.5 x 0.08 x b x 60.
TEST(Rock, PointSixteenFallsOnEitherSideOfYu) {
  struct Case {
    double b;
    const char *p16, *p17;
  } cases[] = {{12, "2.880E+01", "2.880E+01"},
               {18, "9.000E+03", "4.320E+01"},
               {24, "5.760E+01", "5.760E+01"},
               {36, "1.800E+04", "8.640E+01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    auto k = rock_layer(c.b);
    ROCKPY(*k, 1, 1);
    const std::vector<std::string> rec = side_records(k->files.pyc, 2, 1);
    EXPECT_EQ(rec[15].substr(6, 10), std::string(" ") + c.p16);
    EXPECT_EQ(rec[16].substr(6, 10), std::string(" ") + c.p17);
  }
}

// A P-FACTOR of 2 scales the two lines but not the residual; a Y-FACTOR of -1 negates every
// written deflection and keeps the spacing. The negative deflection touches the field before
// it in the record, which still reads back as two values.
TEST(Rock, MultipliersAndTheGluedRecord) {
  auto k = rock_layer();
  PYMOD& m = k->pymod;
  m.NPYM = m.NPYME = 2;
  m.KSPAC = 0;
  m.ZPYM(1) = 0.0;
  m.ZPYM(2) = 1000.0;
  m.PMULT(1) = m.PMULT(2) = 2.0;
  m.YMULT(1) = m.YMULT(2) = -1.0;
  ROCKPY(*k, 1, 1);
  const std::vector<std::string> rec = side_records(k->files.pyc, 2, 1);
  EXPECT_EQ(rec[1], "    2  7.680E+03-3.840E-03");
  EXPECT_EQ(rec[2], "    3  1.536E+04-7.680E-03");
  EXPECT_EQ(rec[15], "   16  5.760E+01-5.760E-02");
  TextIn in;
  in.open_text(rec[1] + "\n");
  i32 j = 0;
  double p = 0.0, y = 0.0;
  read_point_record(in, j, p, y);
  EXPECT_EQ(j, 2);
  EXPECT_EQ(p, 7680.0);
  EXPECT_EQ(y, -0.00384);
}

// A layer of rock hands no layer integral to the soft clay below it, also when an earlier
// problem left one in its cell: the clay below takes no equivalent depth.
TEST(Rock, GivesNoIntegralToTheLayersBelow) {
  TestRun run;
  auto k = rock_profile({{6, 168.0, 0.08, 1000.0, 1000.0, 0.0, 0.0, 0.0},
                         {1, 360.0, 0.06, 5.0, 5.0, 0.0, 0.01, 0.0}});
  k->scrfn.name[0] = run.pycurves;
  std::ostringstream console;
  k->console = &console;
  k->soilpr.SUMPU(1) = 1e6;
  k->soilpr.XEQ(2) = 7.0;
  PYGEN(*k);
  EXPECT_EQ(k->soilpr.SUMPU(1), 0.0);
  EXPECT_EQ(k->soilpr.XEQ(2), 0.0);
}

}  // namespace
}  // namespace kerlan::test
