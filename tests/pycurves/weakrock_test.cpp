// Weak-rock curves: the line and the power curve, the depth below the top of the rock mass,
// the quality factor, the report block and the records, the stops; and the loading, which
// changes neither rock nor weak rock.
#include <gtest/gtest.h>

#include <fstream>

#include "pycurves/generators.h"
#include "pycurves/pyfile.h"
#include "pycurves/rock_profile.h"

namespace kerlan::test {
namespace {

// A weak-rock layer as input: bottom depth, strength at its top and bottom, RQD. Unit
// weight 0.08, krm 5e-4, Eir 1e5.
TestLayer weak_rock(double bottom, double rqd = 50.0, double top = 1000.0, double bot = 1000.0) {
  return {7, bottom, 0.08, top, bot, 5e-4, 1e5, rqd};
}

// The first model layer, 144 in of weak rock below the excavation level at 120 in: station
// 2 lies 36 in below it. With b = 24, qa = qu = 1000 and RQD 50: xr = 36 (+1e-8) <= 3b,
// kir = 100 + 400 x 36 / 72 = 300, Kir = 3e7, alpha = 2/3, pur = 2/3 x 1000 x (24 + 1.4 x
// 36) = 49600, yrm = 5e-4 x 24 = 0.012, ya = (24800 / (0.012^0.25 x 3e7))^(4/3) = 3.389e-4.
// Points 1 to 6 (0.0005 to 0.02 yrm, up to 2.4e-4) lie on the line: point 1 0.0005 x 0.012
// x 3e7 = 180; point 7 on the power curve; point 14 at yrm is pur/2 = 24800, point 17 at 12
// yrm 24800 x 12^0.25 = 46158.
TEST(WeakRock, CurveOfAStation) {
  auto k = rock_profile({weak_rock(264.0)});
  WROKPY(*k, 1, 1);
  const std::vector<std::string> block = {
      "",
      "",
      "         AT THE EXCAVATION SIDE",
      "",
      "",
      "              DEPTH     DIAM       Qu        Eu    GAMMA AVG      E50       RQD",
      "                FT       IN    LBS/IN**2 LBS/IN**2 LBS/IN**3                 %",
      "                3.00    24.000  1.00E+03  1.00E+05  8.00E-02   5.000E-04   50.000",
      "                                     Y                   P",
      "                                     IN                LBS/IN",
      "                                0.600E-05           0.180E+03",
      "                                0.120E-04           0.360E+03",
      "                                0.360E-04           0.108E+04",
      "                                0.720E-04           0.216E+04",
      "                                0.108E-03           0.324E+04",
      "                                0.240E-03           0.720E+04",
      "                                0.480E-03           0.111E+05",
      "                                0.720E-03           0.123E+05",
      "                                0.960E-03           0.132E+05",
      "                                0.120E-02           0.139E+05",
      "                                0.300E-02           0.175E+05",
      "                                0.600E-02           0.209E+05",
      "                                0.900E-02           0.231E+05",
      "                                0.120E-01           0.248E+05",
      "                                0.480E-01           0.351E+05",
      "                                0.960E-01           0.417E+05",
      "                                0.144E+00           0.462E+05"};
  EXPECT_EQ(lines_of(k->files.out, 2 * 27, 27), block);  // after the two sides of station 1
  const std::vector<std::string> records = {
      "    1   0.180E+03   0.600E-05", "    2   0.360E+03   0.120E-04",
      "    3   0.108E+04   0.360E-04", "    4   0.216E+04   0.720E-04",
      "    5   0.324E+04   0.108E-03", "    6   0.720E+04   0.240E-03",
      "    7   0.111E+05   0.480E-03", "    8   0.123E+05   0.720E-03",
      "    9   0.132E+05   0.960E-03", "   10   0.139E+05   0.120E-02",
      "   11   0.175E+05   0.300E-02", "   12   0.209E+05   0.600E-02",
      "   13   0.231E+05   0.900E-02", "   14   0.248E+05   0.120E-01",
      "   15   0.351E+05   0.480E-01", "   16   0.417E+05   0.960E-01",
      "   17   0.462E+05   0.144E+00"};
  EXPECT_EQ(side_records(k->files.pyc, 2, 1), records);
  EXPECT_EQ(k->runcom.YMIN, 24 * 2e-5);
}

// Points 1 and 14 of station 2 of a weak-rock layer (Kir x 0.0005 yrm and pur/2), by what
// lies above it and by its RQD. Under rock or weak rock xr counts from the top of the upper
// layer (24 in above: xr = 60, kir = 100 + 400 x 60 / 72, pur = 2/3 x 1000 x (24 + 1.4 x
// 60) = 72000); under soft clay from its own top (xr = 36, as in the first layer). RQD 0
// and 100 give alpha 1 and 1/3. On the backfill side xr = 36 + 120 > 3b: kir = 500, pur =
// 5.2 x 2/3 x 1000 x 24. A lower layer takes qa as the mean of its top strength and the
// station's: (1000 + 1360)/2 for a strength that grows from 1000 to 2440.
TEST(WeakRock, DepthBelowTheRockTopAndQuality) {
  struct Case {
    const char* name;
    std::vector<TestLayer> layers;
    int station, side;
    const char *p1, *p14;
  } cases[] = {
      {"first layer", {weak_rock(264.0)}, 2, 1, "0.180E+03", "0.248E+05"},
      {"RQD 0", {weak_rock(264.0, 0.0)}, 2, 1, "0.180E+03", "0.372E+05"},
      {"RQD 100", {weak_rock(264.0, 100.0)}, 2, 1, "0.180E+03", "0.124E+05"},
      {"backfill side", {weak_rock(264.0)}, 2, 2, "0.300E+03", "0.416E+05"},
      {"under soft clay",
       {{1, 144.0, 0.06, 5.0, 5.0, 0.01, 0.0, 0.0}, weak_rock(288.0)},
       7,
       1,
       "0.180E+03",
       "0.248E+05"},
      {"under rock",
       {{6, 144.0, 0.08, 1000.0, 1000.0, 0.0, 0.0, 0.0}, weak_rock(288.0)},
       7,
       1,
       "0.260E+03",
       "0.360E+05"},
      {"under weak rock", {weak_rock(144.0), weak_rock(288.0)}, 7, 1, "0.260E+03", "0.360E+05"},
      {"strength growing in a lower layer",
       {{1, 144.0, 0.06, 5.0, 5.0, 0.01, 0.0, 0.0}, weak_rock(288.0, 50.0, 1000.0, 2440.0)},
       7,
       1,
       "0.180E+03",
       "0.293E+05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = rock_profile(c.layers);
    PYDISP(*k, 1);
    const std::vector<std::string> rec = side_records(k->files.pyc, c.station, c.side);
    ASSERT_EQ(rec.size(), 17u);
    EXPECT_EQ(rec[0].substr(7, 10), std::string(" ") + c.p1);
    EXPECT_EQ(rec[13].substr(7, 10), std::string(" ") + c.p14);
  }
}

// Loading does not change the curves of rock and weak rock; weak rock runs a count of 0
// load cycles as 1 and keeps any other.
TEST(WeakRock, LoadingChangesNothing) {
  const std::vector<TestLayer> layers = {{6, 144.0, 0.08, 1000.0, 1000.0, 0.0, 0.0, 0.0},
                                         weak_rock(288.0)};
  auto stat = rock_profile(layers);
  PYDISP(*stat, 1);
  for (double cycles : {0.0, 5.0}) {
    auto cyc = rock_profile(layers);
    cyc->runcom.KLOAD = 0;
    cyc->runcom.CYCLES = cycles;
    PYDISP(*cyc, 1);
    EXPECT_EQ(cyc->files.out.text(), stat->files.out.text());
    EXPECT_EQ(cyc->files.pyc.text(), stat->files.pyc.text());
    EXPECT_EQ(cyc->runcom.CYCLES, cycles == 0.0 ? 1.0 : cycles);
  }
}

// A zero strength stops the run with a plain stop (status 1) after the console warning, at
// the second station of the layer: the first is not checked and has its curves. With
// closely spaced elements a backfill-side depth below the input layers stops it with code
// 4 after the warning of the unit-weight curve.
TEST(WeakRockStop, Stops) {
  TempDir dir;
  const std::string out = dir.file("out.txt"), console = dir.file("console.txt");
  {
    auto k = rock_profile({weak_rock(264.0, 50.0, 0.0, 0.0)});
    k->files.out.close();
    k->files.out.open(out, unit::kOutput);
    std::ofstream con(console);
    k->console = &con;
    EXPECT_TRUE(ends_run([&] { WROKPY(*k, 1, 1); }, 1, ""));
  }
  EXPECT_EQ(read_file(console),
            "\n"
            "       --------------------WARNING----------------------\n"
            "       THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n"
            "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n");
  const std::vector<std::string> lines = crlf_lines(read_file(out));
  ASSERT_EQ(lines.size(), 2 * 27u);
  EXPECT_EQ(lines[2], "         AT THE EXCAVATION SIDE");
  EXPECT_EQ(lines[27 + 2], "         AT THE BACKFILL SIDE");

  {
    auto k = rock_profile({weak_rock(264.0)}, 120.0, 24.0, 24.0);
    k->epinp.THICK(1) = 120.0;  // the input layers end at the excavation level
    k->files.out.close();
    k->files.out.open(out, unit::kOutput);
    EXPECT_TRUE(ends_run([&] { WROKPY(*k, 1, 1); }, 4, "STOP 4"));
  }
  const std::vector<std::string> warned = crlf_lines(read_file(out));
  ASSERT_EQ(warned.size(), 27u + 3);  // side 1 of station 1, then the warning
  EXPECT_EQ(warned[28], std::string(29, ' ') + "**** WARNING ****");
  EXPECT_EQ(warned[29],
            "     THE VALUE OF X = 0.12E+03IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT "
            "WEIGHT");
}

// Backfill-side depths from 120 in (and a little) at station 1 down to 264 in against
// input layers whose bottoms do not increase: a first layer to 630 in, then one of -520 in
// (the layers end at 110 in, above station 1) or of -300 in (at 330 in, below every
// station). Only closely spaced elements ask.
TEST(WeakRockStop, BackfillDepthBelowTheSumOfTheThicknesses) {
  struct Case {
    double second, wa;
    bool stops;
  } cases[] = {{-520.0, 24.0, true}, {-300.0, 24.0, false}, {-520.0, 96.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.second) + " " + std::to_string(c.wa));
    auto k = rock_profile({weak_rock(264.0)}, 120.0, 24.0, c.wa);
    k->epinp.NLAYER = 2;
    k->epinp.THICK(1) = 630.0;
    k->epinp.THICK(2) = c.second;
    if (c.stops) {
      EXPECT_TRUE(ends_run([&] { WROKPY(*k, 1, 1); }, 4, "STOP 4"));
    } else {
      WROKPY(*k, 1, 1);
      EXPECT_EQ(k->files.out.text().find("WARNING"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kerlan::test
