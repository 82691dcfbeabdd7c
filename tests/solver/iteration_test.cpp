// The iteration: its outcomes and what each writes, the relaxation of oscillating
// deflections, the rigidity of the stations (elastic, moment-curvature, hinges) and the
// equivalence of user curves and springs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/wall_fixture.h"

namespace kerlan::test {
namespace {

std::vector<std::string> lines(const TextOut& f) {
  return crlf_lines(f.text());
}

// The monitoring file after the header of the iteration (eight lines).
std::vector<std::string> monitoring_lines(const Kerlan& k) {
  std::vector<std::string> l = lines(k.files.mon);
  return std::vector<std::string>(l.begin() + std::min<long>(8, static_cast<long>(l.size())),
                                  l.end());
}

TEST(Relaxw, WeightsRunThroughBlocksOfHalvedSteps) {
  const double want[] = {0.5,    0.25,   0.75,   0.125,  0.375,  0.625,  0.875, 0.0625,
                         0.1875, 0.3125, 0.4375, 0.5625, 0.6875, 0.8125, 0.9375};
  for (int a = 0; a < 15; ++a) EXPECT_EQ(RELAXW(a), want[a]) << a;
  EXPECT_EQ(RELAXW(-3), 0.5);
  EXPECT_EQ(RELAXW(62), 31.5 / 32);  // last weight of the block of 32
  EXPECT_EQ(RELAXW(63), 0.5 / 64);   // first of the block of 64
  EXPECT_EQ(RELAXW(126), 63.5 / 64);
  EXPECT_EQ(RELAXW(127), 0.5 / 128);  // beyond: the blocks go on doubling
}

// Deflections back where they were two iterations ago are replaced, from iteration 41 on,
// by the weighted mean of the last two.
TEST(Convrg, RelaxesPeriodTwoOscillationFromIteration41) {
  for (int iter : {40, 41}) {
    SCOPED_TRACE(iter);
    auto k = elastic_wall(2, 1.0, 1.0);
    k->wall.DEFTOL = 1e-3;
    k->iter.ITER = iter;
    k->iter.NRELAX = 2;
    for (int s = 0; s <= 2; ++s) {
      at(k->nodes.Y, s) = 4.0;
      at(k->nodes.YM1, s) = 2.0;
      at(k->nodes.YM2, s) = 4.0 + 1e-4;
      at(k->nodes.YM3, s) = 2.0 - 1e-4;
    }
    EXPECT_EQ(CONVRG(*k), Verdict::GoOn);
    const double y = iter == 41 ? 0.75 * 4.0 + 0.25 * 2.0 : 4.0;
    for (int s = 0; s <= 2; ++s) {
      EXPECT_EQ(at(k->nodes.Y, s), y);
      EXPECT_EQ(at(k->nodes.YM1, s), y);
      EXPECT_EQ(at(k->nodes.YM2, s), 2.0);
      EXPECT_EQ(at(k->nodes.YM3, s), 4.0 + 1e-4);
    }
    EXPECT_EQ(k->iter.NRELAX, iter == 41 ? 3 : 2);
  }
}

// A wall without rigidity, each station on its own p-y curve whose tangents send the
// iteration from 0 to 6 and back around the root 3 (p·h = -1.5 + 0.25·y below y = 2,
// -3 + y up to 4, 0.25·y above): from iteration 41 the first relaxation (weight 0.5)
// lands on the root and the next solve closes.
TEST(Iteration, OscillationIsRelaxedAndCloses) {
  auto k = elastic_wall(4, 1.0, 0.0, 100);
  k->wall.DEFTOL = 1e-6;
  for (int s = 0; s <= 4; ++s)
    add_curve(*k, s, 0, {-7.0, 2.0, 4.0, 13.0}, {-3.25, -1.0, 1.0, 3.25});
  ASSERT_EQ(analyse_state(*k), Flow::Go);
  EXPECT_EQ(k->iter.outcome, Outcome::Converged);
  EXPECT_EQ(k->iter.reported, 42);
  EXPECT_EQ(k->iter.NRELAX, 1);
  for (int s = 0; s <= 4; ++s) EXPECT_EQ(at(k->nodes.Y, s), 3.0);
  const std::vector<std::string> m = monitoring_lines(*k);
  ASSERT_EQ(m.size(), 42u);
  EXPECT_EQ(m[39],
            "     40         5         6.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00");
  EXPECT_EQ(m[40],
            "     41         5         6.000E+00   6.000E+00   6.000E+00   6.000E+00   6.000E+00");
  EXPECT_EQ(m[41],
            "     42         0         0.000E+00   3.000E+00   3.000E+00   3.000E+00   3.000E+00");
}

// The outcomes, what the results heading shows and which failure lines follow.
TEST(Iteration, OutcomesAndTheirLines) {
  const std::string kExceeded =
      "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   9  *** STATIONS *****";
  const std::vector<std::string> kNotClosed = {
      "     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****",
      "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****"};
  struct Case {
    const char* name;
    int itmax;
    double defmax;
    double load;
    Outcome outcome;
    int reported;
    int solves;  // monitoring lines
    std::vector<std::string> failure;
  } cases[] = {
      // A linear problem closes in iteration 3, the first in which the test applies.
      {"linear", 20, 1000.0, 1000.0, Outcome::Converged, 3, 3, {}},
      // Nothing moves at all: still three solves.
      {"no load", 20, 1000.0, 0.0, Outcome::Converged, 3, 3, {}},
      // The limit reached with the last solve still moving.
      {"limit 1", 1, 1000.0, 1000.0, Outcome::IterationLimit, 1, 1, kNotClosed},
      // The limit reached after a solve that moved nothing: no message, results follow.
      {"limit 2", 2, 1000.0, 1000.0, Outcome::IterationLimit, 2, 2, {}},
      // Too large a deflection ends the problem in iteration 1.
      {"exceeded", 20, 1e-6, 1000.0, Outcome::DeflectionFailure, 1, 1, {kExceeded}},
      // One solve without the test, the monitoring file gets an empty mark instead.
      {"single solve", 0, 1e-6, 1000.0, Outcome::SingleSolve, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = elastic_wall(10, 12.0, 1e9, c.itmax);
    k->wall.DEFMAX = c.defmax;
    add_point(*k, 1, 0, 0.0, 0.0);
    add_point(*k, 1, 10, 0.0, 0.0);
    for (int s = 0; s <= 10; ++s) at(k->nodes.S, s) = 10.0;
    at(k->nodes.Q, 4) = c.load;
    ASSERT_EQ(analyse_state(*k), Flow::Go);
    EXPECT_EQ(k->iter.outcome, c.outcome);
    EXPECT_EQ(k->call.KFAIL, c.failure.empty() ? 0 : 1);
    const std::vector<std::string> out = lines(k->files.out);
    const auto head = std::find(out.begin(), out.end(), "     RESULTS");
    ASSERT_NE(head, out.end());
    EXPECT_EQ(*(head + 2),
              "     NUMBER OF ITERATIONS : " + std::string(c.reported < 10 ? "  " : " ") +
                  std::to_string(c.reported));
    std::vector<std::string> mon = monitoring_lines(*k);
    if (c.itmax == 0) {
      ASSERT_EQ(mon.size(), 2u);
      EXPECT_EQ(mon[1], std::string(20, ' '));
    } else {
      EXPECT_EQ(mon.size(), static_cast<std::size_t>(c.solves) +
                                (c.failure.empty() ? 0 : 1 + c.failure.size()));
    }
    if (!c.failure.empty()) {
      // Output file and monitoring file end with an empty line and the failure lines.
      std::vector<std::string> tail = {""};
      tail.insert(tail.end(), c.failure.begin(), c.failure.end());
      EXPECT_EQ(std::vector<std::string>(out.end() - static_cast<long>(tail.size()), out.end()),
                tail);
      EXPECT_EQ(std::vector<std::string>(mon.end() - static_cast<long>(tail.size()), mon.end()),
                tail);
    } else {
      EXPECT_NE(std::find(out.begin(), out.end(), "     RESULTS"), out.end());
      EXPECT_EQ(k->epwork.NROW, 11);
    }
  }
}

// Comparisons with a value that is not a number are false. A NaN deflection counts as
// exceeding the limit, and a NaN tolerance holds no change within it (the iteration runs to
// its limit), instead of either passing for a closed solution in iteration 3.
TEST(Iteration, ValuesThatAreNotNumbersFail) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double load, deftol;
    Outcome outcome;
    int reported;
    std::string last;
  } cases[] = {
      {"deflection", nan, 1e-9, Outcome::DeflectionFailure, 1,
       "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***  11  *** STATIONS *****"},
      {"tolerance", 1000.0, nan, Outcome::IterationLimit, 5,
       "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = elastic_wall(10, 12.0, 1e9, 5);
    k->wall.DEFTOL = c.deftol;
    add_point(*k, 1, 0, 0.0, 0.0);
    add_point(*k, 1, 10, 0.0, 0.0);
    at(k->nodes.Q, 5) = c.load;
    ASSERT_EQ(analyse_state(*k), Flow::Go);
    EXPECT_EQ(k->iter.outcome, c.outcome);
    EXPECT_EQ(k->iter.reported, c.reported);
    EXPECT_EQ(c.outcome == Outcome::DeflectionFailure ? k->iter.NDEXC : k->iter.NTEXC, 11);
    EXPECT_EQ(k->call.KFAIL, 1);
    EXPECT_EQ(lines(k->files.out).back(), c.last);
    // The monitoring lines count every station as beyond the tolerance too.
    const std::vector<std::string> m = monitoring_lines(*k);
    ASSERT_GE(m.size(), static_cast<std::size_t>(c.reported));
    for (int i = 0; i < c.reported; ++i)
      EXPECT_EQ(m[static_cast<std::size_t>(i)].substr(0, 17),
                "      " + std::to_string(i + 1) + "        11")
          << i;
  }
}

// The largest iteration limit is reached like any other: its last iteration ends the
// iteration, and the count is not raised past the range of the integers.
TEST(Iteration, LargestIterationLimitIsReached) {
  auto k = elastic_wall(4, 12.0, 1e9, std::numeric_limits<i32>::max());
  k->wall.DEFTOL = -1.0;  // never closes
  at(k->nodes.S, 0) = 1e5;
  at(k->nodes.S, 4) = 1e5;
  ITINIT(*k);
  k->iter.ITER = std::numeric_limits<i32>::max() - 1;  // as after that many iterations
  ASSERT_EQ(ITERAT(*k), Flow::Go);
  EXPECT_EQ(k->iter.outcome, Outcome::IterationLimit);
  EXPECT_EQ(k->iter.reported, std::numeric_limits<i32>::max());
  EXPECT_EQ(monitoring_lines(*k).size(), 2u);
}

// With the hinge option every tie back but the first gets zero rigidity, in every solve and
// in the results (where its moment is 0).
TEST(Iteration, HingesAtTieBacksButTheFirst) {
  for (int ntieb : {1, 3}) {
    SCOPED_TRACE(ntieb);
    auto k = elastic_wall(10, 12.0, 1e9);
    k->ctrl.KHINGE = 1;
    k->ctrl.NTIEB = ntieb;
    k->wall.BWALL = 12.0;  // tie-back forces per tie back need a wall width
    const int sta[] = {2, 5, 8};
    for (int i = 1; i <= 3; ++i) {
      k->tieb.TBSTA(i) = sta[i - 1];
      at(k->nodes.S, sta[i - 1]) = 1e5;
    }
    at(k->nodes.S, 0) = 1e5;
    at(k->nodes.S, 10) = 1e5;
    k->tieb.TBSTA(4) = 500;  // beyond the node arrays: never written
    at(k->nodes.Q, 0) = 1000.0;
    at(k->nodes.Q, 10) = 500.0;
    ASSERT_EQ(analyse_state(*k), Flow::Go);
    EXPECT_EQ(k->iter.outcome, Outcome::Converged);
    for (int s = 0; s <= 10; ++s) {
      const bool hinge = ntieb == 3 && (s == 5 || s == 8);
      EXPECT_EQ(k->plot.EIPL(s + 1), hinge ? 0.0 : 1e9) << s;
      if (hinge) {
        EXPECT_EQ(k->plot.BMPL(s + 1), 0.0) << s;
      }
    }
  }
}

// A nonlinear section takes the secant of its moment-curvature table at the curvature of
// the deflections still held from the problem solved before; then the deflections are
// cleared.
TEST(Rigidity, FirstRigidityUsesThePreviousDeflections) {
  auto k = elastic_wall(4, 2.0, 0.0);
  k->xsec.XSNLF(1) = 1;
  MCSET& t = k->mctab.set(1, 1);
  t.NMCPT = 3;
  const double m[] = {0.0, 100.0, 150.0}, phi[] = {0.0, 0.01, 0.03};
  for (int p = 1; p <= 3; ++p) {
    t.MCM(p) = m[p - 1];
    t.MCPHI(p) = phi[p - 1];
  }
  // y(s) = 0.04·s²: curvature |Δ²y|/h² = 0.08/4 = 0.02 everywhere but at the ends.
  for (int s = -1; s <= 5; ++s) at(k->nodes.Y, s) = 0.04 * s * s;
  at(k->nodes.Y, 5) = 0.0;
  ITINIT(*k);
  for (int s = 0; s <= 3; ++s) EXPECT_NEAR(at(k->nodes.EI, s), 6250.0, 1e-9) << s;
  // Station 4: |y(3) - 2y(4) + 0|/4 = 0.23 is beyond the table: M(N)/phi.
  EXPECT_NEAR(at(k->nodes.EI, 4), 150.0 / 0.23, 1e-9);
  for (int j = 1; j <= 11; ++j) EXPECT_EQ(k->nodes.Y(j), 0.0) << j;
}

// Below the single-precision 1e-8 the curvature counts as zero and the section takes the
// rigidity of its first segment; just above it the secant applies.
TEST(Rigidity, CurvatureThresholdIsSinglePrecision) {
  const double between = 0.5 * (1e-8 + double(1e-8f));  // above 1e-8 (single), below 1e-8
  ASSERT_GT(between, double(1e-8f));
  ASSERT_LT(between, 1e-8);
  for (double phi : {double(1e-8f), between}) {
    auto k = elastic_wall(2, 1.0, 0.0);
    k->xsec.XSNLF(1) = 1;
    MCSET& t = k->mctab.set(1, 1);
    t.NMCPT = 3;
    t.MCM(2) = 1.0;
    t.MCPHI(2) = 1e-9;
    t.MCM(3) = 50.0;
    t.MCPHI(3) = 1e-7;
    at(k->nodes.Y, 2) = phi;  // station 1: |0 - 0 + phi|/1
    k->iter.NWSEI = 1;        // the table of one wall section, as ITINIT takes it
    EIRULE(*k);
    const double secant = (1.0 + (phi - 1e-9) * 49.0 / (1e-7 - 1e-9)) / phi;
    EXPECT_EQ(at(k->nodes.EI, 1), phi == between ? secant : 1.0 / 1e-9) << phi;
  }
}

// The depth of a station grows by h/12 station by station: at station 18 of h = 10 in it is
// 15.000000000000004 ft, just below the top of the second section at 15 ft (18·10/12 would
// be 15 exactly and fall into the first).
TEST(Rigidity, StationDepthAccumulates) {
  auto k = elastic_wall(30, 10.0, 1e9);
  k->ctrl.NWS = 2;
  k->wsec.WSBOT(1) = 15.0;
  k->wsec.WSTOP(2) = 15.0;
  k->wsec.WSBOT(2) = 30.0;
  k->wsec.WSXS(2) = 2;
  k->xsec.XSIT(2) = 2e9;
  k->xsec.XSET(2) = 1.0;
  k->xsec.XSIB(2) = 2e9;
  k->xsec.XSEB(2) = 1.0;
  ITINIT(*k);
  EXPECT_EQ(at(k->nodes.EI, 17), 1e9);
  EXPECT_EQ(at(k->nodes.EI, 18), 2e9);
  EXPECT_EQ(at(k->nodes.EI, 30), 2e9);
}

// Tapered elastic section: rigidity linear in the depth between its top and bottom values.
TEST(Rigidity, TaperedSectionInterpolates) {
  auto k = elastic_wall(4, 12.0, 1e9);
  k->wsec.WSTOP(1) = 1.0;
  k->wsec.WSBOT(1) = 3.0;
  k->xsec.XSIB(1) = 3e9;
  ITINIT(*k);
  const double want[] = {1e9, 1e9, 2e9, 3e9, 3e9};  // top mode, inside, bottom mode
  for (int s = 0; s <= 4; ++s) EXPECT_EQ(at(k->nodes.EI, s), want[s]) << s;
}

// A problem without wall sections uses the table of the last problem that read one; before
// any, the rigidity stays 0.
TEST(Rigidity, ProblemWithoutWallSections) {
  auto k = elastic_wall(3, 12.0, 1e9);
  k->ctrl.NWS = 0;
  ITINIT(*k);
  EXPECT_EQ(at(k->nodes.EI, 1), 0.0);
  k->ctrl.NWS = 1;
  ITINIT(*k);
  EXPECT_EQ(at(k->nodes.EI, 1), 1e9);
  k->ctrl.NWS = 0;
  k->xsec.XSIT(1) = 4e9;
  k->xsec.XSIB(1) = 4e9;
  at(k->nodes.EI, 1) = 0.0;
  ITINIT(*k);
  EXPECT_EQ(at(k->nodes.EI, 1), 4e9);
}

// A moment-curvature table with M = EI·phi gives the elastic answer; a user p-y curve
// p·h = -k·h·y at every station, continued, gives the answer of the springs S = k·h (half
// at the end stations, as one restraint record over the wall puts them).
TEST(Iteration, EquivalentModelsGiveTheSameDeflections) {
  auto base = [] {
    auto k = elastic_wall(20, 12.0, 1e9);
    at(k->nodes.Q, 0) = 2000.0;
    at(k->nodes.T, 6) = -40000.0;
    return k;
  };
  auto springs = [](Kerlan& k) {
    for (int s = 0; s <= 20; ++s) at(k.nodes.S, s) = s == 0 || s == 20 ? 500.0 : 1000.0;
  };
  auto elastic = base();
  springs(*elastic);
  ASSERT_EQ(analyse_state(*elastic), Flow::Go);

  auto mphi = base();
  springs(*mphi);
  mphi->xsec.XSNLF(1) = 1;
  MCSET& t = mphi->mctab.set(1, 1);
  t.NMCPT = 4;
  const double phi[] = {0.0, 1e-7, 1e-5, 1e-2};
  for (int p = 1; p <= 4; ++p) {
    t.MCPHI(p) = phi[p - 1];
    t.MCM(p) = 1e9 * phi[p - 1];
  }
  ASSERT_EQ(analyse_state(*mphi), Flow::Go);

  auto curves = base();
  for (int s = 0; s <= 20; ++s) add_curve(*curves, s, 1, {-1.0, 1.0}, {1000.0, -1000.0});
  ASSERT_EQ(analyse_state(*curves), Flow::Go);

  for (Kerlan* k : {mphi.get(), curves.get()}) {
    EXPECT_EQ(k->iter.outcome, Outcome::Converged);
    EXPECT_EQ(k->iter.reported, 3);
    for (int s = 0; s <= 20; ++s)
      EXPECT_NEAR(at(k->nodes.Y, s), at(elastic->nodes.Y, s), 1e-12) << s;
  }
  // The curves also report their soil reaction, -k·y per unit length.
  for (int s = 0; s <= 20; ++s)
    EXPECT_NEAR(at(curves->nodes.SOILR, s),
                -(1000.0 / 12.0) * at(curves->nodes.Y, s) * (s == 0 || s == 20 ? 0.5 : 1.0), 1e-12);
}

// A run that ends inside the iteration writes its results block as after written results.
TEST(Iteration, CurvesOutOfOrderEndTheRun) {
  auto k = elastic_wall(10, 12.0, 1e9);
  add_curve(*k, 5, 1, {-1.0, 1.0}, {1.0, -1.0});
  add_curve(*k, 2, 1, {-1.0, 1.0}, {1.0, -1.0});
  k->call.KFAIL = 1;
  ITINIT(*k);
  EXPECT_EQ(ITERAT(*k), Flow::Finish);
  EXPECT_EQ(k->call.KFAIL, 0);
}

}  // namespace
}  // namespace kerlan::test
