// The five-diagonal solver: specified deflections and slopes taken from the point list in
// the order of their codes, zero pivots, the monitoring line.
#include <gtest/gtest.h>

#include <cmath>

#include "solver/wall_fixture.h"

namespace kerlan::test {
namespace {

// The rigidity of the stations (ITINIT), then one linearisation and one solve.
void solve_once(Kerlan& k) {
  ITINIT(k);
  ASSERT_EQ(PYLIN(k), Flow::Go);
  FDSOLV(k);
}

// Without loads the wall stays straight: a deflection of 0.5 at the top and a slope of
// 0.01 at the tip give y(s) = 0.5 + 0.01·s·h. The deflection is the first entry of the
// list, the slope (codes 3 and 5) the second.
TEST(Fdsolv, DeflectionAndSlopeFromThePointList) {
  auto k = elastic_wall(10, 12.0, 1e9);
  add_point(*k, 1, 0, 0.5, 99.0);
  add_point(*k, 2, 10, 99.0, 0.01);
  solve_once(*k);
  EXPECT_EQ(at(k->nodes.Y, 0), 0.5);
  for (int s = -1; s <= 11; ++s) EXPECT_NEAR(at(k->nodes.Y, s), 0.5 + 0.12 * s, 1e-12) << s;
  EXPECT_EQ(at(k->nodes.Y, 9), at(k->nodes.Y, 11) - 2 * 12.0 * 0.01);
}

// A deflection and a slope at one station, then a deflection further down: codes 3, 4, 5
// use the first entry, the code-2 node the second.
TEST(Fdsolv, PointOfBothKindsUsesOneEntry) {
  auto k = elastic_wall(10, 12.0, 1e9);
  add_point(*k, 3, 2, 0.25, -0.002);
  add_point(*k, 1, 8, 0.75, 0.0);
  at(k->nodes.Q, 5) = 500.0;
  solve_once(*k);
  EXPECT_EQ(at(k->nodes.Y, 2), 0.25);
  EXPECT_EQ(at(k->nodes.Y, 1), at(k->nodes.Y, 3) - 2 * 12.0 * -0.002);
  EXPECT_EQ(at(k->nodes.Y, 8), 0.75);
}

// A wall without rigidity, springs or restraints has only zero pivots: every coefficient is
// 0 and so is every deflection, whatever the load.
TEST(Fdsolv, ZeroPivotGivesZeroCoefficients) {
  auto k = elastic_wall(5, 12.0, 0.0);
  for (int s = 0; s <= 5; ++s) at(k->nodes.Q, s) = 1000.0;
  solve_once(*k);
  for (int s = -1; s <= 6; ++s) {
    EXPECT_EQ(at(k->nodes.Y, s), 0.0) << s;
    EXPECT_EQ(at(k->nodes.RCC, s), 0.0) << s;
  }
}

// The wall of the largest size the node arrays hold.
TEST(Fdsolv, LargestWall) {
  auto k = elastic_wall(kMaxNinc, 1.0, 1e6);
  add_point(*k, 1, 0, 0.0, 0.0);
  add_point(*k, 1, kMaxNinc, 0.0, 0.0);
  for (int s = 1; s < kMaxNinc; ++s) at(k->nodes.Q, s) = 1.0;
  solve_once(*k);
  // Uniform load q = 1 on a simply supported span of 409: the discrete midspan value is
  // 5qL⁴/384EI (1 + 0.8h²/L²) for an even number of increments; check the odd span by
  // symmetry and magnitude instead.
  const double L = kMaxNinc;
  const double ymid = 5 * L * L * L * L / (384 * 1e6);
  EXPECT_NEAR(at(k->nodes.Y, 204), at(k->nodes.Y, 205), 1e-9 * ymid);
  EXPECT_NEAR(at(k->nodes.Y, 204), ymid, 1e-3 * ymid);
}

// The monitoring line shows the iteration, the count of changes above the tolerance, the
// largest change and the deflections of stations 1 to 4.
TEST(Fdsolv, MonitoringLine) {
  auto k = elastic_wall(10, 12.0, 1e9);
  k->wall.DEFTOL = 0.15;
  add_point(*k, 1, 0, 0.0, 0.0);
  add_point(*k, 2, 10, 0.0, 0.01);
  ITINIT(*k);
  k->iter.ITER = 7;
  ASSERT_EQ(PYLIN(*k), Flow::Go);
  FDSOLV(*k);
  // y(s) = 0.12·s: stations 2..10 change by more than 0.15, the largest change is 1.2.
  EXPECT_EQ(crlf_lines(k->files.mon.text()).back(),
            "      7         9         1.200E+00   1.200E-01   2.400E-01   3.600E-01   4.800E-01");
  EXPECT_EQ(k->iter.NTEXC, 9);
  EXPECT_NEAR(k->iter.DYMAX, 1.2, 1e-9);
}

}  // namespace
}  // namespace kerlan::test
