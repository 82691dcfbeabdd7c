// Earth-pressure loads through whole runs: the bundled pressure-table example analysed end
// to end against statics, and a run of several problems that allocate, release and
// allocate the station work vectors again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/workvec.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

std::size_t find_line(const std::vector<std::string>& l, const std::string& s,
                      std::size_t from = 0) {
  for (std::size_t i = from; i < l.size(); ++i)
    if (l[i] == s) return i;
  return l.size();
}

// The result row of station s: TR2,I4,TR2,1P,E10.3,1P,7E12.3; field 0 deflection, 1 slope,
// 2 moment, 3 shear, 4 soil reaction, 5 net force, 6 rigidity.
std::string result_field(const std::vector<std::string>& l, int s, int field) {
  char head[8];
  std::snprintf(head, sizeof head, "  %4d", s);
  const std::size_t from = find_line(l, "     RESULTS");
  for (std::size_t i = from; i < l.size(); ++i)
    if (l[i].rfind(head, 0) == 0 && l[i].size() >= 102)
      return l[i].substr(18 + 12 * static_cast<std::size_t>(field) + 2, 10);
  return "<no row>";
}

// The example: a wall of 10 increments of 12 in, pinned at stations 0 and 10, EI =
// 184.2 x 29e6, under the table (0, 0), (120 in, 100 lbs/in). Station s takes the table
// value at 12 s in times h, 120 s lbs; by statics the pins carry 1980 and 3420 lbs, and
// the moment of station s is -(1980 x 12 s - sum over i < s of 120 i x 12 (s - i)).
TEST(PressureRun, TableExampleEndToEnd) {
  const ExampleRun ex("pressure_table");
  ASSERT_TRUE(ex.ended());
  const std::vector<std::string>& out = ex.out;
  const std::unique_ptr<Kerlan>& k = ex.k;
  const TestRun& run = ex.run;

  const std::size_t at = find_line(out, "      *        SPECIFIED ACTIVE EARTH PRESSURE         *");
  ASSERT_LT(at + 10, out.size());
  EXPECT_EQ(
      std::vector<std::string>(out.begin() + static_cast<long>(at) - 3,
                               out.begin() + static_cast<long>(at) + 10),
      (std::vector<std::string>{
          "", "", kStars, "      *        SPECIFIED ACTIVE EARTH PRESSURE         *", kStars, "",
          "", "", "         DEPTH         ACTIVE EARTH PRESSURE",
          "          IN                  LBS/IN", "        --------       ------------------------",
          "      0.00000E+00         0.00000E+00", "      1.20000E+02         1.00000E+02"}));

  // A linear problem closes in the third iteration.
  EXPECT_LT(find_line(out, "     NUMBER OF ITERATIONS :   3"), out.size());
  const char* moment[] = {"-2.376E+04", "-4.608E+04", "-6.552E+04", "-8.064E+04", "-9.000E+04",
                          "-9.216E+04", "-8.568E+04", "-6.912E+04", "-4.104E+04"};
  const char* load[] = {" 1.200E+02", " 2.400E+02", " 3.600E+02", " 4.800E+02", " 6.000E+02",
                        " 7.200E+02", " 8.400E+02", " 9.600E+02", " 1.080E+03"};
  for (int s = 1; s <= 9; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(result_field(out, s, 2), moment[s - 1]);
    EXPECT_EQ(result_field(out, s, 5), load[s - 1]);  // the net force is the load
  }
  // The deflection at midspan, integrating the moments twice between the pins.
  EXPECT_EQ(result_field(out, 5, 0), " 2.547E-02");
  const std::size_t r = find_line(out, "     NODE REACTIONS");
  ASSERT_LT(r + 7, out.size());
  EXPECT_EQ(out[r + 6], "     1      0     0.000E+00      -1.9800E+03");
  EXPECT_EQ(out[r + 7], "     2     10     1.000E+01      -3.4200E+03");

  // The plot output file begins with the pressure block.
  const std::vector<std::string> plt = crlf_lines(run.plt());
  ASSERT_GE(plt.size(), 3u);
  const std::string zero = "   0.00000E+00";
  EXPECT_EQ(std::vector<std::string>(plt.begin(), plt.begin() + 3),
            (std::vector<std::string>{
                "            2", zero + zero + zero + zero + zero + zero + zero + zero,
                "   0.12000E+03   0.10000E+03   0.10000E+03" + zero + zero + zero + zero + zero}));
  EXPECT_FALSE(stavec_allocated(k->epdiag));
}

// The example's wall with the given control items and records after the moment-curvature
// block: loads and restraints, then the problem's own records.
std::string wall_problem(const std::string& title, int kepop, const std::string& tail) {
  return title + "\n1 2 1 1 0 " + std::to_string(kepop) +
         " 0 0 1 0 0 0\n"
         "10 12.0 10.0 0.0001 60.0 12.0 120.0 20 0 0\n"
         "1 0 0.0 0.0\n1 10 0.0 0.0\n"
         "0.0 10.0 1\n"
         "0 0 6 0\n'PZ-27'\n15.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n"
         "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29000000.0 0.0 0.0 0\n0 0 0.0 0 0\n'PZ27'\n"
         "0 0\n0\n0\n" +
         tail;
}

// Problems with KEPOP 1, 0, no wall sections, and 1 again: the first allocates the
// vectors and releases them before the second, the second and third allocate and release
// nothing, the fourth allocates anew; every problem runs to its end.
TEST(PressureRun, ProblemsAllocateAndReleaseInTurn) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, wall_problem("Stage 1", 1, "2\n0.0 0.0\n120.0 100.0\n5\n") +
                      wall_problem("Stage 2", 0, "5\n") +
                      "Stage 3\n1 0 0 0 0 1 0 0 1 0 0 0\n"
                      "10 12.0 10.0 0.0001 60.0 12.0 120.0 0 0 0\n5\n" +
                      wall_problem("Stage 4", 1, "3\n0.0 10.0\n60.0 10.0\n120.0 10.0\n1\n"));
  const std::vector<std::string> out = crlf_lines(run.out());
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), kEnd);
  // Two table echoes, the second with its three rows.
  const std::string title = "      *        SPECIFIED ACTIVE EARTH PRESSURE         *";
  const std::size_t first = find_line(out, title);
  const std::size_t second = find_line(out, title, first + 1);
  ASSERT_LT(second + 10, out.size());
  EXPECT_EQ(out[second + 8], "      0.00000E+00         1.00000E+01");
  EXPECT_EQ(out[second + 10], "      1.20000E+02         1.00000E+01");

  // The plot output file, problem by problem: the pressure block (3 records) or the record
  // of no earth pressure (1) or nothing (no wall sections), then the p-y record, the
  // results block of 11 stations and its tie-back count.
  const std::vector<std::string> plt = crlf_lines(run.plt());
  ASSERT_EQ(plt.size(), 3u + 14 + 1 + 14 + 14 + 4 + 14);
  const std::string zero = "   0.00000E+00";
  const std::string zeros = zero + zero + zero + zero + zero;
  EXPECT_EQ(plt[0], "            2");
  EXPECT_EQ(plt[17], "            0");  // stage 2: no earth pressure
  EXPECT_EQ(plt[18], "            1           0");
  EXPECT_EQ(plt[32], "            1           0");  // stage 3: its p-y record at once
  EXPECT_EQ(std::vector<std::string>(plt.begin() + 46, plt.begin() + 50),
            (std::vector<std::string>{"            3",
                                      "   0.00000E+00   0.10000E+02   0.10000E+02" + zeros,
                                      "   0.60000E+02   0.10000E+02   0.10000E+02" + zeros,
                                      "   0.12000E+03   0.10000E+02   0.10000E+02" + zeros}));
  EXPECT_FALSE(stavec_allocated(k->epdiag));
  EXPECT_FALSE(k->prob.ALLOC);
}

}  // namespace
}  // namespace kerlan::test
