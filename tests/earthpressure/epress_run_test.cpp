// Problems of a generated earth-pressure option run end to end: the exact text of the
// wall, surcharge and soil information, the overburden and coefficient tables and the
// force tables, checked line by line by hand; the two stops on the working layers; the
// run through the host command; and the surcharge pressure added to a pressure table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "earthpressure/ep_state.h"
#include "host/host_run.h"
#include "shared/workvec.h"

namespace kerlan::test {
namespace {

// English: a wall of 20 ft, the excavation at 10 ft, water behind it at 5 ft; sand
// 0..8 ft (0.0694 pci, phi 32) over clay (0.0723 pci, c 4 psi); 0.5 psi on the surface; a
// strip, a point load and a load of code 4.
const std::string kEnglish =
    "Anchored sheet pile in sand over clay, English units\n"
    "1 2 1 1 0 2 0 0 1 0 0 0\n"
    "20 12.0 10.0 0.0001 120.0 12.0 240.0 20 0 0\n"
    "1 0 0.0 0.0\n"
    "1 20 0.0 0.0\n"
    "0.0 20.0 1\n"
    "0 0 6 0\n"
    "'PZ-27'\n"
    "15.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n"
    "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29000000.0 0.0 0.0 0\n"
    "0 0 0.0 0 0\n"
    "'PZ27'\n"
    "0 0\n"
    "0\n"
    "0\n"
    "120.0 12.0 12.0 60.0 180.0 1.0 0 0.0 0.0\n"
    "0.5 0.0 0.0 0.0 0.0 0.0\n"
    "3\n"
    "3 1.0 48.0 24.0 0.0 1.0\n"
    "1 1000.0 36.0 0.0 12.0 1.5\n"
    "4 500.0 60.0 0.0 0.0 1.0\n"
    "2 1 0\n"
    "4 96.0\n"
    "0.0694 0.0 32.0 0.0 25.0 0.0\n"
    "0.0694 0.0 32.0 0.0 25.0 0.0\n"
    "3 300.0\n"
    "0.0723 4.0 0.0 0.005 0.0 0.0\n"
    "0.0723 4.0 0.0 0.005 0.0 0.0\n"
    "1\n";

// SI: a wall of 10 m, the excavation at 6 m, water at 7 m, a backfill sloping at 25
// degrees; clay 0..3 m (18, c 20), sand 3..8 m (19, phi 20), silt 8..12 m (20, c 5, phi
// 30, optional coefficient 0.45); 10 kPa on the surface and a line load 3 m behind the
// wall.
const std::string kSi =
    "Cantilever in clay over sand under a sloping backfill, SI units\n"
    "2 2 1 1 0 2 0 0 1 0 0 0\n"
    "20 0.5 0.1 0.00001 6.0 600.0 10.0 20 0 0\n"
    "1 0 0.0 0.0\n"
    "1 20 0.0 0.0\n"
    "0.0 10.0 1\n"
    "0 0 6 0\n"
    "'PZ-27'\n"
    "380.0 0.0 450.0 300.0 0.0 0.0 9.5 9.5\n"
    "0.0 0.0 0.0 2.5e8 0.0 0.0 0.0 0.0 2.0e8 0.0 0.0 0\n"
    "0 0 0.0 0 0\n"
    "'PZ27'\n"
    "0 0\n"
    "0\n"
    "0\n"
    "6.0 1.0 1.0 7.0 9.0 1.0 1 25.0 0.0\n"
    "10.0 0.0 0.0 0.0 0.0 0.0\n"
    "1\n"
    "2 50.0 3000.0 0.0 500.0 1.0\n"
    "3 1 0\n"
    "1 3.0\n"
    "18.0 20.0 0.0 0.02 0.0 0.0\n"
    "18.0 20.0 0.0 0.02 0.0 0.0\n"
    "4 8.0\n"
    "19.0 0.0 20.0 0.0 20000.0 0.0\n"
    "19.0 0.0 20.0 0.0 20000.0 0.0\n"
    "5 12.0\n"
    "20.0 5.0 30.0 0.01 30000.0 0.45\n"
    "20.0 5.0 30.0 0.01 30000.0 0.45\n"
    "1\n";

// From the three empty lines before the wall heading to the heading of the pressure
// distribution that follows the tables. Every value worked by hand: the working layers 0-5-8-10-25
// ft; stresses 0.5, 4.664, 7.1624 - 36 x 0.036, 8.8976 - 60 x 0.036; KA tan^2 29 = 0.3073, KP tan^2
// 61 = 3.255; PA1 of layer 1 is 60 KA 0.5 plus the ten-point sum of the last surcharge of codes 1
// to 3 (the point load of 1000 lbs at 3 ft, unfactored and unshifted, near form; the load of code 4
// is echoed but does not become the current surcharge): 9.218 + 4.777 = 14.00; PA2 0.5 KA 3600
// 0.0694 = 38.38; layer 2 36 KA 4.664 + 1.486 = 53.08 and 0.5 KA 1296 (0.0694 - 0.036) = 6.65; the
// clay 8..10 ft starts from its total stress 7.1624 and cuts off: pt = -0.8376, pb = 0.8976, h+ =
// 12.415 in, PA4 = 5.57 at 10 ft - h+/3 = 9.66 ft; water 0.5 0.036 36^2 = 23.33.
const std::vector<std::string> kEnglishTables = {
    "",
    "",
    "",
    "      **************************************************",
    "      *                WALL INFORMATION                *",
    "      **************************************************",
    "",
    "",
    "      FREE HEIGHT OF WALL                    =  1.000E+01 FT",
    "      WIDTH FOR EARTH PRESSURE, WA           =  1.200E+01 IN",
    "      WIDTH FOR SOIL RESISTANCE, WP          =  1.200E+01 IN",
    "      DEPTH TO THE WATER TABLE AT BACKFILL   =  5.000E+00 FT",
    "      DEPTH TO THE WATER TABLE AT EXCAVATION =  1.500E+01 FT",
    "      UNIT WEIGHT OF WATER                   =  3.600E-02 LBS/IN**3",
    "      SLOPE OF THE BACKFILL (deg.)           =  0.000E+00",
    "      SLOPE OF THE EXCAVATION GROUND (deg.)  =  0.000E+00",
    "      MODIFICATION FOR ACTIVE EARTH PRESSURE =  1.000E+00",
    "",
    "",
    "",
    "      **************************************************",
    "      *              SURCHARGE INFORMATION             *",
    "      **************************************************",
    "",
    "",
    "      UNIFORM SURFACE PRESSURE     = 5.000E-01 LBS/IN**2",
    "",
    "      SURCHARGE LOADING NO.        =          1",
    "      STRIP LOAD                   =  0.100E+01 LBS/IN**2",
    "      WIDTH OF THE STRIP LOAD      =  0.240E+02 IN",
    "      HORIZONTAL DISTANCE BETWEEN  =  0.480E+02 IN",
    "      WALL AND MIDDLE OF STRIP WIDTH          ",
    "      VERTICAL DISTANCE BETWEEN    =  0.000E+00 IN",
    "      THE WALL AND SURCHARGE         ",
    "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01",
    "",
    "",
    "      SURCHARGE LOADING NO.        =          2",
    "      POINT LOAD                   =  0.100E+04 LBS",
    "      HORIZONTAL DISTANCE BETWEEN  =  0.360E+02 IN",
    "      THE WALL AND SURCHARGE         ",
    "      VERTICAL DISTANCE BETWEEN    =  0.120E+02 IN",
    "      THE WALL AND SURCHARGE         ",
    "      FACTOR FOR SURCHARGE LOAD    =  0.150E+01",
    "",
    "",
    "      SURCHARGE LOADING NO.        =          3",
    "      POINT LOAD                   =  0.500E+03 LBS",
    "      HORIZONTAL DISTANCE BETWEEN  =  0.600E+02 IN",
    "      THE WALL AND SURCHARGE         ",
    "      VERTICAL DISTANCE BETWEEN    =  0.000E+00 IN",
    "      THE WALL AND SURCHARGE         ",
    "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01",
    "",
    "",
    "",
    "      **************************************************",
    "      *                SOIL INFORMATION                *",
    "      **************************************************",
    "",
    "",
    "                TOTAL   COHESION/       TOTAL UNIT",
    "       LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP",
    "       NO.      FT        PSI       DEG     PCI     T OR F   FT",
    "         1      5.0       0.0      32.0    0.069     T      0.00",
    "         2      3.0       0.0      32.0    0.069     T      5.00",
    "         3      2.0       4.0       0.0    0.072     F      8.00",
    "         4     15.0       4.0       0.0    0.072     F     10.00",
    "",
    "",
    "      **************************************************",
    "      *            EFFECTIVE OVERBURDEN STRESS         *",
    "      **************************************************",
    "",
    "                DEPTH                     STRESS       ",
    "                FT                        LBS/IN**2",
    "             0.000E+00                  5.000E-01",
    "             5.000E+00                  4.664E+00",
    "             8.000E+00                  5.866E+00",
    "             1.000E+01                  6.738E+00",
    "",
    "",
    "      **************************************************",
    "      * ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *",
    "      **************************************************",
    "",
    "        LAYER         ACTIVE EARTH     PASSIVE EARTH(*)  OPTIONAL EARTH(**)",
    "         NO.          COEFFICIENT       COEFFICIENT       COEFFICIENT  ",
    "           1          3.073E-01         3.255E+00         0.000E+00",
    "           2          3.073E-01         3.255E+00         0.000E+00",
    "           3          1.000E+00         1.000E+00         0.000E+00",
    "           4          1.000E+00         1.000E+00         0.000E+00",
    "",
    "      NOTES:",
    "      (*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR REFERENCE, ",
    "           IT IS NOT USED FOR ANALYSIS",
    "      (**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE ACTIVE PRESSURE ",
    "           IF IT IS DIFFERENT THAN ZERO",
    "",
    "",
    "      **************************************************",
    "      *      ACTIVE EARTH PRESSURE OF EACH LAYER       *",
    "      **************************************************",
    "",
    "       LAYER     PA1     Z1        PA2     Z2        PA3     Z3        PA4",
    "        NO     LBS/IN    FT      LBS/IN    FT      LBS/IN    FT      LBS/IN",
    "         1      14.00   2.50      38.38   3.33       0.00  -0.00       0.00",
    "         2      53.08   6.50       6.65   7.00       0.00  -0.00       0.00",
    "         3       0.00   9.00       0.00   9.33       0.00   9.66       5.57",
    "",
    "",
    "      **************************************************",
    "      *      ACTIVE WATER PRESSURE OF EACH LAYER       *",
    "      **************************************************",
    "",
    "       LAYER    PW1     Z1       PW2      Z2                ",
    "        NO     LBS/IN  FT       LBS/IN   FT ",
    "",
    "       2       0.00   6.50      23.33   7.00",
    "",
    "",
    "         DEPTH         ACTIVE EARTH PRESSURE",
};

// Layers 0-3-6-7-8-12 m; stresses 10, 64, 121, 140, 159 - 9.81; the clay takes the level
// coefficient (phi below the slope) without a warning, the sand above the excavation the
// level tan^2 35 with the warning ahead of its row, the silt the sloping form 0.4936 (r^2
// = cos^2 25 - cos^2 30); the clay cuts off: pt = -30, pb = 24, h+ = 1.333, PA4 = 16 at
// 3 - 0.444; the sand's PA1 = 3 KA 64 + 9.01 of the line load (far form, 1.273), PA2 =
// 0.5 KA 9 19 = 41.92.
const std::vector<std::string> kSiTables = {
    "",
    "",
    "",
    "      **************************************************",
    "      *                WALL INFORMATION                *",
    "      **************************************************",
    "",
    "",
    "      FREE HEIGHT OF WALL                    =  6.000E+00  M",
    "      WIDTH FOR EARTH PRESSURE, WA           =  1.000E+00  M",
    "      WIDTH FOR SOIL RESISTANCE, WP          =  1.000E+00  M",
    "      DEPTH TO THE WATER TABLE AT BACKFILL   =  7.000E+00  M",
    "      DEPTH TO THE WATER TABLE AT EXCAVATION =  9.000E+00  M",
    "      UNIT WEIGHT OF WATER                   =  9.810E+00  KN/ M**3",
    "      SLOPE OF THE BACKFILL (deg.)           =  2.500E+01",
    "      SLOPE OF THE EXCAVATION GROUND (deg.)  =  0.000E+00",
    "      MODIFICATION FOR ACTIVE EARTH PRESSURE =  1.000E+00",
    "",
    "",
    "",
    "      **************************************************",
    "      *              SURCHARGE INFORMATION             *",
    "      **************************************************",
    "",
    "",
    "      UNIFORM SURFACE PRESSURE     = 1.000E+01  KN/ M**2",
    "",
    "      SURCHARGE LOADING NO.        =          1",
    "      LINE LOAD                    =  0.500E+02  KN/ M",
    "      HORIZONTAL DISTANCE BETWEEN  =  0.300E+01  M",
    "      THE WALL AND SURCHARGE         ",
    "      VERTICAL DISTANCE BETWEEN    =  0.500E+00  M",
    "      THE WALL AND SURCHARGE         ",
    "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01",
    "",
    "",
    "",
    "      **************************************************",
    "      *                SOIL INFORMATION                *",
    "      **************************************************",
    "",
    "",
    "                TOTAL   COHESION/       TOTAL UNIT",
    "       LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP",
    "       NO.       M        kPa       DEG   kN/M^3    T OR F    M",
    "         1      3.0      20.0       0.0   18.000     F      0.00",
    "         2      3.0       0.0      20.0   19.000     T      3.00",
    "         3      1.0       0.0      20.0   19.000     T      6.00",
    "         4      1.0       0.0      20.0   19.000     T      7.00",
    "         5      4.0       5.0      30.0   20.000     T      8.00",
    "",
    "",
    "      **************************************************",
    "      *            EFFECTIVE OVERBURDEN STRESS         *",
    "      **************************************************",
    "",
    "                DEPTH                     STRESS       ",
    "                 M                         KN/ M**2",
    "             0.000E+00                  1.000E+01",
    "             3.000E+00                  6.400E+01",
    "             6.000E+00                  1.210E+02",
    "             7.000E+00                  1.400E+02",
    "             8.000E+00                  1.492E+02",
    "",
    "",
    "      **************************************************",
    "      * ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *",
    "      **************************************************",
    "",
    "        LAYER         ACTIVE EARTH     PASSIVE EARTH(*)  OPTIONAL EARTH(**)",
    "         NO.          COEFFICIENT       COEFFICIENT       COEFFICIENT  ",
    "           1          1.000E+00         1.000E+00         0.000E+00",
    "",
    "",
    "**** WARNING ******",
    "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.",
    "           2          4.903E-01         2.040E+00         0.000E+00",
    "           3          4.903E-01         2.040E+00         0.000E+00",
    "           4          4.903E-01         2.040E+00         0.000E+00",
    "           5          4.936E-01         3.000E+00         4.500E-01",
    "",
    "      NOTES:",
    "      (*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR REFERENCE, ",
    "           IT IS NOT USED FOR ANALYSIS",
    "      (**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE ACTIVE PRESSURE ",
    "           IF IT IS DIFFERENT THAN ZERO",
    "",
    "",
    "      **************************************************",
    "      *      ACTIVE EARTH PRESSURE OF EACH LAYER       *",
    "      **************************************************",
    "",
    "       LAYER     PA1     Z1        PA2     Z2        PA3     Z3        PA4",
    "        NO      KN/ M     M       KN/ M     M       KN/ M     M       KN/ M",
    "         1       0.00   1.50       0.00   2.00       0.00   2.56      16.00",
    "         2     103.15   4.50      41.92   5.00       0.00  -0.00       0.00",
    "",
    "",
    "         DEPTH         ACTIVE EARTH PRESSURE",
};

// The lines from the three empty ones before the wall heading to the heading of the
// pressure distribution.
std::vector<std::string> tables(const std::string& report) {
  const std::vector<std::string> l = crlf_lines(report);
  std::size_t at = 0;
  while (at < l.size() && l[at] != "      *                WALL INFORMATION                *") ++at;
  if (at < 4 || at == l.size()) return {};
  std::size_t end = at;
  while (end < l.size() && l[end] != "         DEPTH         ACTIVE EARTH PRESSURE") ++end;
  return std::vector<std::string>(l.begin() + static_cast<long>(at - 4),
                                  l.begin() + static_cast<long>(std::min(end + 1, l.size())));
}

TEST(GeneratedPressureRun, EnglishTables) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, kEnglish);
  EXPECT_EQ(tables(run.out()), kEnglishTables);
  const EPWORK& w = k->epwork;
  // The water rows switched the water term on; the current surcharge is the last load of
  // codes 1 to 3, the point load, with the strip's width left from before.
  EXPECT_EQ(w.KWATW, 1);
  EXPECT_EQ(w.QPOINT, 1000.0);
  EXPECT_EQ(w.XH, 36.0);
  EXPECT_EQ(w.QSTRIP, 0.0);
  EXPECT_EQ(w.BSTRIP, 24.0);
  EXPECT_FALSE(stavec_allocated(k->epdiag));  // released at the end of the run
}

TEST(GeneratedPressureRun, SiTablesAndTheSlopeWarning) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, kSi);
  EXPECT_EQ(tables(run.out()), kSiTables);
  // The warning in the monitoring file, between the title lines and the iteration.
  const std::vector<std::string> mon = crlf_lines(run.mon());
  std::size_t at = 0;
  while (at < mon.size() && mon[at] != "**** WARNING ******") ++at;
  ASSERT_LT(at + 4, mon.size());
  EXPECT_EQ(std::vector<std::string>(mon.begin() + static_cast<long>(at) - 3,
                                     mon.begin() + static_cast<long>(at) + 5),
            (std::vector<std::string>{
                "      Cantilever in clay over sand under a sloping backfill, SI units       ", "",
                "", "**** WARNING ******",
                "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF "
                "SAND.",
                "", "", "     ITERATION MONITORING"}));
}

// What a call leaves in the working record is not read by the next: a second call with
// fewer layers writes its own tables. And a pressure table before a generated problem
// releases its work vectors, so that the earth-pressure generation can take them anew.
TEST(GeneratedPressureRun, LaterCallsAndProblemsStartAfresh) {
  auto k = fresh_state();
  {
    TestRun run;
    run.analyse(*k, kSi);
    EXPECT_EQ(tables(run.out()), kSiTables);
  }
  {
    TestRun run;
    run.analyse(*k, kEnglish);
    EXPECT_EQ(tables(run.out()), kEnglishTables);
  }
  std::string table = example_deck("pressure_table_surcharge");
  table = table.substr(0, table.rfind("1\n")) + "5\n";  // a further problem follows
  TestRun run;
  run.analyse(*k, table + kEnglish);
  EXPECT_NE(run.out().find("SPECIFIED ACTIVE EARTH PRESSURE"), std::string::npos);
  EXPECT_EQ(tables(run.out()), kEnglishTables);
  EXPECT_FALSE(stavec_allocated(k->epdiag));
}

// English input whose soil ends at 300 in, with the given free height, water depth and
// layer thicknesses (sand).
std::string stopping_problem(double hfree, double dwtb, int layers) {
  std::string p = kEnglish.substr(0, kEnglish.find("120.0 12.0 12.0 60.0"));
  p += std::to_string(hfree) + " 12.0 12.0 " + std::to_string(dwtb) +
       " 180.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n" + std::to_string(layers) + " 1 0\n";
  for (int i = 1; i <= layers; ++i)
    p += "4 " + std::to_string(i * 10.0) +
         "\n0.07 0.0 30.0 0.0 25.0 0.0\n0.07 0.0 30.0 0.0 25.0 0.0\n";
  return p + "1\n";
}

// The stops come after the three information sections, which are on disk by then: no
// layer top at the excavation level (an excavation at or below the bottom of the soil, or
// above its surface) stops with code 1, more than 20 working layers with code 2; code 1
// is tested first.
TEST(GeneratedPressureRun, StopsOnUnusableWorkingLayers) {
  struct Case {
    const char* name;
    double hfree, dwtb;
    int layers, code, rows;
  } cases[] = {
      {"excavation at the bottom of the soil", 200.0, 1000.0, 20, 1, 20},
      {"excavation above the surface", -12.0, 1000.0, 3, 1, 3},
      {"twenty layers and a cut", 105.0, 1000.0, 20, 2, 21},
      {"both: the first stop wins", 400.0, 105.0, 20, 1, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = fresh_state();
    TestRun run;
    const std::string input = stopping_problem(c.hfree, c.dwtb, c.layers);
    EXPECT_TRUE(
        ends_run([&] { run.analyse(*k, input); }, c.code, "STOP " + std::to_string(c.code)));
    const std::vector<std::string> l = crlf_lines(run.out());
    std::size_t at = 0;
    while (at < l.size() && l[at].rfind("       NO.      FT", 0) != 0) ++at;
    ASSERT_EQ(at + static_cast<std::size_t>(c.rows) + 1, l.size());
    char last[16];
    std::snprintf(last, sizeof last, "%10d", c.rows);
    EXPECT_EQ(l.back().substr(0, 10), last);
  }
}

// The host command runs a generated-pressure problem through every table of the
// earth-pressure generation and ends the analysis.
TEST(GeneratedPressureRun, ThroughTheHostCommand) {
  TempDir dir;
  const char* blocks[] = {"WALL INFORMATION",
                          "SURCHARGE INFORMATION",
                          "SOIL INFORMATION",
                          "EFFECTIVE OVERBURDEN STRESS",
                          "ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT",
                          "NOTES:",
                          "ACTIVE EARTH PRESSURE OF EACH LAYER",
                          "ACTIVE WATER PRESSURE OF EACH LAYER",
                          "END OF ANALYSIS"};
  write_file(dir.file("english.dat"), kEnglish);
  const Result r = run_host(dir, {dir.file("english.dat")});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string out = read_file(dir.file("english.out"));
  for (const char* b : blocks) EXPECT_NE(out.find(b), std::string::npos) << b;
}

// A pressure table with a strip surcharge of 2 psi, 24 in wide, 36 in behind the wall
// (free height 60 in, wall 120 in: grid depths every 0.6 in). Row i at 12 i in takes the
// table value 10 i plus the width 12 times the strip pressure at the grid depth strictly
// above it, (2q/pi)(beta - sin beta cos(t1 + t2)) with t1 = atan(24/d), t2 = atan(48/d);
// each station lies on a row and takes its load times h = 12.
TEST(GeneratedPressureRun, PressureTableWithStripSurcharge) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, example_deck("pressure_table_surcharge"));
  const double load[] = {0.0,
                         188.38938487041042,
                         317.93914091328736,
                         419.8349609397674,
                         521.4433061952702,
                         628.2616042650773,
                         739.5447663925318,
                         853.8372766022919,
                         970.0470122667939,
                         1087.4733174811963};
  for (int s = 1; s <= 9; ++s) EXPECT_NEAR(k->nodes.Q(s + 4), load[s], 1e-9) << s;
  const std::vector<std::string> plt = crlf_lines(run.plt());
  ASSERT_GE(plt.size(), 12u);
  EXPECT_EQ(plt[0], "           11");
  EXPECT_EQ(plt[11].substr(0, 42), "   0.12000E+03   0.10047E+03   0.10047E+03");
  EXPECT_NE(run.out().find("END OF ANALYSIS"), std::string::npos);
}

}  // namespace
}  // namespace kerlan::test
