// The stiffness-and-load table: its echo, the distribution of every kind of record on the
// nodes (half weights, segments, tie backs closing a segment), the couples, the support
// levels, the checks that end the run, and the end-of-table check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/phase_state.h"
#include "driver/phases.h"

namespace kerlan::test {
namespace {

// Values of a node array at stations 0..n-1.
std::vector<double> at_stations(const Vec1<double, kNodes>& a, int n) {
  std::vector<double> v;
  for (int s = 0; s < n; ++s) v.push_back(a(s + 4));
  return v;
}

// Wall sections 0..5 (EI 100) and 5..10 (EI 200 at the top, 400 at the bottom), in metres
// with h = 1, or in feet with h = 6 in.
void two_wall_sections(Kerlan& k, double unit) {
  k.ctrl.NWS = 2;
  WSEC& w = k.wsec;
  w.WSTOP(1) = 0.0;
  w.WSBOT(1) = w.WSTOP(2) = 5.0 * unit;
  w.WSBOT(2) = 10.0 * unit;
  w.WSXS(1) = 1;
  w.WSXS(2) = 2;
  XSEC& x = k.xsec;
  x.XSIT(1) = x.XSIB(1) = 10.0;
  x.XSET(1) = x.XSEB(1) = 10.0;
  x.XSIT(2) = 2.0;
  x.XSIB(2) = 4.0;
  x.XSET(2) = x.XSEB(2) = 100.0;
}

// A tie back at 4 m with spring 30 and prestress load -8 (SI, BWALL 1).
const char* kTieBack = "4.0 1.0 30.0 1.0 0.0 1.0 8.0\n";

// Every line worked out from the layouts: the three row layouts chosen by the transition.
TEST(StiffnessAndLoad, EchoOfEveryKindOfRecord) {
  PhaseState s(std::string("3\n1 2 2 5.0 0.0 100.0\n2 3 0 0.0 4.0 0.0\n1 0 7 8.0 0.0 0.0\n") +
                   "2\n9 9 1 50.0 0.0\n1 99 2 10.0 1.0\n" + kTieBack + "4242\n",
               2, 10);
  two_wall_sections(s.k, 1.0);
  s.k.ctrl.NTIEB = 1;
  s.k.wall.BWALL = 1.0;
  ASSERT_EQ(STFLOD(s.k), Flow::Go);
  EXPECT_EQ(s.next_int(), 4242);
  const std::string z = " 0.000E+00";
  const std::vector<std::string> want = {
      "",
      "",
      "",
      kStars,
      "      *        STIFFNESS AND LOAD DATA                 *",
      kStars,
      "",
      "      EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,",
      "      S - STIFFNESS OF TRANSVERSE RESISTANCE,",
      "      T - TORQUE,              P - AXIAL LOAD,",
      "      R - STIFFNESS OF TORSIONAL RESISTANCE.",
      "",
      "",
      "     FROM TO CONTD     EI         Q        S        T         R         P",
      "                    KN- M**2      KN      KN/ M     M- KN    M- KN      KN",
      // wall sections: top continued after single, bottom after continued
      "        0      1  1.000E+02" + z + z + z + z + z,
      "            5  0  1.000E+02" + z + z + z + z + z,
      "        5      1  2.000E+02" + z + z + z + z + z,
      "           10  0  4.000E+02" + z + z + z + z + z,
      // load records: single after single, continued after single, after continued; the
      // EI placed at FROM, P as read
      "        2   2  0  1.000E+02 5.000E+00" + z + z + z + " 1.000E+02",
      "        3      1  1.000E+02" + z + z + " 4.000E+00" + z + z,
      "            7  0  5.000E+01 8.000E+00" + z + z + z + z,
      // restraint records, then the tie back closing the open segment
      "        9   9  0  3.600E+02" + z + " 5.000E+01" + z + z + z,
      "        1      1  1.000E+02" + z + " 1.000E+01" + z + " 1.000E+00" + z,
      "            4  0  1.000E+02-8.000E+00 3.000E+01" + z + z + z,
  };
  EXPECT_EQ(s.lines(), want);
}

TEST(StiffnessAndLoad, EnglishUnitLine) {
  PhaseState s("0\n0\n", 1, 10);
  s.k.ctrl.NWS = 0;
  ASSERT_EQ(STFLOD(s.k), Flow::Go);
  EXPECT_EQ(s.lines().back(),
            "                   LBS-IN**2     LBS     LBS/IN    IN-LBS   IN-LBS     LBS");
}

// Rigidity of wall sections: linear over each, half weight at the end stations, the halves
// adding where two sections meet; depths in feet rounded to the nearest station.
TEST(StiffnessAndLoad, WallSectionRigidity) {
  PhaseState s("0\n0\n", 1, 12, 6.0);
  two_wall_sections(s.k, 0.5);  // 2.5 ft = station 5 with h = 6 in
  ASSERT_EQ(STFLOD(s.k), Flow::Go);
  EXPECT_EQ(at_stations(s.k.nodes.EI, 12),
            (std::vector<double>{50, 100, 100, 100, 100, 150, 240, 280, 320, 360, 200, 0}));

  // 0.25 ft and 2.25 ft are 0.5 and 4.5 increments: stations 1 and 5
  PhaseState r("0\n0\n", 1, 12, 6.0);
  two_wall_sections(r.k, 0.5);
  r.k.ctrl.NWS = 1;
  r.k.wsec.WSTOP(1) = 0.25;
  r.k.wsec.WSBOT(1) = 2.25;
  ASSERT_EQ(STFLOD(r.k), Flow::Go);
  EXPECT_EQ(at_stations(r.k.nodes.EI, 7), (std::vector<double>{0, 50, 100, 100, 100, 50, 0}));
}

// Load records on the nodes, Q at stations 0..10, value by value.
TEST(StiffnessAndLoad, LoadDistribution) {
  struct Case {
    const char* name;
    const char* records;
    std::vector<double> q;
    i32 nload = 0;  // 0: the count read
  } cases[] = {
      {"one station", "1\n1 3 3 7 0 0\n", {0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
      {"half weights at the ends", "1\n1 2 6 10 0 0\n", {0, 0, 5, 10, 10, 10, 5, 0, 0, 0, 0}},
      {"two ranges meeting",
       "2\n1 2 6 10 0 0\n1 6 10 10 0 0\n",
       {0, 0, 5, 10, 10, 10, 10, 10, 10, 10, 5}},
      {"continued, then single",
       "2\n2 0 0 0 0 0\n1 0 10 10 0 0\n",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5}},
      {"two segments",
       "3\n2 0 0 0 0 0\n2 0 4 8 0 0\n1 0 8 0 0 0\n",
       {0, 2, 4, 6, 8, 6, 4, 2, 0, 0, 0}},
      {"continued after single, its TO unused",
       "3\n1 1 1 1 0 0\n2 2 9999 0 0 0\n1 0 6 4 0 0\n",
       {0, 1, 0, 1, 2, 3, 2, 0, 0, 0, 0}},
      {"segment closed at its own start",
       "2\n2 5 0 3 0 0\n1 0 5 9 0 0\n",
       {0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
      {"segment open at the end is dropped",
       "2\n1 0 0 5 0 0\n2 3 0 9 0 0\n",
       {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no load records", "-3\n", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s(std::string(c.records) + "0\n", 2, 20);
    s.k.ctrl.NWS = 0;
    ASSERT_EQ(STFLOD(s.k), Flow::Go);
    EXPECT_EQ(at_stations(s.k.nodes.Q, 11), c.q);
    EXPECT_EQ(s.k.stiff.NLOAD, c.nload < 0 ? 0 : s.k.stiff.NLCNT);
  }
}

// Couples and axial loads of load records: P enters negated, a couple slot per record.
TEST(StiffnessAndLoad, CouplesAndAxialLoads) {
  PhaseState s("2\n1 3 3 0.0 5.0 100.0\n1 4 4 1.0 0.0 0.0\n0\n", 2, 10, 0.5);
  s.k.ctrl.NWS = 0;
  s.k.stiff.TCVAL(2) = 9.0;
  ASSERT_EQ(STFLOD(s.k), Flow::Go);
  EXPECT_EQ(s.k.nodes.P(7), -100.0);
  EXPECT_EQ(s.k.nodes.T(7), 5.0);
  EXPECT_EQ(s.k.stiff.NLOAD, 2);
  EXPECT_EQ(s.k.stiff.TCSTA(1), 3);
  EXPECT_EQ(s.k.stiff.TCVAL(1), 5.0);  // T/(2h)
  EXPECT_EQ(s.k.stiff.TCSTA(2), 4);
  EXPECT_EQ(s.k.stiff.TCVAL(2), 0.0);
}

// Restraint records into S and R; the tie back closes the segment still open.
TEST(StiffnessAndLoad, RestraintsAndTieBackClosingASegment) {
  PhaseState s(std::string("0\n2\n2 4 1 0.0 6.0\n0 0 2 10.0 0.0\n") + kTieBack, 2, 10);
  s.k.ctrl.NWS = 0;
  s.k.ctrl.NTIEB = 1;
  s.k.wall.BWALL = 1.0;
  ASSERT_EQ(STFLOD(s.k), Flow::Go);
  EXPECT_EQ(at_stations(s.k.nodes.S, 6), (std::vector<double>{5, 15, 20, 25, 15, 0}));
  EXPECT_EQ(at_stations(s.k.nodes.Q, 6), (std::vector<double>{0, -2, -4, -6, -4, 0}));
  EXPECT_EQ(at_stations(s.k.nodes.R, 6), (std::vector<double>{0, 0, 3, 6, 3, 0}));
  EXPECT_EQ(s.k.stiff.NREST, 2);
  EXPECT_EQ(s.k.stiff.RSFROM(2), 0);
  EXPECT_EQ(s.k.stiff.RSTO(1), 4);
  EXPECT_EQ(s.k.stiff.RSK(2), 10.0);
  EXPECT_EQ(s.k.stiff.RSKR(1), 6.0);
  EXPECT_EQ(s.k.tieb.TBSTA(1), 4);

  // without tie backs the open segment is dropped
  PhaseState d("0\n1\n0 0 2 10.0 0.0\n", 2, 10);
  d.k.ctrl.NWS = 0;
  ASSERT_EQ(STFLOD(d.k), Flow::Go);
  EXPECT_EQ(at_stations(d.k.nodes.S, 6), (std::vector<double>(6, 0.0)));
}

// Support levels (h = 2): first and last single-station records of each list; values no
// record sets stay; NSUPP is m + t in the restraint list and NLOAD + m + t after it.
TEST(StiffnessAndLoad, SupportLevels) {
  const std::string tb3 = "6.0 1.0 30.0 1.0 0.0 1.0 8.0\n", tb7 = "14.0 1.0 30.0 1.0 0.0 1.0 8.0\n";
  struct Case {
    const char* name;
    std::string records;
    i32 ntieb;
    double zsup1, zsupn;
    i32 during, after;
  } cases[] = {
      {"tie backs only", "0\n0\n" + tb3 + tb7, 2, 6, 14, 2, 2},
      {"loads, then restraints", "2\n1 1 1 0 0 0\n1 5 5 0 0 0\n2\n2 2 1 0 0\n8 9 1 0 0\n", 0, 4, 10,
       2, 4},
      {"no single stations", "1\n1 1 2 0 0 0\n1\n3 4 1 0 0\n", 0, 99, 77, 1, 2},
      {"last restraint, then a tie back", "0\n1\n9 9 1 0 0\n" + tb3, 1, 18, 6, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s(c.records, 2, 10, 2.0);
    s.k.ctrl.NWS = 0;
    s.k.ctrl.NTIEB = c.ntieb;
    s.k.wall.BWALL = 1.0;
    s.k.epwork.ZSUP1 = 99;
    s.k.epwork.ZSUPN = 77;
    ASSERT_EQ(STFLOD(s.k), Flow::Go);
    EXPECT_EQ(s.k.epwork.ZSUP1, c.zsup1);
    EXPECT_EQ(s.k.epwork.ZSUPN, c.zsupn);
    EXPECT_EQ(s.k.epwork.NSUPP, c.during);
    ASSERT_EQ(RDPYF(s.k), Flow::Go);
    EXPECT_EQ(s.k.epwork.NSUPP, c.after);
  }
}

// The checks that end the run; the input ends at the offending record.
TEST(StiffnessAndLoad, ChecksThatEndTheRun) {
  struct Case {
    const char* name;
    std::string records;
    i32 ntieb;
    Flow flow;
    const std::string* message;
  } cases[] = {
      {"53 load records", "53\n", 0, Flow::Finish, &kTooMuch},
      {"21 restraint records", "0\n21\n", 0, Flow::Finish, &kTooMuch},
      {"negative restraint count", "0\n-1\n", 0, Flow::Finish, &kTooMuch},
      {"21 tie backs", "0\n0\n", 21, Flow::Finish, &kTooMuch},
      {"negative tie-back count", "0\n1\n", -1, Flow::Finish, &kTooMuch},
      {"load code 3", "1\n3 1 1 0 0 0\n", 0, Flow::Finish, &kTooMuch},
      {"load code 0", "1\n0 1 1 0 0 0\n", 0, Flow::Finish, &kTooMuch},
      {"restraint code 3", "0\n1\n1 1 3 0 0\n", 0, Flow::Finish, &kTooMuch},
      {"FROM at node 0", "1\n1 -4 0 0 0 0\n", 0, Flow::Finish, &kTooMuch},
      {"TO at node 417", "1\n1 0 413 0 0 0\n", 0, Flow::Finish, &kTooMuch},
      {"FROM after a continued record", "2\n2 0 0 0 0 0\n1 -5 4 0 0 0\n", 0, Flow::Finish,
       &kTooMuch},
      {"restraint TO off the nodes", "0\n1\n0 500 1 0 0\n", 0, Flow::Finish, &kTooMuch},
      // the reactions list the stations of a restraint record's own range
      {"restraint opening a segment, TO off the nodes", "0\n2\n0 1000 2 1 0\n5 10 1 1 0\n", 0,
       Flow::Finish, &kTooMuch},
      {"restraint opening a segment, TO on the nodes", "0\n2\n0 412 2 1 0\n5 10 1 1 0\n", 0,
       Flow::Go, nullptr},
      {"load opening a segment, TO off the nodes", "2\n2 0 1000 0 0 0\n1 0 10 0 0 0\n0\n", 0,
       Flow::Go, nullptr},
      {"tie back off the nodes", "0\n0\n1000.0 1 1 1 0 1 1\n", 1, Flow::Finish, &kTooMuch},
      {"nodes 1 and 416", "2\n1 -3 -3 0 0 0\n1 412 412 0 0 0\n0\n", 0, Flow::Go, nullptr},
      {"TO above FROM", "1\n1 5 4 0 0 0\n", 0, Flow::Finish, &kNotInOrder},
      {"tie back above an open segment", "0\n1\n6 6 2 1 0\n4.0 1 1 1 0 1 1\n", 1, Flow::Finish,
       &kNotInOrder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s(c.records, 2, 10);
    s.k.ctrl.NWS = 0;
    s.k.ctrl.NTIEB = c.ntieb;
    s.k.wall.BWALL = 1.0;
    EXPECT_EQ(STFLOD(s.k), c.flow);
    const std::vector<std::string> l = s.lines();
    EXPECT_EQ(has_line(l, kTooMuch), c.message == &kTooMuch);
    EXPECT_EQ(has_line(l, kNotInOrder), c.message == &kNotInOrder);
  }
  // the echo row of the offending record is written before the message
  PhaseState s("1\n1 5 4 0 0 0\n", 2, 10);
  s.k.ctrl.NWS = 0;
  ASSERT_EQ(STFLOD(s.k), Flow::Finish);
  const std::vector<std::string> l = s.lines();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[l.size() - 4].substr(0, 18), "        5   4  0  ");
  EXPECT_EQ(l.back(), kNotInOrder);
}

TEST(StiffnessAndLoad, WallSectionChecks) {
  struct Case {
    const char* name;
    double top, bot;
    const std::string* message;
  } cases[] = {
      {"bottom above top", 4.0, 3.0, &kNotInOrder},
      {"bottom off the nodes", 0.0, 413.0, &kTooMuch},
      {"top off the nodes", -3.6, 1.0, &kTooMuch},
      {"top at node 1", -3.4, 1.0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s("0\n0\n", 2, 10);
    two_wall_sections(s.k, 1.0);
    s.k.ctrl.NWS = 1;
    s.k.wsec.WSTOP(1) = c.top;
    s.k.wsec.WSBOT(1) = c.bot;
    EXPECT_EQ(STFLOD(s.k), c.message ? Flow::Finish : Flow::Go);
    if (c.message) {
      EXPECT_TRUE(has_line(s.lines(), *c.message));
    }
  }
}

// Stations NINC+1 (all six arrays) and NINC+2 (EI, T, R, P) must sum to zero.
TEST(EndOfTable, NonZeroDataBeyondTheEnd) {
  const std::string msg = "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END";
  struct Case {
    const char* name;
    Vec1<double, kNodes> NODES::*array;
    int station;
    double v, w;  // v at the station, w at the same station in Q
    bool fails;
  } cases[] = {
      {"EI at NINC+1", &NODES::EI, 11, 1.0, 0.0, true},
      {"S at NINC+1 cancelled by Q", &NODES::S, 11, 5.0, -5.0, false},
      {"P at NINC+1", &NODES::P, 11, -1.0, 0.0, true},
      {"T at NINC+2", &NODES::T, 12, 1.0, 0.0, true},
      {"R at NINC+2", &NODES::R, 12, 1.0, 0.0, true},
      {"Q at NINC+2 is not summed", &NODES::Q, 12, 1.0, 1.0, false},
      {"S at NINC+2 is not summed", &NODES::S, 12, 1.0, 0.0, false},
      {"EI at NINC+3 is not summed", &NODES::EI, 13, 1.0, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s("", 2, 10);
    (s.k.nodes.*c.array)(c.station + 4) = c.v;
    s.k.nodes.Q(c.station + 4) += c.w;
    EXPECT_EQ(TBLCHK(s.k), c.fails ? Flow::Finish : Flow::Go);
    EXPECT_EQ(has_line(s.lines(), msg), c.fails);
  }
  // a wall section two increments below the wall puts rigidity at station NINC+1
  PhaseState s("0\n0\n", 2, 10);
  two_wall_sections(s.k, 1.2);
  ASSERT_EQ(STFLOD(s.k), Flow::Go);
  EXPECT_EQ(TBLCHK(s.k), Flow::Finish);
  EXPECT_EQ(s.lines().back(), msg);
}

}  // namespace
}  // namespace kerlan::test
