// Specified deflections and slopes: the echo, the boundary codes of the nodes, the checks
// that end the run, and the clearing of the node arrays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/phase_state.h"
#include "driver/phases.h"

namespace kerlan::test {
namespace {

// Every line worked out from the layouts: the heading, then one row per kind of point.
TEST(SpecifiedPoints, EchoOfEachKind) {
  for (const i32 iunit : {1, 2}) {
    PhaseState s("1 0 0.5 0.0\n2 5 0.0 0.01\n7 10 -0.25 -0.002\n4242\n", iunit, 10);
    s.k.ctrl.NSPEC = 3;
    ASSERT_EQ(RDSPEC(s.k), Flow::Go);
    EXPECT_EQ(s.next_int(), 4242);
    const std::vector<std::string> want = {
        "",
        "",
        kStars,
        "      *        SPECIFIED DEFLECTIONS AND SLOPES        *",
        kStars,
        "",
        "          STA      CASE       DEFLECTION        SLOPE",
        iunit == 1 ? "                                 FT              RAD"
                   : "                                  M              RAD",
        // TR10,I3,TR7,I2,TR8,E10.3,TR9,"NONE"
        "            0        1         0.500E+00         NONE",
        // TR10,I3,TR7,I2,TR11,"NONE",TR8,E10.3
        "            5        2           NONE         0.100E-01",
        // TR10,I3,TR7,I2,TR3,2(TR5,E10.3): CASE 7 is a deflection and a slope
        "           10        7        -0.250E+00     -0.200E-02",
    };
    EXPECT_EQ(s.lines(), want);
    EXPECT_EQ(s.k.specpt.ISPEC(3), 10);
    EXPECT_EQ(s.k.specpt.YSPEC(3), -0.25);
    EXPECT_EQ(s.k.specpt.SSPEC(2), 0.01);
  }
}

// Codes of nodes 1..NINC+7 (NINC 6): 1 none, 2 deflection, 3 before a slope, 4 deflection
// with a slope, 5 after a slope; later points overwrite.
TEST(SpecifiedPoints, BoundaryCodes) {
  struct Case {
    const char* points;
    i32 n;
    std::vector<i32> codes;
  } cases[] = {
      {"", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"1 -1 0 0\n0 0 0 0\n", 2, {1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"2 0 0 0.1\n", 1, {1, 1, 3, 1, 5, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"3 6 0 0.1\n", 1, {1, 1, 1, 1, 1, 1, 1, 1, 3, 4, 5, 1, 1}},
      // a deflection after a slope at the same station: 3, 2, 5
      {"2 2 0 0.1\n-5 2 0 0\n", 2, {1, 1, 1, 1, 3, 2, 5, 1, 1, 1, 1, 1, 1}},
      // a deflection point below the wall sets a node the solver never visits
      {"1 9 0 0\n", 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    PhaseState s(c.points, 2, 6);
    s.k.ctrl.NSPEC = c.n;
    for (int n = 1; n <= kNodes; ++n) s.k.nodes.KODE(n) = 9;
    ASSERT_EQ(RDSPEC(s.k), Flow::Go);
    std::vector<i32> got;
    for (int n = 1; n <= 13; ++n) got.push_back(s.k.nodes.KODE(n));
    EXPECT_EQ(got, c.codes);
    EXPECT_EQ(s.k.nodes.KODE(14), 9);  // beyond NINC+7 nothing is reset
  }
}

// The checks that end the run; the records after the offending one are never read, so the
// input holds nothing after it.
TEST(SpecifiedPoints, ChecksThatEndTheRun) {
  struct Case {
    i32 n;
    const char* points;
    Flow flow;
    std::string last;  // last non-empty line written
  } cases[] = {
      {-1, "", Flow::Finish, ""},
      {21, "", Flow::Finish, kTooMuch},
      {1, "1 -2 0 0\n", Flow::Finish, kNotInOrder},
      {2, "1 5 0 0\n1 4 0 0\n", Flow::Finish, kNotInOrder},
      {2, "1 5 0 0\n1 5 0 0\n", Flow::Go, "            5        1         0.000E+00         NONE"},
      // nodes 1..416: station 412 is the last
      {1, "1 412 0 0\n", Flow::Go, "          412        1         0.000E+00         NONE"},
      {1, "1 413 0 0\n", Flow::Finish, kTooMuch},
      // a slope needs a station of the wall (NINC 10)
      {1, "2 -1 0 0.1\n", Flow::Finish, kTooMuch},
      {1, "3 11 0 0.1\n", Flow::Finish, kTooMuch},
      {1, "2 10 0 0.1\n", Flow::Go, "           10        2           NONE         0.100E+00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    PhaseState s(c.points, 2, 10);
    s.k.ctrl.NSPEC = c.n;
    EXPECT_EQ(RDSPEC(s.k), c.flow);
    std::string last;
    for (const std::string& l : s.lines())
      if (!l.empty()) last = l;
    EXPECT_EQ(last, c.last);
  }
}

TEST(SpecifiedPoints, NoPointsWriteAnEmptyLineAndTwentyBlanks) {
  PhaseState s("", 2, 10);
  s.k.ctrl.NSPEC = 0;
  ASSERT_EQ(RDSPEC(s.k), Flow::Go);
  EXPECT_EQ(s.lines(), (std::vector<std::string>{"", std::string(20, ' ')}));
}

TEST(SpecifiedPoints, NodeArraysClearedUpToStationNincPlusThree) {
  PhaseState s("", 2, 10);
  NODES& nd = s.k.nodes;
  for (auto* a : {&nd.EI, &nd.Q, &nd.S, &nd.T, &nd.R, &nd.P, &nd.Y, &nd.RCA, &nd.RCB, &nd.RCC})
    a->fill(3.0);
  NODCLR(s.k);
  for (int n = 1; n <= 17; ++n)
    for (auto* a : {&nd.EI, &nd.Q, &nd.S, &nd.T, &nd.R, &nd.P}) EXPECT_EQ((*a)(n), 0.0) << n;
  for (auto* a : {&nd.EI, &nd.Q, &nd.S, &nd.T, &nd.R, &nd.P}) EXPECT_EQ((*a)(18), 3.0);
  for (auto* a : {&nd.RCA, &nd.RCB, &nd.RCC}) {
    EXPECT_EQ((*a)(1), 0.0);
    EXPECT_EQ((*a)(2), 0.0);
    EXPECT_EQ((*a)(3), 3.0);
  }
  EXPECT_EQ(nd.Y(15), 3.0);
  EXPECT_EQ(nd.Y(16), 0.0);
  EXPECT_EQ(nd.Y(17), 0.0);
}

}  // namespace
}  // namespace kerlan::test
