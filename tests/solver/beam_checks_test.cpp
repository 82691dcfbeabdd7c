// The difference model against closed-form discrete results and equilibrium.
// Wall of 10 increments, h = 12 in, EI = 1e9 lb·in², L = 120 in unless stated.
#include <gtest/gtest.h>

#include <cmath>

#include "solver/wall_fixture.h"

namespace kerlan::test {
namespace {

constexpr double kH = 12.0, kEI = 1e9, kL = 120.0;

double y_at(Kerlan& k, int s) {
  return at(k.nodes.Y, s);
}
// Moment of station s as the results report it (plot array, element s+1).
double moment(const Kerlan& k, int s) {
  return k.plot.BMPL(s + 1);
}

// Simply supported beams: the moment is statically determined, the deflection of the
// difference equations is the continuum value times a factor in h²/L².
TEST(BeamChecks, SimplySupportedBeams) {
  struct Case {
    const char* name;
    bool point;  // 1000 lb at station 5, else 120 lb at stations 1..9
    double y5;   // closed-form discrete deflection
    double m5;   // moment magnitude
  } cases[] = {
      {"point load", true, 1000.0 * kL * kL * kL / (48 * kEI) * (1 + 2 * kH * kH / (kL * kL)),
       30000.0},
      {"uniform load", false,
       5 * 10.0 * kL * kL * kL * kL / (384 * kEI) * (1 + 0.8 * kH * kH / (kL * kL)), 18000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = elastic_wall(10, kH, kEI);
    add_point(*k, 1, 0, 0.0, 0.0);
    add_point(*k, 1, 10, 0.0, 0.0);
    if (c.point)
      at(k->nodes.Q, 5) = 1000.0;
    else
      for (int s = 1; s <= 9; ++s) at(k->nodes.Q, s) = 120.0;
    ASSERT_EQ(analyse_state(*k), Flow::Go);
    EXPECT_NEAR(y_at(*k, 5), c.y5, 1e-12 * c.y5);
    EXPECT_NEAR(std::fabs(moment(*k, 5)), c.m5, 1e-7);
    EXPECT_EQ(k->iter.reported, 3);  // a linear problem closes in the first tested iteration
  }
  EXPECT_NEAR(cases[0].y5, 0.03672, 1e-15);
  EXPECT_NEAR(cases[1].y5, 0.027216, 1e-15);
}

// Fixed at station 0 (deflection and slope 0), 1000 lb at the free end.
TEST(BeamChecks, CantileverWithEndLoad) {
  auto k = elastic_wall(10, kH, kEI);
  add_point(*k, 3, 0, 0.0, 0.0);
  at(k->nodes.Q, 10) = 1000.0;
  ASSERT_EQ(analyse_state(*k), Flow::Go);
  const double want =
      1000.0 * kL * kL * kL / (3 * kEI) * (1 - 3 * kH / (4 * kL) + kH * kH / (2 * kL * kL));
  EXPECT_NEAR(want, 0.53568, 1e-14);
  EXPECT_NEAR(y_at(*k, 10), want, 1e-12 * want);
  // The clamping couple is spread over the stations beside the support: the station shows
  // the mean of the moments on its two sides, 0 and PL.
  EXPECT_NEAR(std::fabs(moment(*k, 0)), 1000.0 * kL / 2, 1e-6);
  EXPECT_EQ(y_at(*k, 0), 0.0);
  EXPECT_EQ(y_at(*k, -1), y_at(*k, 1));  // slope 0: y(-1) = y(1) - 2·h·0
}

// A long free wall on springs S = k·h from one restraint record (half springs at the end
// stations) behaves like a beam on a Winkler foundation: y0 = 2Pβ/k, β = (k/4EI)^¼.
TEST(BeamChecks, LongWallOnSpringsMatchesWinklerSolution) {
  const int n = 100;
  const double h = 10.0, kw = 100.0;
  auto k = elastic_wall(n, h, kEI);
  for (int s = 0; s <= n; ++s) at(k->nodes.S, s) = kw * h;
  at(k->nodes.S, 0) = kw * h / 2;
  at(k->nodes.S, n) = kw * h / 2;
  at(k->nodes.Q, 0) = 1000.0;
  ASSERT_EQ(analyse_state(*k), Flow::Go);
  const double beta = std::pow(kw / (4 * kEI), 0.25);
  const double want = 2 * 1000.0 * beta / kw;
  EXPECT_NEAR(want, 0.251487, 1e-6);
  EXPECT_NEAR(y_at(*k, 0), want, 0.005 * want);
}

// A free-free wall held by springs only, with loads and couples: the spring forces balance
// the loads, and their moments about the top balance the couples.
TEST(BeamChecks, FreeWallOnSpringsIsInEquilibrium) {
  auto k = elastic_wall(10, kH, kEI);
  const double S[] = {4000, 0, 0, 1500, 0, 2500, 0, 0, 800, 0, 3000};
  const double Q[] = {100, -50, 0, 300, 0, 0, 1000, 0, 0, -200, 40};
  const double T[] = {0, 0, 5000, 0, 0, 0, 0, -12000, 0, 0, 0};
  for (int s = 0; s <= 10; ++s) {
    at(k->nodes.S, s) = S[s];
    at(k->nodes.Q, s) = Q[s];
    at(k->nodes.T, s) = T[s];
  }
  ASSERT_EQ(analyse_state(*k), Flow::Go);
  double force = 0, mom = 0, couples = 0, scale = 0;
  for (int s = 0; s <= 10; ++s) {
    const double r = Q[s] - S[s] * y_at(*k, s);
    force += r;
    mom += s * kH * r;
    couples += T[s];
    scale += std::fabs(Q[s]);
  }
  EXPECT_NEAR(force, 0.0, 1e-9 * scale);
  EXPECT_NEAR(mom, couples, 1e-9 * scale * kL);
}

// A couple T at mid span of a simply supported beam: the shear is T/L along the beam once
// the couple's own share is taken out of the stations beside it, the net force is 0 between the
// supports, and the supports carry ±T/L.
TEST(BeamChecks, CoupleCorrectionsRestoreTheShear) {
  auto k = elastic_wall(10, kH, kEI);
  add_point(*k, 1, 0, 0.0, 0.0);
  add_point(*k, 1, 10, 0.0, 0.0);
  const double t = 6000.0;
  at(k->nodes.T, 5) = t;
  k->stiff.NLOAD = 2;  // a load entry without a couple beside it
  k->stiff.TCSTA(1) = 3;
  k->stiff.TCVAL(1) = 0.0;
  k->stiff.TCSTA(2) = 5;
  k->stiff.TCVAL(2) = t / (2 * kH);
  ASSERT_EQ(analyse_state(*k), Flow::Go);
  const double v0 = k->plot.SHPL(1);
  EXPECT_NEAR(std::fabs(v0), t / kL, 1e-9);
  for (int s = 0; s <= 9; ++s) EXPECT_NEAR(k->plot.SHPL(s + 1), v0, 1e-9) << "station " << s;
  // The central difference at the last station reaches the moment-free station below it.
  EXPECT_NEAR(k->plot.SHPL(11), v0 / 2, 1e-9);
  for (int s = 1; s <= 9; ++s) EXPECT_NEAR(k->plot.FNPL(s + 1), 0.0, 1e-9) << "station " << s;
  EXPECT_NEAR(k->plot.FNPL(1), -k->plot.FNPL(11), 1e-9);
  EXPECT_NEAR(std::fabs(k->plot.FNPL(1)), t / kL, 1e-9);
}

}  // namespace
}  // namespace kerlan::test
