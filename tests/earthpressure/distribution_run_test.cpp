// Generated pressure distributions through whole runs: the exact listing and plot pressure
// block of a short wall under pressure-derived springs, the curves it builds and hands to
// the intake, and a run of two problems that allocates and writes the file anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/host_run.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

const std::string kListingHeading = "         DEPTH         ACTIVE EARTH PRESSURE";

// A cantilever of 4 ft (4 increments of 12 in, 12 in wide), excavation at 24 in: sand
// (0.06 pci, phi 30, subgrade modulus 50) above it, soft clay (0.065 pci, c 0.5 psi) below,
// no water, no surcharge, WA = WP = 12 in. The option and a load record are given.
std::string short_wall(int kepop, const std::string& loads = "0\n") {
  return "Short cantilever, generated pressure\n"
         "1 0 1 1 0 " +
         std::to_string(kepop) +
         " 2 0 1 0 0 0\n"
         "4 12.0 10.0 0.0001 24.0 12.0 48.0 50 0 0\n"
         "0.0 4.0 1\n"
         "0 0 6 0\n"
         "'PZ-27'\n"
         "15.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n"
         "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29000000.0 0.0 0.0 0\n"
         "0 0 0.0 0 0\n"
         "'PZ27'\n"
         "0 0\n" +
         loads +
         "0\n"
         "24.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n"
         "0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0\n"
         "2 1 0.0\n"
         "4 24.0\n"
         "0.06 0.0 30.0 0.0 50.0 0.0\n"
         "0.06 0.0 30.0 0.0 50.0 0.0\n"
         "1 120.0\n"
         "0.065 0.5 0.0 0.02 100.0 0.0\n"
         "0.065 0.5 0.0 0.02 100.0 0.0\n";
}

std::size_t find_line(const std::vector<std::string>& l, const std::string& s) {
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i] == s) return i;
  return l.size();
}

// E12.5 without a scale factor: 0.ddddd and the exponent.
std::string e12_5(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4E", v);  // d.ddddE+xx
  std::string s(b);
  if (v == 0.0) return " 0.00000E+00";
  const int expo = std::stoi(s.substr(7)) + 1;
  char out[32];
  std::snprintf(out, sizeof out, " 0.%c%sE%c%02d", s[0], s.substr(2, 4).c_str(),
                expo < 0 ? '-' : '+', expo < 0 ? -expo : expo);
  return out;
}

// The listing and the plot block of the distribution, from their closed forms: row r at z
// = r - 1 in. Above the excavation the soil pressure KA 0.06 z = 0.0199999833 z is written
// to the file as 0.02 z (five digits) and takes the width 12: 0.24 z lbs/in; below it the
// clay holds KA 1.44 - 2 0.5 SQKA = 0.439999, written 0.44000, 5.28 lbs/in. Depths are
// listed in feet. Nothing else is loaded: no uniform, envelope, surcharge or water part.
TEST(DistributionRun, ListingAndPlotBlockOfPressureDerivedSprings) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, short_wall(4) + "1\n");
  const std::vector<std::string> out = crlf_lines(run.out());
  const std::size_t at = find_line(out, kListingHeading);
  ASSERT_LT(at + 52, out.size());
  EXPECT_EQ(out[at + 1], "         FT                   LBS/IN");
  EXPECT_EQ(out[at + 2], "        --------       ------------------------");
  std::vector<std::string> plot = {"           49"};
  for (int r = 1; r <= 49; ++r) {
    SCOPED_TRACE(r);
    const double z = r - 1;
    const double p = z <= 24 ? 0.24 * z : 5.28;
    char line[64];
    std::snprintf(line, sizeof line, "     %12.5E        %12.5E", z / 12, p);
    EXPECT_EQ(out[at + 2 + static_cast<std::size_t>(r)], line);
    const std::string zero = "  " + e12_5(0.0);
    plot.push_back("  " + e12_5(z) + "  " + e12_5(p) + "  " + e12_5(p) + "  " + e12_5(p) + zero +
                   zero + zero + zero);
  }
  // No banner of user curves: the soil layers of the p-y generation follow the listing.
  EXPECT_EQ(std::vector<std::string>(out.begin() + static_cast<long>(at) + 52,
                                     out.begin() + static_cast<long>(at) + 56),
            (std::vector<std::string>{"", "", kStars,
                                      "      *        SOIL LAYERS AND STRENGTH DATA           *"}));
  EXPECT_EQ(run.out().find("INPUTTED  SOIL RESISTANCE"), std::string::npos);
  EXPECT_NE(run.out().find("END OF ANALYSIS"), std::string::npos);

  const std::vector<std::string> plt = crlf_lines(run.plt());
  ASSERT_GT(plt.size(), 51u);
  EXPECT_EQ(std::vector<std::string>(plt.begin(), plt.begin() + 50), plot);
  // The p-y block counts the generated curves only: 7 in the file, 2 of them the stations
  // above the excavation.
  EXPECT_EQ(plt[50], "            1           5");
}

// Stations 1 and 2 (12 and 24 in) get the curves of rows 13 and 25, times the width 12 and
// as written (five digits): passive KP 0.72 = 2.1600, at rest K0 0.72 = 0.36000, active
// 0.24000 at 12 in (twice each at 24 in). WA = WP gives close spacing: b = BREF = 12 and
// the third point adds 50 z 12/10667 (the sand's modulus; 24 in is the bottom of the sand,
// where no layer holds the depth, so the modulus of the station above stays). The intake
// continues them, puts them on their stations and takes them times h; the first generated
// curve lands at station 2 too.
TEST(DistributionRun, PressureDerivedCurvesInTheSolversTable) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, short_wall(4) + "1\n");
  const PYTAB& t = k->pytab;
  ASSERT_EQ(t.NCURV, 7);
  EXPECT_EQ(k->upytab.NUPY, 2);
  const double h = 12.0;
  const double y[] = {-40, -0.45, -12.0 / 10667, 0, 12.0 / 357, 40};
  for (int s = 1; s <= 2; ++s) {
    SCOPED_TRACE(s);
    const double pass = 25.92 * s, rest = 4.32 * s, act = 2.88 * s;
    const double p3 = rest + 50.0 * (12.0 * s) * 12.0 / 10667;
    const double p[] = {pass, pass, p3, rest, act, act};
    EXPECT_EQ(t.NPCV(s), 6);
    EXPECT_EQ(t.ICONTD(s), 1);
    EXPECT_EQ(t.NDCV(s), s + 4);
    for (int j = 1; j <= 6; ++j) {
      EXPECT_DOUBLE_EQ(t.YCV(s, j), y[j - 1]) << j;
      EXPECT_DOUBLE_EQ(t.PCV(s, j), p[j - 1] * h) << j;
    }
  }
  EXPECT_EQ(t.NDCV(3), 6);
  EXPECT_EQ(t.NPCV(3), 33);
}

// The subgrade modulus that the curves carry from station to station starts at 0 in every
// call: with the sand cut into 0..12 and 12..24 in, station 1 lies at the bottom of the
// first layer, where no layer holds it, and takes no modulus although the call before left
// the sand's 50 (p3 = 1.5 x the at-rest pressure); station 2 takes 50 again.
TEST(DistributionRun, ModulusStartsAtZeroInEveryCall) {
  std::string cut = short_wall(4);
  const std::string sand = "4 24.0\n0.06 0.0 30.0 0.0 50.0 0.0\n0.06 0.0 30.0 0.0 50.0 0.0\n";
  cut.replace(cut.find(sand), sand.size(),
              "4 12.0\n0.06 0.0 30.0 0.0 50.0 0.0\n0.06 0.0 30.0 0.0 50.0 0.0\n" + sand);
  cut.replace(cut.find("2 1 0.0\n"), 8, "3 1 0.0\n");
  auto k = fresh_state();
  {
    TestRun run;
    run.analyse(*k, short_wall(4) + "1\n");
    ASSERT_EQ(k->call.KSUBEP, 50);
  }
  TestRun run;
  run.analyse(*k, cut + "1\n");
  EXPECT_DOUBLE_EQ(k->pytab.PCV(1, 3), 1.5 * 4.32 * 12.0);
  EXPECT_DOUBLE_EQ(k->pytab.PCV(2, 3), (8.64 + 50.0 * 24.0 * 12.0 / 10667) * 12.0);
}

// Two problems, options 2 then 3 over the same soil, with a load record at station 1 (one
// support at 12 in): the second problem allocates the vectors again and writes the file
// anew with the same rows and depths, now with the envelope above the excavation. Its soil
// force KA 0.06 24^2/2 = 5.7599952 spreads as pe = 3.9 FS / 48 = 0.468 psi from 8 to 16 in,
// listed as 5.616 lbs/in at 12 in.
TEST(DistributionRun, SecondProblemWritesItsOwnFile) {
  const std::string support = "1\n1 1 1 0.0 0.0 0.0\n";
  auto k = fresh_state();
  TestRun first;
  first.analyse(*k, short_wall(2, support) + "1\n");
  const std::vector<std::string> alone = crlf_lines(read_file(first.pressure));

  TestRun run;
  run.analyse(*k, short_wall(2, support) + "5\n" + short_wall(3, support) + "1\n");
  const std::vector<std::string> file = crlf_lines(read_file(run.pressure));
  ASSERT_EQ(file.size(), alone.size());
  EXPECT_EQ(file[0], "           49");
  for (std::size_t i = 1; i < file.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(file[i].substr(0, 13), alone[i].substr(0, 13));  // the depths
    if (i >= 26) {
      EXPECT_EQ(file[i], alone[i]);  // below the excavation
    }
  }
  EXPECT_EQ(file[13].substr(13 * 10, 13), "  0.46800E+00");  // the envelope at 12 in
  EXPECT_EQ(file[13].substr(13 * 11, 13), "  0.46800E+00");  // the total

  const std::vector<std::string> out = crlf_lines(run.out());
  std::size_t second = 0, n = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == kListingHeading && ++n == 2) second = i;
  ASSERT_GT(second, 0u);
  EXPECT_EQ(out[second + 15], "      1.00000E+00         5.61600E+00");
  EXPECT_EQ(out.back(), kEnd);
}

// The bundled examples of the generated options run through the host command and their
// iterations close: the result table follows, with no failure line.
TEST(DistributionRun, BundledExamplesConverge) {
  for (const char* name : {"generated_pressure", "apparent_pressure", "pressure_springs"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const Result r = run_host(dir, {example(std::string(name) + ".dat"), "-o", dir.path()});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string out = read_file(dir.file(std::string(name) + ".out"));
    EXPECT_NE(out.find(kListingHeading), std::string::npos);
    EXPECT_NE(out.find("   STA I      X"), std::string::npos);
    EXPECT_NE(out.find("TIE BACK RESULTS"), std::string::npos);
    EXPECT_EQ(out.find("     ***** "), std::string::npos);
    EXPECT_NE(out.find("     END OF ANALYSIS"), std::string::npos);
  }
}

}  // namespace
}  // namespace kerlan::test
