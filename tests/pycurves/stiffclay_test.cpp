// The two stiff-clay models: the curve of one station, the average strength, the number of
// load cycles. Expected values are worked out by hand from the formulas of the models.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "pycurves/generators.h"
#include "pycurves/models.h"
#include "pycurves/pygen.h"
#include "pycurves/soil_model.h"

namespace kerlan {
namespace {

using test::PointCase;
using test::Soil;
using test::SoilModel;

// Stiff clay with free water, c = ca = 10, gamma 0.03, E50 0.005, ks 500, width 24, at
// x = 60: As 0.57 and Ac 0.30 (x/b 2.5), pc = min(2 ca b + gamma b x + 2.83 ca x = 2221.2,
// 11 c b = 2640), y50 = E50 b = 0.12.
TEST(StiffClayWet, CurveOfOneStation) {
  struct Case {
    const char* what;
    double X, ks;
    std::function<void(SoilModel&)> set;
    std::vector<PointCase> points;
  } cases[] = {
      // Steps of 0.5 As y50 to point 13, whose summed deflection lies a bit above
      // 6 As y50: it takes the falling line (1140.946), not the peak branch (1140.456).
      {"static",
       60,
       500,
       [](SoilModel&) {},
       {{2, 0.034199999570846559, 592.89813939640669},
        {5, 0.13679999828338624, 1063.6302819724826},
        {6, 0.17099999785423281, 1122.9621935986711},
        {7, 0.20519999742507938, 1161.7365657064552},
        {13, 0.41039999485015882, 1140.94619145313},
        {14, 0.68399999141693124, 824.42520194807753},
        {16, 1.2311999845504762, 191.38322293797239},
        {17, 13.679999828338623, 191.38322293797239}}},
      // yp = 4.1 As y50; point 10 at 0.45 yp holds Ac pc.
      {"cyclic",
       60,
       500,
       [](SoilModel& s) { s.k.runcom.KLOAD = 0; },
       {{2, 0.014021999706834549, 169.96476388533861},
        {10, 0.12619799736151091, 666.36001274585669},
        {13, 0.16826399648201454, 623.61298030351395},
        {14, 0.28043999413669096, 447.22086738545732},
        {16, 0.50479198944604375, 94.236675912419059},
        {17, 5.6087997991561895, 94.236675912419059}}},
      // A small subgrade modulus: the initial line ks x y governs.
      {"initial line",
       60,
       5,
       [](SoilModel&) {},
       {{2, 0.034199999570846559, 10.259999871253967},
        {3, 0.068399999141693119, 20.519999742507935},
        {13, 0.41039999485015882, 123.11999845504765}}},
      // A sloping excavation reduces the wedge by 1/(1 + tan 10 degrees).
      {"slope",
       60,
       500,
       [](SoilModel& s) { s.k.epinp.SLOPEE = 10; },
       {{5, 0.13679999828338624, 904.19615930212944},
        {13, 0.41039999485015882, 969.9227088280677},
        {17, 13.679999828338623, 162.69560773924491}}},
      // At x = 200 the flow around the element governs: pc = 11 c b = 2640; As 0.6.
      {"flow",
       200,
       500,
       [](SoilModel&) {},
       {{5, 0.14400000572204588, 1300.7875813296109},
        {13, 0.43200001716613762, 1418.9007473297311},
        {17, 14.40000057220459, 231.48387415909383}}},
  };
  for (const Case& c : cases) {
    SoilModel s;
    s.layer(2, 0, 600, {c.X}, Soil{10, 0, 0.005}, c.ks);
    s.unit_weight(0.03);
    c.set(s);
    auto model = stiff_clay_wet_model();
    test::expect_points(s.curves(*model, 1, 1)[0], c.points, c.what);
  }
}

// The average strength: in the first layer the mean of its strength line from the top, in
// a lower one the running mean over its own stations, which for a straight line is the
// mean of the first station's strength and this station's.
TEST(StiffClayWet, AverageStrength) {
  SoilModel s;
  s.layer(2, 0, 120, {0.1, 30, 60, 90, 119.9}, Soil{4, 0, 0.005}, Soil{10, 0, 0.005}, 500);
  s.layer(2, 120, 240, {120.1, 150, 180, 210, 239.9}, Soil{10, 0, 0.005}, Soil{16, 0, 0.005}, 500);
  s.unit_weight(0.03);
  auto strength = [](double top, double bottom, double z0, double x) {
    return top + (bottom - top) / 120 * (x - z0);
  };
  STFWPY(s.k, 1, 1);
  EXPECT_NEAR(s.k.eqcur.CAEQ, (4 + strength(4, 10, 0, 119.9)) / 2, 1e-12);
  STFWPY(s.k, 1, 2);
  EXPECT_NEAR(s.k.eqcur.CAEQ, (strength(10, 16, 120, 120.1) + strength(10, 16, 120, 239.9)) / 2,
              1e-12);

  // Two stations at one depth average over nothing: the strength there.
  SoilModel t;
  t.layer(2, 0, 120, {60}, Soil{10, 0, 0.005}, 500);
  t.layer(2, 120, 240, {180, 180}, Soil{10, 0, 0.005}, Soil{16, 0, 0.005}, 500);
  t.unit_weight(0.03);
  STFWPY(t.k, 1, 2);
  EXPECT_EQ(t.k.eqcur.CAEQ, t.k.eqcur.CEQ);
  EXPECT_NEAR(t.k.eqcur.CAEQ, 13, 1e-12);
}

// Stiff clay without free water, same soil: pu = (0.5 z + 3 b) ca + gamma b z = 1063.2,
// y50 = 2.5 E50 b = 0.3.
TEST(StiffClayDry, CurveOfOneStation) {
  struct Case {
    const char* what;
    double X;
    Soil top, bottom;
    std::function<void(SoilModel&)> set;
    std::vector<PointCase> points;
  } cases[] = {
      // pu at 16 y50, then flat to 18 and 20 y50.
      {"static",
       60,
       {10, 0, 0.005},
       {10, 0, 0.005},
       [](SoilModel&) {},
       {{2, 4.7999998787418012e-05, 59.788129316644117},
        {12, 0.48000000715255742, 597.88129916966056},
        {15, 4.8, 1063.2},
        {16, 5.4, 1063.2},
        {17, 6.0, 1063.2}}},
      // N = 10: k = 1.6, the last point at 1.25 (16 + 9.6) y50 = 32 y50.
      {"cyclic",
       60,
       {10, 0, 0.005},
       {10, 0, 0.005},
       [](SoilModel& s) {
         s.k.runcom.KLOAD = 0;
         s.k.runcom.CYCLES = 10;
       },
       {{12, 0.48000000715255742, 531.6},
        {15, 4.8, 945.33333085505035},
        {16, 7.200000071525575, 1046.1833079455907},
        {17, 9.6000001430511492, 1063.2}}},
      // A loading code other than 0 and 1: the static curve, its last points placed with
      // N = CYCLES.
      {"other loading code",
       60,
       {10, 0, 0.005},
       {10, 0, 0.005},
       [](SoilModel& s) {
         s.k.runcom.KLOAD = 2;
         s.k.runcom.CYCLES = 10;
       },
       {{12, 0.48000000715255742, 597.88129916966056},
        {15, 4.8, 1063.2},
        {16, 7.200000071525575, 1063.2},
        {17, 9.6000001430511492, 1063.2}}},
      // A slope falling away reduces pu as much as a rising one: 1063.2/(1 + tan 10 deg).
      {"negative slope",
       60,
       {10, 0, 0.005},
       {10, 0, 0.005},
       [](SoilModel& s) { s.k.epinp.SLOPEE = -10; },
       {{12, 0.48000000715255742, 508.26117269361504}, {17, 6.0, 903.83037495626229}}},
      // Strength from 10 to 30 over the layer: at 500 c = 26.67 and ca = 18.33, and pu is
      // limited by 9 c b = 5760 (9 ca b would be 3960).
      {"limit with the strength at the station",
       500,
       {10, 0, 0.005},
       {30, 0, 0.005},
       [](SoilModel&) {},
       {{12, 0.48000000715255742, 3239.0860451629464}, {17, 6.0, 5760}}},
  };
  for (const Case& c : cases) {
    SoilModel s;
    s.layer(3, 0, 600, {c.X}, c.top, c.bottom, 500);
    s.unit_weight(0.03);
    c.set(s);
    auto model = stiff_clay_dry_model();
    const auto curves = s.curves(*model, 1, 1);
    test::expect_points(curves[0], c.points, c.what);
    EXPECT_EQ(curves[0][0].p, 0.0) << c.what;
  }
}

TEST(StiffClayDry, StaticLoadingCountsOneCycle) {
  SoilModel s;
  s.layer(3, 0, 600, {60}, Soil{10, 0, 0.005}, 500);
  s.unit_weight(0.03);
  s.k.runcom.CYCLES = 100;
  STFNPY(s.k, 1, 1);
  EXPECT_EQ(s.k.runcom.CYCLES, 1.0);
  s.k.runcom.KLOAD = 0;
  s.k.runcom.CYCLES = 100;
  STFNPY(s.k, 1, 1);
  EXPECT_EQ(s.k.runcom.CYCLES, 100.0);
}

}  // namespace
}  // namespace kerlan
