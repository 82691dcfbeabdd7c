// The depth-curve lookups: the point rule with its jumps, the averages of strength and unit
// weight, the overburden stress of the input layers, and the stops beyond the curves.
#include "pycurves/lookups.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pycurves/pygen.h"
#include "pystate.h"

namespace kerlan::test {
namespace {

// Two model layers of an English profile: c from 2 to 12 psi over the first 60 in, then from
// 20 down to 8.8 psi at the cut, 264 in; friction angles 0.2 / 0.4 at the boundary, E50
// 0 / 0.01 there.
struct Profile : PyState {
  Profile() {
    strength({{0.0, 2.0}, {60.0, 12.0}, {60.0, 20.0}, {264.0, 8.8}});
    SOILPR& m = k.soilpr;
    const double phi[] = {0.1, 0.2, 0.4, 0.5}, e50[] = {0.02, 0.0, 0.01, 0.01};
    for (int j = 1; j <= 4; ++j) {
      m.PHIZ(j) = phi[j - 1];
      m.E50Z(j) = e50[j - 1];
    }
    m.NLPY = 2;
  }
};

TEST(Lookups, PointRuleAndJumps) {
  Profile t;
  Kerlan& k = t.k;
  // Between points the straight line; at the last depth exactly its value.
  EXPECT_DOUBLE_EQ(STRGAT(k, 30.0), 7.0);
  EXPECT_EQ(STRGAT(k, 264.0), 8.8);
  EXPECT_DOUBLE_EQ(STRGAT(k, 162.0), 14.4);
  // At the boundary the strength of the layer below, the friction angle the mean, E50 the
  // non-zero one; just above the boundary the line of the layer above.
  EXPECT_EQ(STRGAT(k, 60.0), 20.0);
  EXPECT_DOUBLE_EQ(PHIAT(k, 60.0), 0.30000000000000004);
  EXPECT_EQ(E50AT(k, 60.0), 0.01);
  EXPECT_DOUBLE_EQ(STRGAT(k, 59.0), 2.0 + 10.0 / 60.0 * 59.0);
  // Nothing below the first point of the layer below: the strength above it stands.
  k.soilpr.STRZ(3) = 0.0;
  EXPECT_EQ(STRGAT(k, 60.0), 12.0);
  // E50 beyond the curve is never asked for: the value of the last point.
  EXPECT_EQ(E50AT(k, 300.0), 0.01);
}

TEST(Lookups, DepthBeyondTheStrengthCurveStops) {
  const std::string warning =
      "\n                             \\*\\*\\*\\* WARNING \\*\\*\\*\\*\n"
      "     THE VALUE OF X =  0.3D\\+03IS BEYOND THE EXTENT OF\n"
      "     THE INPUT STRENGTH CURVE\n";
  const std::string twice = "^" + warning + warning + "STOP 1\n$";
  EXPECT_TRUE(ends_run(
      [&] {
        Profile t;
        t.k.console = &std::cerr;
        STRGAT(t.k, 264.0001);
      },
      1, twice));
  // The friction angle: the same warnings for its curve, and a plain stop, status 1.
  EXPECT_TRUE(ends_run(
      [&] {
        Profile t;
        t.k.console = &std::cerr;
        PHIAT(t.k, 264.0001);
      },
      1, "INPUT PHI CURVE.*INPUT PHI CURVE\n$"));
}

TEST(Lookups, AverageStrengthOfALayer) {
  Profile t;
  Kerlan& k = t.k;
  EXPECT_EQ(CAVGAT(k, 30.0, 1), 4.5);   // (2 + 7) / 2
  EXPECT_EQ(CAVGAT(k, 0.0, 1), 2.0);    // at the layer's top: the strength itself
  EXPECT_EQ(CAVGAT(k, 100.0, 1), 0.0);  // below the layer, inside the curve
  k.soilpr.XSURF = 10.0;
  EXPECT_EQ(CAVGAT(k, 5.0, 1), 0.0);  // above the surface
  k.soilpr.XSURF = 0.0;
  EXPECT_TRUE(t.out().empty());
  // Beyond the curve: a warning in the output file, and the mean along the layer's line.
  EXPECT_DOUBLE_EQ(CAVGAT(k, 400.0, 2), (2 * 20.0 + 340.0 * (8.8 - 20.0) / 204.0) / 2);
  EXPECT_EQ(t.out(), (std::vector<std::string>{
                         "", "                             **** WARNING ****",
                         "     THE VALUE OF X = 0.40E+03IS BEYOND THE EXTENT OF THE/     INPUT "
                         "CURVE FOR STRENGTH"}));
}

// SI: input layers with bottoms 6 m (gamma 19) and 12 m (gamma 20), excavation level 4 m,
// water table 5 m: points (0, 19), (1, 19), (1, 10.19), (8, 10.19) (the buoyant weight with
// water 9.81); from the surface down to 1.5 m the average is
// (19 * 1 + 10.19 * 0.5) / 1.5 = 16.0633.
TEST(Lookups, AverageUnitWeight) {
  PyState t(2);
  EPINP& e = t.k.epinp;
  e.HFREE = 4.0;
  e.DWTB = 5.0;
  t.input_layers({6.0, 12.0}, {19.0, 20.0});
  t.k.runcom.NINC = 20;
  t.k.runcom.HINC = 0.5;
  build_soil_model(t.k);
  const double buoyant = 20.0 - double(9.81f);
  EXPECT_DOUBLE_EQ(GAVGAT(t.k, 1.5), (19.0 * 1.0 + buoyant * 0.5) / 1.5);
  EXPECT_NEAR(GAVGAT(t.k, 1.5), 16.0633, 5e-5);
  EXPECT_EQ(GAVGAT(t.k, 0.0), 19.0);  // at the surface the first weight
  EXPECT_DOUBLE_EQ(GAVGAT(t.k, 8.0), (19.0 + buoyant * 7.0) / 8.0);  // the last point
  EXPECT_TRUE(ends_run([&] { GAVGAT(t.k, 8.0001); }, 4, "STOP 4"));
}

// OVBAT at Z, which stops the run with code 4; returns what it wrote to the output file.
std::string overburden_stop(PyState& t, double Z) {
  TempDir dir;
  const std::string path = dir.file("out.txt");
  EXPECT_TRUE(ends_run(
      [&] {
        t.k.files.out.open(path, unit::kOutput);
        OVBAT(t.k, Z);
      },
      4, "STOP 4"));
  return read_file(path);
}

// The warning of a depth below the last input layer, with that depth as written.
std::string unit_weight_warning(const std::string& x) {
  return "\r\n                             **** WARNING ****\r\n     THE VALUE OF X = " + x +
         "IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT WEIGHT\r\n";
}

// English: clay (0 to 120 in, 0.07 pci), sand (120 to 240 in, 0.065), sand (240 to 360 in,
// 0.066), water table 60 in, surface pressure 1 psi. The first sand layer subtracts the
// water from the water table down (through the clay), the next one its own thickness.
TEST(Lookups, OverburdenStress) {
  PyState t(1);
  EPINP& e = t.k.epinp;
  e.QSURF = 1.0;
  e.DWTB = 60.0;
  t.input_layers({120.0, 240.0, 360.0}, {0.07, 0.065, 0.066}, {1, 4, 4});
  const double gw = double(0.036f);
  EXPECT_DOUBLE_EQ(OVBAT(t.k, 100.0), 1.0 + 0.07 * 100.0);
  EXPECT_DOUBLE_EQ(OVBAT(t.k, 200.0), 1.0 + 0.07 * 120 + 0.065 * 80 - gw * 140);
  EXPECT_DOUBLE_EQ(OVBAT(t.k, 300.0),
                   1.0 + 0.07 * 120 + 0.065 * 120 + 0.066 * 60 - gw * 180 - gw * 60);
  EXPECT_DOUBLE_EQ(OVBAT(t.k, 360.0),
                   1.0 + 0.07 * 120 + 0.065 * 120 + 0.066 * 120 - gw * 180 - gw * 120);

  // Below the last input layer: the warning in the output file, stop code 4.
  EXPECT_EQ(overburden_stop(t, 700.0), unit_weight_warning("0.70E+03"));
}

// Bottoms that do not increase: layers to 630 in and then to 475 in (a thickness of -155
// in). The input layers end at 475 in, the sum of the thicknesses, though the first layer
// reaches deeper: above it the stress is that of the first layer, below it the run stops.
TEST(Lookups, OverburdenStressEndsWithTheSumOfTheThicknesses) {
  PyState t(1);
  t.k.epinp.QSURF = 1.0;
  t.k.epinp.DWTB = 1000.0;
  t.input_layers({630.0, 475.0}, {0.07, 0.08});
  EXPECT_DOUBLE_EQ(OVBAT(t.k, 400.0), 1.0 + 0.07 * 400);
  EXPECT_DOUBLE_EQ(OVBAT(t.k, 475.0), 1.0 + 0.07 * 475);
  EXPECT_EQ(overburden_stop(t, 503.9), unit_weight_warning("0.50E+03"));
}

}  // namespace
}  // namespace kerlan::test
