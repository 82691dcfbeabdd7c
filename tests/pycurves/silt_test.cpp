// The silt model: the three point schemes, slopes, closely spaced elements, a cohesion of 0.
// Expected values are worked out by hand from the formulas of the model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "pycurves/models.h"
#include "pycurves/soil_model.h"

namespace kerlan {
namespace {

using test::PointCase;
using test::Soil;
using test::SoilModel;

// Silt of phi 30 degrees, c 1, gamma 0.03 at z = X = 60, width 24: pst 321.67, the
// cohesion part Puc = (3 + gamma z/c + 0.5 z/b) c b = 145.2, A 1.23 at z/b 2.5, so
// Pu-phi = A pst = 395.65 and pm = 1.5 pst + Puc = 627.70; ym 0.4, yu 0.9.
TEST(Silt, CurveOfOneStation) {
  struct Case {
    const char* what;
    double ksub;
    int side;
    std::function<void(SoilModel&)> set;
    std::vector<PointCase> points;
  } cases[] = {
      // Scheme 1: the parabola meets k z y at yk = 0.069, below ym.
      {"scheme 1",
       90,
       1,
       [](SoilModel&) {},
       {{2, 0.034589366082800242, 186.78257684712131},
        {3, 0.069178732165600484, 373.56515369424261},
        {8, 0.23458936608280023, 536.0575246512584},
        {13, 0.4, 627.6986395094649},
        {14, 0.56666666666666676, 550.34872318399277},
        {16, 0.9, 395.6488905330487},
        {17, 1.0800000429153442, 395.6488905330487}}},
      // Scheme 2: yk = 0.88 beyond ym; k z y meets the line through (ym, pm) at
      // y2 = 0.596, held by points 8 and 9.
      {"scheme 2",
       15,
       1,
       [](SoilModel&) {},
       {{2, 0.074530710544869788, 67.077639490382808},
        {8, 0.59624568435895831, 536.62111592306246},
        {9, 0.59624568435895831, 536.62111592306246},
        {10, 0.6468714036324652, 513.12574502472683},
        {14, 0.84937428072649301, 419.14426143138445},
        {15, 0.9, 395.64889053304881},
        {17, 1.0800000429153442, 395.6488905330487}}},
      // Scheme 3: k z y reaches Pu-phi only at yp = 1.319, beyond yu.
      {"scheme 3",
       5,
       1,
       [](SoilModel&) {},
       {{2, 0.10990246959251353, 32.970740877754061},
        {12, 1.2089271655176488, 362.67814965529465},
        {13, 1.3188296351101623, 395.6488905330487},
        {14, 1.3847710539789728, 395.6488905330487},
        {17, 1.5825956250188922, 395.6488905330487}}},
      // Cyclic tables: A 0.98 at z/b 2.5.
      {"cyclic",
       90,
       1,
       [](SoilModel& s) { s.k.runcom.KLOAD = 0; },
       {{3, 0.051306934540891781, 277.05744652081563},
        {13, 0.4, 627.6986395094649},
        {17, 1.0800000429153442, 315.23245061480452}}},
      // An excavation rising at 20 degrees: the sloping Rankine Ka = 0.4142 in the wedge,
      // its sloping form and the factor 1/(1 + tan 20 deg) on the cohesion part.
      {"rising slope",
       90,
       1,
       [](SoilModel& s) { s.k.epinp.SLOPEE = 20; },
       {{3, 0.024933103887847412, 134.63876099437601},
        {13, 0.4, 349.55806819793509},
        {17, 1.0800000429153442, 199.34538279096893}}},
      // The backfill side keeps the sloping Ka, with the plain wedge and no factor.
      {"rising slope, backfill side",
       90,
       2,
       [](SoilModel& s) { s.k.epinp.SLOPEE = 20; },
       {{3, 0.06814095108597544, 367.96113586426736},
        {13, 0.4, 622.45817493638174},
        {17, 1.0800000429153442, 391.3517095164845}}},
      // A falling slope: the sloping Ka and the factor on the cohesion part, the plain wedge.
      {"falling slope",
       90,
       1,
       [](SoilModel& s) { s.k.epinp.SLOPEE = -20; },
       {{3, 0.067663515913715708, 365.38298593406483},
        {13, 0.4, 583.71212154926775},
        {17, 1.0800000429153442, 391.3517095164845}}},
      // A continuous wall: the passive wedge with 10 degrees of wall friction,
      // b X gamma Kp = 178.99, Puc = 2 c sqrt(Kp) b = 97.70; A, B and the deflections over
      // BREF 12.
      {"continuous wall",
       90,
       1,
       [](SoilModel& s) { s.continuous(1); },
       {{3, 0.02740032383289457, 147.96174869763067},
        {13, 0.2, 366.19157309848987},
        {17, 0.54000002145767212, 157.51231954456497}}},
  };
  for (const Case& c : cases) {
    SoilModel s;
    s.layer(5, 0, 600, {60}, Soil{1, 30, 0}, c.ksub);
    s.unit_weight(0.03);
    c.set(s);
    auto model = silt_model();
    test::expect_points(s.curves(*model, 1, 1)[c.side - 1], c.points, c.what);
  }
}

// Ka = cos t (cos t - r)/(cos t + r), r = sqrt(cos^2 t - cos^2 phi), for a slope t of 20
// degrees either way and phi of 30: 0.4142.
TEST(Silt, SlopingActiveCoefficient) {
  for (double slope : {20.0, -20.0}) {
    SoilModel s;
    s.layer(5, 0, 600, {60}, Soil{1, 30, 0}, 90);
    s.unit_weight(0.03);
    s.k.epinp.SLOPEE = slope;
    auto model = silt_model();
    s.curves(*model, 1, 1);
    EXPECT_NEAR(s.k.eqcur.KAEQ, 0.4142037713129846, 1e-14) << "slope " << slope;
  }
}

// Neither cohesion nor unit weight: the bearing factor 3 + 0/0 is no number, and the
// cohesion part takes 9 c b = 0.
TEST(Silt, NoCohesionPartWithoutCohesion) {
  SoilModel s;
  s.layer(5, 0, 600, {60}, Soil{0, 30, 0}, 90);
  s.unit_weight(0.0);
  auto model = silt_model();
  s.curves(*model, 1, 1);
  const std::vector<std::string> out = s.out();
  ASSERT_GE(out.size(), 5u);
  EXPECT_EQ(out[4].substr(60, 10), " 0.000E+00") << out[4];
}

TEST(Silt, StationAtTheSurfaceResistsNothing) {
  SoilModel s;
  s.layer(5, 0, 600, {0}, Soil{1, 30, 0}, 90);
  s.unit_weight(0.03);
  auto model = silt_model();
  const Curve c = s.curves(*model, 1, 1)[0];
  const std::vector<PointCase> expected = {
      {2, 0.02, 0}, {3, 0.04, 0}, {13, 0.4, 0}, {16, 0.9, 0}, {17, double(1.2f) * 0.9, 0}};
  for (const PointCase& e : expected) {
    EXPECT_NEAR(c[e.j - 1].y, e.y, 1e-15) << "point " << e.j;
    EXPECT_EQ(c[e.j - 1].p, 0.0) << "point " << e.j;
  }
}

}  // namespace
}  // namespace kerlan
