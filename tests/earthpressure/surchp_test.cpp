// Surcharge pressure against the closed forms evaluated by hand (free height 5 m, wall of
// 10 m: grid depths every 0.05 m): the near and far forms of the point and line loads, the
// strip load, the grid depth taken for a depth, and the pressure for no free height.
#include <gtest/gtest.h>

#include <vector>

#include "earthpressure/ep_state.h"

namespace kerlan::test {
namespace {

struct Load {
  i32 kind;
  double q, x, b = 0.0, yv = 0.0, fac = 1.0;
};

std::unique_ptr<Kerlan> loaded(const std::vector<Load>& loads, double hfree = 5.0) {
  auto k = fresh_state();
  k->epwork.HFREW = hfree;
  k->epwork.WLEN = 10.0;
  SURLD& s = k->surld;
  s.NSUR = static_cast<i32>(loads.size());
  for (i32 i = 1; i <= s.NSUR; ++i) {
    const Load& l = loads[static_cast<std::size_t>(i - 1)];
    s.KSUR(i) = l.kind;
    s.SQ(i) = l.q;
    s.SXH(i) = l.x;
    s.SBW(i) = l.b;
    s.SYV(i) = l.yv;
    s.SFAC(i) = l.fac;
  }
  return k;
}

double pressure(const std::vector<Load>& loads, double z, double hfree = 5.0) {
  auto k = loaded(loads, hfree);
  SURCHP(*k, z);
  return k->epwork.QPRE;
}

// Depth 2.01 takes the grid depth 2.0, depth 2.51 the grid depth 2.5.
// Point, m = 0.2: 0.28 Q n^2 / H^2 / (0.16 + n^2)^3 with n = 0.4: 5.46875.
// Point, m = 0.6: 1.77 Q m^2 n^2 / H^2 / (m^2 + n^2)^3 with n = 0.5: 2.80728.
// Line, m = 0.2: 0.203 Q n / H / (0.16 + n^2)^2: 7.92969.
// Line, m = 0.6: 4 Q n m^2 / (pi H) / (n^2 + m^2)^2: 6.15917.
// Strip q 20, b 2 at x 3, d 2: (2q/pi)(beta - sin beta cos(t1 + t2)), t1 = atan(1), t2 =
// atan(2): 5.36988.
TEST(SurchargePressure, ClosedForms) {
  struct Case {
    const char* name;
    Load load;
    double z, p;
  } cases[] = {
      {"point near", {1, 100, 1}, 2.01, 5.46875},
      {"point far", {1, 100, 3}, 2.51, 2.80728},
      {"point at m = 0.4 takes the near form", {1, 100, 2}, 2.01, 5.46875},
      {"point just beyond m = 0.4 the far form", {1, 100, 2.0001}, 2.01, 5.53097},
      {"code 0 is a point load", {0, 100, 1}, 2.01, 5.46875},
      {"code 4 is a point load", {4, 100, 3}, 2.51, 2.80728},
      {"line near", {2, 50, 1}, 2.01, 7.92969},
      {"line far", {2, 50, 3}, 2.51, 6.15917},
      {"strip", {3, 20, 3, 2}, 2.01, 5.36988},
      {"strip straddling the wall", {3, 20, 0.5, 2}, 2.01, 2.20506},
      {"factor 2 doubles", {1, 100, 1, 0, 0, 2}, 2.01, 2 * 5.46875},
      {"factor 0 removes", {1, 100, 1, 0, 0, 0}, 2.01, 0.0},
      {"load 0.5 above the top of the wall", {1, 100, 1, 0, 0.5}, 1.51, 5.46875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(pressure({c.load}, c.z), c.p, 1e-5);
  }
  // A strip centred on the wall presses twice as much as its half from the wall outwards.
  EXPECT_NEAR(pressure({{3, 20, 0, 2}}, 2.01), 2 * pressure({{3, 20, 0.5, 1}}, 2.01), 1e-12);
  // Two surcharges add, each with its own shift.
  EXPECT_NEAR(pressure({{1, 100, 1, 0, 0.5}, {2, 50, 3, 0, 0}}, 2.01),
              pressure({{1, 100, 1}}, 2.51) + pressure({{2, 50, 3}}, 2.01), 1e-12);
}

// The pressure at a depth is that of the deepest grid depth strictly above it: on a grid
// depth the one above; nothing within the first step; the last grid depth (the wall
// length) below the wall.
TEST(SurchargePressure, GridDepthStrictlyAbove) {
  const Load point = {1, 100, 1};
  // The point's near form at d: 0.28 Q n^2 / H^2 / (0.16 + n^2)^3, n = d/5.
  struct Case {
    double z, p;
  } cases[] = {
      {2.01, 5.46875},      // d 2.0
      {2.0, 5.6035848},     // d 1.95
      {0.05, 0.0},          // on the first grid depth: none above
      {0.0501, 0.0272925},  // d 0.05
      {-1.0, 0.0},          // above the top of the wall
      {25.0, 0.0622297},    // d 10
      {10.0, 0.0634163},    // d 9.95
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_NEAR(pressure({point}, c.z), c.p, 1e-6);
  }
  auto k = loaded({point});
  k->epwork.QPRE = 7.0;
  k->surld.NSUR = 0;
  SURCHP(*k, 2.01);
  EXPECT_EQ(k->epwork.QPRE, 0.0);
}

// For no free height the point and line loads take the limits of their far forms, which
// do not depend on the free height (0 on the wall line, where the near forms vanish); the
// strip takes the depth itself.
TEST(SurchargePressure, NoFreeHeight) {
  for (double h : {0.0, 5e-7, -2.0}) {
    SCOPED_TRACE(h);
    EXPECT_NEAR(pressure({{1, 100, 3}}, 2.51, h), 2.80728, 1e-5);
    EXPECT_NEAR(pressure({{2, 50, 3}}, 2.51, h), 6.15917, 1e-5);
    EXPECT_NEAR(pressure({{3, 20, 3, 2}}, 2.01, h), 5.36988, 1e-5);
    EXPECT_EQ(pressure({{1, 100, 0}}, 2.51, h), 0.0);
    EXPECT_EQ(pressure({{2, 50, 0}}, 2.51, h), 0.0);
  }
}

}  // namespace
}  // namespace kerlan::test
