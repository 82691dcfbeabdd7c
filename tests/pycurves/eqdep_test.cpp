// The equivalent depth of a layer under others: the closed forms of soft clay and stiff clay
// without free water, the step integrations of stiff clay with free water, sand and silt,
// and two-layer profiles whose integral and equivalent depth are worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "pycurves/generators.h"
#include "pycurves/models.h"
#include "pycurves/pygen.h"
#include "pycurves/soil_model.h"

namespace kerlan {
namespace {

using test::Soil;
using test::SoilModel;

// A profile of two layers, the upper one of code 1 from 0 to 120, the lower of `code` from
// 120 to 240 with its first station at 120.1; one unit weight.
struct Profile {
  i32 code;
  i32 kload;
  Soil soil;
  double gamma, width;
  std::function<void(SoilModel&)> set = [](SoilModel&) {};
};

// The profile built, ready for its lower layer's generator.
struct Built {
  SoilModel s;
  i32 code;
  explicit Built(const Profile& p) : s(p.kload), code(p.code) {
    s.k.epinp.WP = p.width;
    s.k.epinp.WA = 4 * p.width;
    s.layer(1, 0, 120, {60}, p.soil, 90);
    s.layer(p.code, 120, 240, {120.1, 150, 180, 210, 239.9}, p.soil, 90);
    s.unit_weight(p.gamma);
    p.set(s);
  }
  // XEQ(2) that the generator of the lower layer finds under an upper layer of integral R.
  double depth(double R) {
    s.k.soilpr.SUMPU(1) = R;
    generator_for(code)(s.k, 1, 2);
    return s.k.soilpr.XEQ(2);
  }
};

double equivalent_depth(const Profile& p, double R) {
  return Built(p).depth(R);
}

const Profile kSoftClay{1, 1, {5, 0, 0.02}, 0.04, 12};
const Profile kSoftClayCyclic{1, 0, {5, 0, 0.02}, 0.04, 12};
const Profile kStiffDry{3, 1, {10, 0, 0.005}, 0.04, 12};

// Soft clay, b 12, c 5, gamma 0.04: xr = 6 b c/(b gamma + 0.5 c) = 120.805, Rr = 43489.93;
// stiff clay without free water, c = ca = 10: xt = (9c - 3ca) b/(b gamma + 0.5c) = 131.387,
// Rt = 94598.5.
TEST(EquivalentDepth, ClosedForms) {
  struct Case {
    const Profile& p;
    double R, expected;
  } cases[] = {
      {kSoftClay, 10000, 41.38087844364498},  // (sqrt(B^2 + 4 A R) - B)/(2A)
      {kSoftClay, 43489.93288590604, 120.80536912751678},
      {kSoftClay, 50000, 132.86104896843153},  // xr + (R - Rr)/(9 b c)
      // Cyclic: below Rr the static quadratic, beyond it the plateau 0.72 of 9 b c.
      {kSoftClayCyclic, 10000, 41.38087844364498},
      {kSoftClayCyclic, 50000, 202.4263212908348},
      {kStiffDry, 94598.54014598539, 131.3868613138686},
      {kStiffDry, 2 * 94598.54014598539, 218.978102189781},
      {kStiffDry, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(equivalent_depth(c.p, c.R), c.expected, 1e-10 * (1 + c.expected))
        << "code " << c.p.code << ", R = " << c.R;
}

// The step integrations. R_k is the integral after k steps of h = xt/n, summed by hand with
// the tables of each model (sand and silt: A in double values): R = R_k gives k h exactly,
// since the integral must exceed R to end the search; R = 0 gives 0; R beyond R_n the
// constant deep resistance.
TEST(EquivalentDepth, StepIntegrations) {
  const Profile wet{2, 1, {10, 0, 0.005}, 0.03, 24};
  const Profile wet_cyclic{2, 0, {10, 0, 0.005}, 0.03, 24};
  const Profile sand{4, 1, {0, 30, 0}, 0.0347, 24};
  const Profile sand_cyclic{4, 0, {0, 30, 0}, 0.0347, 24};
  // Closely spaced elements with KCONT 1: the table read at z/BREF.
  const Profile sand_bref{4, 1, {0, 30, 0}, 0.0347, 24, [](SoilModel& s) { s.continuous(1); }};
  const Profile silt{5, 1, {1, 30, 0}, 0.03, 24};
  struct Case {
    const char* what;
    const Profile& p;
    double h;
    std::vector<std::pair<int, double>> sums;  // k, R_k
    double beyond_R, beyond;                   // R_n + 1000 and its depth
  } cases[] = {
      {"stiff clay with free water",
       wet,
       1.860785713978871,
       {{10, 642.7915968459406}, {25, 3868.6099468759485}},
       9330.040311170183 + 1000,
       78.7610247070707},
      {"stiff clay with free water, cyclic",
       wet_cyclic,
       1.860785713978871,
       {{10, 1257.939907207656}, {25, 3945.4939478185584}},
       6540.682195253759 + 1000,
       85.65260017249943},
      {"sand",
       sand,
       3.2740136166847873,
       {{10, 4660.394623264958}, {60, 199185.9932617155}},
       808608.1886924 + 1000,
       327.79659627467476},
      {"sand, cyclic",
       sand_cyclic,
       3.2740136166847873,
       {{10, 2300.1986703259645}, {60, 192159.7613758135}},
       801581.956806498 + 1000,
       327.79659627467476},
      {"sand, width BREF",
       sand_bref,
       3.2740136166847873,
       {{10, 3344.875175591377}, {60, 191280.01646173908}},
       800702.2118924236 + 1000,
       327.79659627467476},
      {"silt",
       silt,
       6.547924540717278,
       {{10, 23609.27527346431}, {30, 214436.0611946547}},
       799148.3083671228 + 1000,
       327.81230609566677},
  };
  for (const Case& c : cases) {
    Built b(c.p);
    for (const auto& [k, R] : c.sums)
      EXPECT_NEAR(b.depth(R), k * c.h, 1e-9 * c.h) << c.what << ", k = " << k;
    EXPECT_LT(std::fabs(b.depth(0)), 1e-12 * c.h) << c.what;
    EXPECT_NEAR(b.depth(c.beyond_R), c.beyond, 1e-9 * c.beyond) << c.what;
    double before = 0;
    for (int i = 1; i <= 60; ++i) {
      const double x = b.depth(c.beyond_R * i / 50);
      EXPECT_GE(x, before) << c.what << ": XEQ falls at R = " << c.beyond_R * i / 50;
      before = x;
    }
  }
  // Sand of 30 degrees: Kp = tan^2(pi'/4 + phi/2) = 3.00003 with pi' = 3.1416 (single), and
  // the wedge meets the flow at xt = 100 h = 13.642 b.
  Built b(sand);
  b.depth(0);
  EXPECT_NEAR(b.s.k.eqcur.KPEQ, 3.0000334402688895, 1e-13);
}

// With a loading code other than 0 and 1 the stiff clay with free water integrates nothing,
// and its extrapolation divides by zero: the curves of the layer are no numbers.
TEST(EquivalentDepth, OtherLoadingCodeOfStiffClayWithFreeWater) {
  const Profile p{2, 2, {10, 0, 0.005}, 0.03, 24};
  EXPECT_EQ(equivalent_depth(p, 100), std::numeric_limits<double>::infinity());
}

// The integral of a sand or silt layer: the trapezoids of the ultimate resistance (A ps)
// of its stations, and below the last station down to the layer bottom that station's
// resistance (sand: 160.46, silt: 92.82 here).
TEST(EquivalentDepth, FrictionLayerIntegralsReachTheLayerBottom) {
  struct Case {
    i32 code;
    Soil soil;
    double gamma, expected;
  } cases[] = {
      {4, {0, 35, 0}, 0.0347, 85205.25982836816},
      {5, {1, 30, 0}, 0.03, 50120.00209175995},
  };
  for (const Case& c : cases) {
    SoilModel s;
    s.layer(c.code, 0, 120, {0.1, 30, 60, 90, 119.9}, c.soil, 90);
    s.unit_weight(c.gamma);
    generator_for(c.code)(s.k, 1, 1);
    EXPECT_NEAR(s.k.soilpr.SUMPU(1), c.expected, 1e-9) << "code " << c.code;
  }
}

// Soft clay (c 5, gamma 0.04, width 24) over sand (phi 30): SUMPU(1) = sum of pu dX of the
// clay at its stations 2 to 5, pu = min(3 + gamma z/c + 0.5 z/b, 9) c b; XEQ(2) from the
// sand integration of that sum; the first curve of the sand takes pst at z = XEQ(2) + 0.1
// and A at X/b = 5.004 (0.88): pu = 0.88 x 1508.81.
TEST(EquivalentDepth, SoftClayOverSand) {
  SoilModel s;
  s.layer(1, 0, 120, {0.1, 30, 60, 90, 119.9}, Soil{5, 0, 0.02}, 90);
  s.layer(4, 120, 240, {120.1, 150, 180, 210, 239.9}, Soil{0, 30, 0}, 90);
  s.unit_weight(0.04);
  PYDISP(s.k, 1);
  EXPECT_NEAR(s.k.soilpr.SUMPU(1), 74205.75460000001, 1e-9);
  EXPECT_NEAR(s.k.soilpr.XEQ(2), 124.62217682129526, 1e-10);
  auto sand = sand_model();
  const Curve c = s.curves(*sand, 2, 6)[0];
  EXPECT_NEAR(c[15].y, 0.9, 1e-15);
  EXPECT_NEAR(c[15].p, 1327.7532359230747, 1e-9);
}

// Stiff clay without free water (c = ca = 10, gamma 0.03) over soft clay (c 5): SUMPU(1) =
// the trapezoids of pu = (0.5 z + 3 b) ca + gamma b z over the clay's stations; XEQ(2) from
// the soft-clay closed form of that sum.
TEST(EquivalentDepth, StiffClayOverSoftClay) {
  SoilModel s;
  s.layer(3, 0, 120, {0.1, 30, 60, 90, 119.9}, Soil{10, 0, 0.005}, 500);
  s.layer(1, 120, 240, {120.1, 150, 180, 210, 239.9}, Soil{5, 0, 0.02}, 90);
  s.unit_weight(0.03);
  PYDISP(s.k, 1);
  EXPECT_NEAR(s.k.soilpr.SUMPU(1), 127371.36000000002, 1e-9);
  EXPECT_NEAR(s.k.soilpr.XEQ(2), 190.87377115003454, 1e-10);
}

}  // namespace
}  // namespace kerlan
