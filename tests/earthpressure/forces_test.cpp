// Active forces per layer against hand computation and the textbook closed forms: the
// tension cut-off of a clay, the water forces and their switch, the surcharge force of a
// layer, and the layer split of a clay under water.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "earthpressure/ep_state.h"

namespace kerlan::test {
namespace {

const std::string kNegative = "     Net active pressure is negative.";

double total_force(const EPWORK& w) {
  double f = 0.0;
  for (i32 L = 1; L < w.LP; ++L)
    f += w.PA1(L) + w.PA2(L) + w.PA3(L) + w.PA4(L) - w.PW1(L) - w.PW2(L);
  return f;
}

// Clay c 20, gamma 18, no friction, free height 6 m: the active pressure 18 z - 40 is
// negative down to 2.2222 m, so h+ = 3.7778 m, PA4 = 0.5 h+ 68 = 128.444 (the textbook
// 0.5 gamma H^2 - 2 c H + 2 c^2 / gamma = 324 - 240 + 44.444), acting at 6 - h+/3 = 4.741.
TEST(LayerForces, ClayTensionCutOff) {
  auto k = ep_state(2, 6.0, 100.0, {{1, 10.0, 18.0, 20.0, 0.0}});
  through_forces(*k);
  const EPWORK& w = k->epwork;
  ASSERT_EQ(w.LP, 2);
  EXPECT_NEAR(w.PA4(1), 0.5 * 18 * 36 - 2 * 20 * 6 + 2 * 20.0 * 20 / 18, 1e-3);
  EXPECT_NEAR(w.Z3(1), 6 - (6 - 40.0 / 18) / 3, 1e-5);
  EXPECT_EQ(w.PA1(1), 0.0);
  EXPECT_EQ(w.PA2(1), 0.0);
  EXPECT_EQ(w.PA3(1), 0.0);
  const std::vector<std::string> l = lines(k->files.out);
  EXPECT_EQ(l.back(),
            "         1       0.00   3.00       0.00   4.00       0.00   4.74     128.44");
}

// Dry sand gamma 18 over 0..2 m, water from 2 m, the excavation at 6 m, KA = 1/3 (phi 30):
// PA2 of the dry layer 0.5 KA 4 18 = 12; below the water PA1 = 4 KA 36 = 48, PA2 = 0.5 KA
// 16 (18 - 9.81) = 21.84 and the water 0.5 9.81 16 = 78.48: 160.32 in all. The water rows
// switch the water term on even when the input left it off.
TEST(LayerForces, SandWithWaterAboveTheExcavation) {
  for (i32 kwat : {0, 1}) {
    SCOPED_TRACE(kwat);
    auto k = ep_state(2, 6.0, 2.0, {{4, 10.0, 18.0, 0.0, 30.0}});
    k->epinp.KWAT = kwat;
    through_forces(*k);
    const EPWORK& w = k->epwork;
    ASSERT_EQ(w.LW, 2);
    ASSERT_EQ(w.LP, 3);
    EXPECT_NEAR(w.PA2(1), 12.0, 1e-4);
    EXPECT_NEAR(w.PA1(2), 48.0, 1e-4);
    EXPECT_NEAR(w.PA2(2), 21.84, 1e-4);
    EXPECT_EQ(w.PW1(2), 0.0);
    EXPECT_NEAR(w.PW2(2), -78.48, 1e-4);
    EXPECT_NEAR(total_force(w), 160.32, 1e-3);
    EXPECT_EQ(w.KWATW, 1);
    const std::vector<std::string> l = lines(k->files.out);
    EXPECT_EQ(l.end()[-1], "       2       0.00   4.00      78.48   4.67");
  }
}

// Water below the excavation level, or below the soil: no water table, the switch keeps
// the input's value.
TEST(LayerForces, WaterBelowTheExcavation) {
  for (double dwtb : {7.0, 50.0}) {
    auto k = ep_state(2, 6.0, dwtb, {{4, 10.0, 18.0, 0.0, 30.0}});
    k->epinp.KWAT = 0;
    through_forces(*k);
    EXPECT_EQ(k->epwork.KWATW, 0);
    EXPECT_EQ(k->files.out.text().find("WATER PRESSURE"), std::string::npos);
  }
}

// The layer's top at the water table within the tolerance: the sum of the thicknesses
// (1.3 + (3.4 - 1.3)) falls an ulp short of 3.4, and the water force is still there.
TEST(LayerForces, WaterRowAtTheWaterTableWithinTheTolerance) {
  auto k = ep_state(2, 6.0, 3.4, {{4, 1.3, 18.0, 0.0, 30.0}, {4, 10.0, 18.0, 0.0, 30.0}});
  ASSERT_LT(1.3 + (3.4 - 1.3), 3.4);
  through_forces(*k);
  const EPWORK& w = k->epwork;
  ASSERT_EQ(w.LW, 3);
  EXPECT_EQ(w.PW1(3), 0.0);
  EXPECT_NEAR(w.PW2(3), -0.5 * 9.81 * 2.6 * 2.6, 1e-4);
  EXPECT_EQ(lines(k->files.out).end()[-1], "       3       0.00   4.70      33.16   5.13");
}

// The surcharge force of a layer, without its factor and its shift: a ten-point right sum
// of the pressure times dz, with the layer's own constants (1.273 for the far line load,
// 0.6366 for the strip). Sand 0..10 m, free height 3 m, no stress at the top: PA1 of the
// layer 0..3 m is the surcharge force alone; the sums worked by hand.
TEST(LayerForces, SurchargeForceOfTheLayer) {
  struct Case {
    const char* name;
    double point, line, strip, x, b;
    double force;
  } cases[] = {
      {"point near", 100, 0, 0, 0.6, 0, 26.533073224093233},
      {"point far", 100, 0, 0, 3.0, 0, 6.154903278977359},
      {"line near", 0, 50, 0, 0.6, 0, 27.370805689724637},
      {"line far", 0, 50, 0, 3.0, 0, 16.64170287694143},
      {"strip", 0, 0, 20, 3.0, 2.0, 13.513949011623154},
      {"loads of 1e-4 add nothing", double(1e-4f), double(1e-4f), double(1e-4f), 3.0, 2.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep_state(2, 3.0, 100.0, {{4, 10.0, 18.0, 0.0, 30.0}});
    EPINP& e = k->epinp;  // no surcharge records: the initial current surcharge acts
    e.SQP0 = c.point;
    e.SQL0 = c.line;
    e.SQS0 = c.strip;
    e.SXH0 = c.x;
    e.SBW0 = c.b;
    through_forces(*k);
    EXPECT_NEAR(k->epwork.PA1(1), c.force, 1e-12 * (1 + c.force));
  }
}

// The cut-off tests the uniform force with the surcharge in it. Clay c 20 over 0..3 m: the
// cohesion force -120 without a surcharge cuts off (the lowest 3 14/54 m act, PA4 =
// 0.5 0.778 14 = 5.444); a strip of 200 kPa on 0..2 m adds about 198 and the forces stand.
TEST(LayerForces, CutOffTestIncludesTheSurcharge) {
  for (double q : {0.0, 200.0}) {
    SCOPED_TRACE(q);
    auto k = ep_state(2, 3.0, 100.0, {{1, 10.0, 18.0, 20.0, 0.0}});
    k->epinp.SQS0 = q;
    k->epinp.SXH0 = 1.0;
    k->epinp.SBW0 = 2.0;
    through_forces(*k);
    const EPWORK& w = k->epwork;
    if (q == 0.0) {
      EXPECT_EQ(w.PA3(1), 0.0);
      EXPECT_NEAR(w.PA4(1), 0.5 * (3 * 14.0 / 54) * 14, 1e-4);
    } else {
      EXPECT_NEAR(w.PA3(1), -120.0, 1e-3);
      EXPECT_NEAR(w.PA1(1), 197.876, 1e-3);
      EXPECT_EQ(w.PA4(1), 0.0);
      EXPECT_EQ(w.Z3(1), double(-1e-5f));
    }
  }
}

// A clay under water split into two input layers gives the forces of one: its undrained
// stress goes on from the total stress at each top, and the cut-off takes its bottom
// stress on the same basis. Sand 0..2 m (18), water at 2 m, clay 2..6 m (19, c 10 or 25).
TEST(LayerForces, ClayUnderWaterSplitIntoLayers) {
  for (double c : {10.0, 25.0}) {
    SCOPED_TRACE(c);
    const Soil sand = {4, 2.0, 18.0, 0.0, 30.0};
    auto one = ep_state(2, 6.0, 2.0, {sand, {1, 4.0, 19.0, c, 0.0}, {1, 4.0, 19.0, c, 0.0}});
    auto two =
        ep_state(2, 6.0, 2.0,
                 {sand, {1, 2.0, 19.0, c, 0.0}, {1, 2.0, 19.0, c, 0.0}, {1, 4.0, 19.0, c, 0.0}});
    through_forces(*one);
    through_forces(*two);
    ASSERT_EQ(one->epwork.LP, 3);
    ASSERT_EQ(two->epwork.LP, 4);
    EXPECT_NEAR(total_force(one->epwork), total_force(two->epwork), 1e-9);
    // By hand, KA of the clay about 1: c 10 gives 4 (36 - 20) + 0.5 19 16 = 216 in the clay;
    // c 25 cuts at the depth where 36 + 19 z = 50: 0.5 (4 - 14/19) 26 = 101.16.
    const double clay = total_force(one->epwork) - one->epwork.PA2(1);
    EXPECT_NEAR(clay, c == 10.0 ? 216.0 : 0.5 * (4 - 14.0 / 19) * 62, 2e-3);
  }
}

// A net active force that is not positive draws the warning on the console and in the
// output file: a stiff clay over the whole free height, and a problem without layers
// above the excavation level.
TEST(LayerForces, NetActivePressureNegative) {
  struct Case {
    const char* name;
    double hfree;
    bool warned;
  } cases[] = {{"clay in tension", 2.0, true},
               {"excavation at the surface", 0.0, true},
               {"clay below its tension depth", 6.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep_state(2, c.hfree, 100.0, {{1, 10.0, 18.0, 20.0, 0.0}});
    std::ostringstream console;
    k->console = &console;
    through_forces(*k);
    EXPECT_EQ(console.str(), c.warned ? "Net active pressure is negative.\n" : "");
    const std::vector<std::string> l = lines(k->files.out);
    EXPECT_EQ(l.end()[-2] == kNegative, c.warned);
  }
}

// With KEPOP 5 and no optional coefficient a cohesive layer has KA = 0: its pressure is
// -2c SQKA at top and bottom alike, and it takes no force (and no infinity).
TEST(LayerForces, NoActiveCoefficient) {
  auto k = ep_state(2, 3.0, 100.0, {{1, 10.0, 18.0, 20.0, 0.0}});
  k->epwork.KEPOP = 5;
  through_forces(*k);
  const EPWORK& w = k->epwork;
  EXPECT_EQ(w.KA(1), 0.0);
  EXPECT_EQ(w.PA4(1), 0.0);
  EXPECT_EQ(w.Z3(1), 3.0);
  EXPECT_EQ(lines(k->files.out).end()[-5],
            "         1       0.00   1.50       0.00   2.00       0.00   3.00       0.00");
}

}  // namespace
}  // namespace kerlan::test
