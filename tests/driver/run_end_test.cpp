// How whole runs of the command end on input that meets a limit of the analysis: the
// message in the output file, the end line of the output and monitoring files, the status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

const std::string kBeyondEnd = "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END";

struct CommandRun {
  int status = -1;
  std::vector<std::string> out, mon;
  std::string plt, err;
};

// Runs the input data file through the command in a folder of its own.
CommandRun run_deck(const std::string& deck) {
  keep_seed("run", deck);
  TempDir dir;
  write_file(dir.file("deck.dat"), deck);
  const Result h = host(dir, dir.file("deck.dat"));
  CommandRun r;
  r.status = h.exited ? h.status : -1;
  r.out = crlf_lines(read_file(dir.file("deck.out")));
  r.mon = crlf_lines(read_file(dir.file("deck.mon")));
  r.plt = read_file(dir.file("deck.plt"));
  r.err = h.err;
  return r;
}

std::string source_file(const std::string& name) {
  return read_file(std::string(KERLAN_SOURCE_DIR) + "/" + name);
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// The last n lines.
std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n) {
  return std::vector<std::string>(lines.end() - static_cast<long>(std::min(n, lines.size())),
                                  lines.end());
}

// A soil layer down to 100000 in asks the generated distribution for more rows than the
// station work vectors hold: the storage message after the soil information, then the end
// of the run in both files and the problem's block of the plot output file.
TEST(RunEnd, GeneratedDistributionBeyondTheStorage) {
  const CommandRun r =
      run_deck(example_with("generated_pressure.dat", {{"1 600.0", "1 100000.0"}}));
  EXPECT_EQ(r.status, 3) << r.err;  // a run without result tables
  EXPECT_TRUE(has_line(r.out, "      *                SOIL INFORMATION                *"));
  EXPECT_EQ(tail(r.out, 6), (std::vector<std::string>{"     TOO MUCH DATA FOR AVAILABLE STORAGE",
                                                      "", "", "", "", kEnd}));
  ASSERT_FALSE(r.mon.empty());
  EXPECT_EQ(r.mon.back(), kEnd);
  EXPECT_FALSE(r.plt.empty());
}

// Twenty layers whose bottoms are not whole inches under a wall of 409 increments of
// 0.8802 in (30 ft): the distribution counts 1 + 60 + 60 + 17 x 15 - 9 = 367 rows, 0.9778 in
// apart in the layers below the excavation, so its last row lies at 120 + 246 x 0.9778 =
// 360.53 in (30.0442 ft), nearest to station 410. The wall alone takes the loads: the run
// converges and the moment vanishes at the free toe, station 409.
TEST(RunEnd, GeneratedDistributionBelowTheTipLoadsTheWallOnly) {
  const CommandRun r = run_deck(source_file("tests/driver/data/last_row_below_tip.dat"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(has_line(r.out, kBeyondEnd));
  EXPECT_FALSE(has_line(r.out, "     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****"));
  EXPECT_TRUE(has_line(r.out, "      3.00442E+01         2.72388E-02"));  // the last row
  const std::string toe = "   409   3.000E+01";
  std::string toe_row;
  for (const std::string& l : r.out)
    if (l.compare(0, toe.size(), toe) == 0) toe_row = l;
  ASSERT_FALSE(toe_row.empty());
  const double moment = std::stod(toe_row.substr(42, 12));
  EXPECT_LT(std::abs(moment), 1e-6) << toe_row;
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), kEnd);
  EXPECT_EQ(r.mon.back().substr(0, kEnd.size()), kEnd);
}

// A pressure table reaching past the tip (120 in, h = 12 in): a last row at 125.9 in loads
// stations up to 10, the tip; at 126 in station 11 takes the load of station 10 and the
// end-of-table check ends the run.
TEST(RunEnd, PressureTablePastTheTipMeetsTheEndOfTableCheck) {
  struct Case {
    const char* last_row;
    bool refused;
  } cases[] = {{"125.9 100.0", false}, {"126.0 100.0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_row);
    const CommandRun r =
        run_deck(example_with("pressure_table.dat", {{"120.0 100.0", c.last_row}}));
    EXPECT_EQ(r.status, c.refused ? 3 : 0) << r.err;
    EXPECT_EQ(has_line(r.out, kBeyondEnd), c.refused);
    EXPECT_EQ(has_line(r.out, "     RESULTS"), !c.refused);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), kEnd);
  }
}

// Input layers whose bottoms do not increase, 630 in and then 475 in, under a wall of 40
// ft with the excavation at 10 ft, its elements closely spaced (spacing = width): the
// backfill-side depth of the deepest curve, 120 + 383.9 = 503.9 in, lies in the first
// layer but below the last one. The overburden of a clay curve and the depth check of weak
// rock both stop the run there, with the unit-weight warning and stop code 4.
TEST(RunEnd, BackfillDepthBelowTheLastInputLayerStops) {
  const std::string clay = "0.0637 4.0 0.0 0.02 30.0 0.0\n0.0637 5.0 0.0 0.02 30.0 0.0";
  const std::string rock =
      "0.0810 500.0 0.0 0.0005 100000.0 50.0\n0.0810 800.0 0.0 0.0005 100000.0 50.0";
  const std::string example_layers = "1 192.0\n" + clay + "\n7 480.0\n" + rock;
  struct Case {
    const char* name;
    std::string layers;
  } cases[] = {
      {"soft clay over weak rock", "1 630.0\n" + clay + "\n7 475.0\n" + rock},
      {"weak rock over soft clay", "7 630.0\n" + rock + "\n1 475.0\n" + clay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandRun r = run_deck(
        example_with("weak_rock_socket.dat", {{"30 12.0 20.0 0.0001 120.0 12.0 360.0 100 0 0",
                                               "40 12.0 20.0 0.0001 120.0 12.0 480.0 100 0 0"},
                                              {"0.0 30.0 1", "0.0 40.0 1"},
                                              {example_layers, c.layers}}));
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_NE(r.err.find("STOP 4"), std::string::npos);
    EXPECT_EQ(tail(r.out, 3),
              (std::vector<std::string>{"", std::string(29, ' ') + "**** WARNING ****",
                                        "     THE VALUE OF X = 0.50E+03IS BEYOND THE EXTENT OF/"
                                        "     THE INPUT CURVE FOR UNIT WEIGHT"}));
    for (const std::string& l : r.mon) EXPECT_EQ(l.find("END OF ANALYSIS"), std::string::npos);
  }
}

}  // namespace
}  // namespace kerlan::test
