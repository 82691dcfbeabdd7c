// The sand model: its resistances and coefficients, the curve of four pieces at one station,
// the layer integral, and its report block and records. Expected values are worked out by
// hand from the formulas of the model (wedge, flow, passive wedge, A and B tables).
#include <gtest/gtest.h>

#include <functional>

#include "pycurves/frictional.h"
#include "pycurves/generators.h"
#include "pycurves/models.h"
#include "pycurves/soil_model.h"

namespace kerlan {
namespace {

using test::PointCase;
using test::Soil;
using test::SoilModel;

constexpr double kPhi35 = 35 * double(3.1416f) / 180;

TEST(Friction, WedgeFlowAndPassiveCoefficients) {
  auto owner = test::fresh_state();
  Kerlan& k = *owner;
  k.runcom.PI = double(3.1416f);
  const Wedge w = wedge_of(k, kPhi35);
  EXPECT_NEAR(wedge_resistance(w, 0.0347, 60, 24, w.Ka), 541.92240136963, 1e-9);
  EXPECT_NEAR(flow_resistance(w, 0.0347, 60, 24), 2688.0933121626, 1e-9);
  // Passive coefficients of a continuous wall, phi 30 degrees: wall friction phi/2 (sand)
  // and 10 degrees (silt).
  const double phi = 30 * double(3.1416f) / 180;
  EXPECT_NEAR(passive_coefficient(phi, std::cos(phi / 2), std::sin(3 * phi / 2), 0), 4.977, 5e-4);
  const double dw = double(0.17453332f);
  EXPECT_NEAR(passive_coefficient(phi, 0.9848076840296858, std::sin(phi + dw), 0), 4.143, 5e-4);
}

TEST(Friction, CoefficientsOverRelativeDepth) {
  auto owner = test::fresh_state();
  Kerlan& k = *owner;
  set_xbgrid(k);
  k.epinp.WP = 24;
  k.pymod.SOVB = 4;
  k.pymod.BREF = 12;
  k.pymod.KCONT = 1;
  struct Case {
    double X;
    const CoefTable& T;
    double expected;
  } cases[] = {
      {60, ASTAT, double(1.23f)},                       // on a grid point, x/b 2.5
      {6, ASTAT, (double(2.83f) + double(2.48f)) / 2},  // midway on the first segment
      {144, ASTAT, double(0.88f)},                      // x/b 6
      {240, BSTAT, double(0.50f)},                      // beyond the grid: flat
      {240, BCYCL, double(0.55f)},
      {84, ACYCL, (double(0.94f) + double(0.90f)) / 2},  // x/b 3.5
  };
  for (const Case& c : cases) EXPECT_NEAR(ABCOEF(k, c.X, c.T), c.expected, 1e-15) << "X = " << c.X;
  // Closely spaced elements with KCONT 1 take the relative depth over BREF.
  k.pymod.SOVB = 1;
  EXPECT_NEAR(ABCOEF(k, 30, ASTAT), double(1.23f), 1e-15);
  k.pymod.KCONT = 0;
  EXPECT_NEAR(ABCOEF(k, 30, ASTAT), double(2.11f) + (double(1.76f) - double(2.11f)) * 0.5, 1e-15);
}

// The four pieces join: the line k z y meets the parabola at yk, the parabola reaches pm at
// ym, the straight line from (ym, pm) reaches pu at yu.
TEST(Friction, PiecesOfTheCurveJoin) {
  for (double kz : {5400.0, 1800.0, 300.0}) {
    PieceCurve c;
    c.pu = 666.56;
    c.pm = 466.05;
    c.ym = 0.4;
    c.yu = 0.9;
    c.kz = kz;
    c.form(false);
    EXPECT_NEAR(c.C * std::pow(c.yk, 1 / c.n), kz * c.yk, 1e-9 * kz * c.yk) << kz;
    EXPECT_NEAR(c.C * std::pow(c.ym, 1 / c.n), c.pm, 1e-9 * c.pm) << kz;
    EXPECT_NEAR(c.pm + c.m * (c.yu - c.ym), c.pu, 1e-9 * c.pu) << kz;
    // A line too soft for the parabola: the curve shrinks until k z y reaches pu at yu.
    const bool soft = c.yk > c.yu;
    EXPECT_EQ(soft, kz == 300.0) << kz;
    c.fit_initial_slope();
    if (soft) {
      EXPECT_NEAR(kz * c.yu, c.pu, 1e-9 * c.pu);
    }
  }
}

// Sand of phi 35 degrees and unit weight 0.0347 at X = z = 60, width 24: pst 541.92, psd
// 2688.1, A 1.23, B 0.86 at x/b 2.5, so pu = A pst and pm = B pst; ym = 0.4, yu = 0.9.
TEST(Sand, CurveOfOneStation) {
  struct Case {
    const char* what;
    double ksub;
    std::function<void(SoilModel&)> set;
    std::vector<PointCase> points;
  } cases[] = {
      // yk = 0.0386 below ym/5: the first points at yk/2 and yk on k z y.
      {"static",
       90,
       [](SoilModel&) {},
       {{2, 0.019296135843433874, 104.19913355454293},
        {3, 0.038592271686867748, 208.39826710908585},
        {8, 0.21929613584343388, 378.95969207703109},
        {13, 0.4, 466.05327293014682},
        {14, 0.56666666666666676, 532.8903699604308},
        {16, 0.9, 666.56456402099855},
        {17, 1.0800000429153442, 666.56456402099855}}},
      // Cyclic tables: A 0.98, B 0.77.
      {"cyclic",
       90,
       [](SoilModel& s) { s.k.runcom.KLOAD = 0; },
       {{2, 0.024419735690535991, 131.86657272889434},
        {3, 0.048839471381071982, 263.73314545778868},
        {8, 0.224419735690536, 367.84461337825394},
        {13, 0.4, 417.28023871826815},
        {14, 0.56666666666666676, 455.21481370504216},
        {16, 0.9, 531.08396367859018},
        {17, 1.0800000429153442, 531.08396367859018}}},
      // yk beyond yu: the curve shrinks to yu = pu/(k z) = 2.2219, ym = 0.9875, and runs on
      // k z y up to ym.
      {"soft initial slope",
       5,
       [](SoilModel&) {},
       {{2, 0.049375152890444342, 14.812545867133302},
        {3, 0.098750305780888684, 29.625091734266604},
        {8, 0.54312668179488777, 162.93800453846632},
        {13, 0.98750305780888681, 296.25091734266607},
        {14, 1.3989626652292564, 419.68879956877691},
        {16, 2.2218818800699953, 666.56456402099855},
        {17, 2.6662583620315785, 666.56456402099855}}},
      // yk above ym/5: the first points at ym/20 and ym/10 on k z y.
      {"yk above ym/5",
       30,
       [](SoilModel&) {},
       {{2, 0.02, 36},
        {3, 0.04, 72},
        {8, 0.22000000000000003, 379.37789555011346},
        {13, 0.4, 466.05327293014682},
        {16, 0.9, 666.56456402099855}}},
      // Continuous wall, KCONT 0: the passive wedge gamma X b Kp = 367.60 with b.
      {"continuous wall",
       90,
       [](SoilModel& s) { s.continuous(0); },
       {{2, 0.010676945441735187, 57.655505385370006},
        {3, 0.021353890883470374, 115.31101077074001},
        {8, 0.21067694544173518, 253.53615040007446},
        {13, 0.4, 316.13754718268035},
        {16, 0.9, 452.1502123214899},
        {17, 1.0800000429153442, 452.1502123214899}}},
      // KCONT 1: A, B (0.88, 0.50 at x/b 5) and the deflections over BREF 12.
      {"continuous wall, BREF",
       90,
       [](SoilModel& s) { s.continuous(1); },
       {{2, 0.0010916191218530522, 5.894743258006482},
        {3, 0.0021832382437061044, 11.789486516012964},
        {8, 0.10109161912185305, 121.39147902016413},
        {13, 0.2, 183.80089646749681},
        {14, 0.28333333333333338, 230.36378965497539},
        {16, 0.45, 323.48957602993244},
        {17, 0.54000002145767212, 323.48957602993244}}},
      // Excavation sloping at 10 degrees: the sloping wedge 360.16.
      {"slope",
       90,
       [](SoilModel& s) { s.k.epinp.SLOPEE = 10; },
       {{2, 0.010349159257542342, 55.885459990728648},
        {3, 0.020698318515084684, 111.7709199814573},
        {8, 0.21034915925754236, 248.27108378563554},
        {13, 0.4, 309.73841910087737},
        {16, 0.9, 442.9979710055045},
        {17, 1.0800000429153442, 442.9979710055045}}},
  };
  for (const Case& c : cases) {
    SoilModel s;
    s.layer(4, 0, 600, {60}, Soil{0, 35, 0}, c.ksub);
    s.unit_weight(0.0347);
    c.set(s);
    auto model = sand_model();
    const auto curves = s.curves(*model, 1, 1);
    test::expect_points(curves[0], c.points, c.what);
    EXPECT_EQ(curves[0][0].y, 0.0);
    EXPECT_EQ(curves[0][0].p, 0.0);
  }
}

TEST(Sand, SlopeSignAndSides) {
  auto run = [](double slope) {
    SoilModel s;
    s.layer(4, 0, 600, {60}, Soil{0, 35, 0}, 90);
    s.unit_weight(0.0347);
    s.k.epinp.SLOPEE = slope;
    auto model = sand_model();
    return s.curves(*model, 1, 1);
  };
  const auto flat = run(0), up = run(10), down = run(-10), tiny = run(1e-14);
  for (int j = 0; j < kCurvePoints; ++j) {
    EXPECT_EQ(down[0][j].p, up[0][j].p) << "the size of the slope counts, not its sign";
    EXPECT_EQ(up[1][j].p, flat[1][j].p) << "the backfill side has no slope";
    EXPECT_EQ(tiny[0][j].p, flat[0][j].p) << "a slope of 1e-14 degrees is below the threshold";
  }
  EXPECT_LT(up[0][16].p, flat[0][16].p);
}

TEST(Sand, StationAtTheSurfaceResistsNothing) {
  SoilModel s;
  s.layer(4, 0, 600, {0}, Soil{0, 35, 0}, 90);
  s.unit_weight(0.0347);
  auto model = sand_model();
  const Curve c = s.curves(*model, 1, 1)[0];
  // The points of a curve with yk = 2b: ym/20, ym/10, nine steps to ym = 0.4, then to
  // yu = 0.9 and 1.2 yu.
  const std::vector<PointCase> expected = {{2, 0.02, 0},
                                           {3, 0.04, 0},
                                           {4, 0.076, 0},
                                           {13, 0.4, 0},
                                           {14, 1.7 / 3, 0},
                                           {16, 0.9, 0},
                                           {17, double(1.2f) * 0.9, 0}};
  for (const PointCase& e : expected) {
    EXPECT_NEAR(c[e.j - 1].y, e.y, 1e-15) << "point " << e.j;
    EXPECT_EQ(c[e.j - 1].p, 0.0) << "point " << e.j;
  }
}

}  // namespace
}  // namespace kerlan
