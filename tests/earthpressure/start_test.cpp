// Overburden stress and earth-pressure coefficients of the working layers: the level and
// sloping active coefficients against their closed forms with the single-precision degree
// divisor, the backfill-slope warning, the optional coefficient, and the effective and
// total stresses at the layer tops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "earthpressure/ep_state.h"

namespace kerlan::test {
namespace {

const std::string kWarning =
    "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.";

int count_of(const std::string& text, const std::string& s) {
  int n = 0;
  for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
  return n;
}

void coefficients_only(Kerlan& k) {
  working_layers(k);
  START(k);
}

// tan^2(45 - phi/2) with the degree divisor 57.2958 in single precision: phi 30 gives
// 0.33333306 (tan(0.52359818) = 0.57735003), and the passive 2.999995; 1 - sin 30 =
// 0.50000016. The sloping form cos b (cos b - r)/(cos b + r), r^2 = cos^2 b - cos^2 phi,
// gives 0.34952 for phi 30, b 10.
TEST(Coefficients, LevelAndSlopingBackfill) {
  struct Case {
    const char* name;
    double phi, beta;
    i32 id;
    double ka, sqka, kp, k0, tol;
    int warnings;
  } cases[] = {
      {"level, phi 30", 30, 0, 4, 0.33333306, 0.57735003, 2.999995, 0.50000016, 1e-8, 0},
      {"sloping, phi 30, beta 10", 30, 10, 4, 0.34952, std::sqrt(0.34952), 2.999995, 0.50000016,
       1e-5, 0},
      {"negative slope", 30, -10, 4, 0.34952, std::sqrt(0.34952), 2.999995, 0.50000016, 1e-5, 0},
      {"slope steeper than the sand", 20, 25, 4, std::pow(std::tan(35.0 * M_PI / 180), 2),
       std::tan(35.0 * M_PI / 180), std::pow(std::tan(55.0 * M_PI / 180), 2),
       1 - std::sin(20.0 * M_PI / 180), 1e-6, 1},
      {"slope steeper than a silt: no warning", 20, 25, 5, 0.4902906, 0.7002075, 2.0396, 0.65798,
       1e-4, 0},
      {"slope as steep as the sand", 25, 25, 4, 0.4058, 0.6370, 2.4639, 0.57738, 1e-4, 1},
      // Without friction the divisor leaves tan(45/57.2958) = 0.99999946.
      {"no friction", 0, 0, 1, 0.99999892, 0.99999946, 0.99999892, 1, 1e-8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep_state(2, 5.0, 20.0, {{c.id, 10.0, 18.0, 0.0, c.phi}});
    k->epinp.SLOPEB = c.beta;
    coefficients_only(*k);
    const EPWORK& w = k->epwork;
    ASSERT_EQ(w.NL, 2);
    for (i32 L = 1; L <= 2; ++L) {
      EXPECT_NEAR(w.KA(L), c.ka, c.tol);
      EXPECT_NEAR(w.SQKA(L), c.sqka, c.tol);
      EXPECT_NEAR(w.KP(L), c.kp, c.tol * 10);
      EXPECT_NEAR(w.SQKP(L) * w.SQKP(L), w.KP(L), 1e-15);
      EXPECT_NEAR(w.K0(L), c.k0, c.tol);
    }
    // Only the working layer above the excavation level draws the warning, once in the
    // monitoring file and once in the output file.
    EXPECT_EQ(count_of(k->files.mon.text(), kWarning), c.warnings);
    EXPECT_EQ(count_of(k->files.out.text(), kWarning), c.warnings);
  }
}

// The table shows the coefficient of the formula; an optional coefficient above 1e-7 then
// takes its place and drops the cohesion term. With KEPOP 5 the optional coefficient is
// the active one in every layer, even where it is 0 (the cohesion term then remains).
TEST(Coefficients, OptionalCoefficient) {
  struct Case {
    const char* name;
    i32 kepop;
    double kopt;
    double ka, sqka;
    const char* row;  // the coefficient table shows the formula's coefficient
  } cases[] = {
      {"optional 0.5", 2, 0.5, 0.5, 0.0,
       "           1          1.000E+00         1.000E+00         5.000E-01"},
      {"optional 1e-7 does not count", 2, 1e-7, 0.99999892, 0.99999946,
       "           1          1.000E+00         1.000E+00         1.000E-07"},
      {"KEPOP 5 with an optional 0", 5, 0.0, 0.0, 0.99999946,
       "           1          1.000E+00         1.000E+00         0.000E+00"},
      {"KEPOP 5 with an optional 0.4", 5, 0.4, 0.4, 0.0,
       "           1          1.000E+00         1.000E+00         4.000E-01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep_state(2, 5.0, 20.0, {{1, 10.0, 18.0, 20.0, 0.0, c.kopt}});
    k->epwork.KEPOP = c.kepop;
    coefficients_only(*k);
    EXPECT_NEAR(k->epwork.KA(1), c.ka, 1e-7);
    EXPECT_NEAR(k->epwork.SQKA(1), c.sqka, 1e-7);
    const std::vector<std::string> l = lines(k->files.out);
    EXPECT_NE(std::find(l.begin(), l.end(), c.row), l.end());
  }
}

// SI, surface pressure 10 kPa, water at 1 m, excavation at 4 m: sand 0..2 m (18 kN/m3),
// undrained clay 2..4 m (20), clay 4..6 m with an optional coefficient (20), clay 6..8 m
// (20). Total stresses at the tops 10, 28, 46, 86, 126; effective, less 9.81 per metre
// below the water: 10, 28 (the cut at 1 m: 10 + 18), 36.19, 56.57, 76.95. The table shows
// the effective ones; the undrained clay above the excavation level and the one with the
// optional coefficient go on from the total stress.
TEST(Overburden, EffectiveAndTotalStress) {
  auto k = ep_state(2, 4.0, 1.0,
                    {{4, 2.0, 18.0, 0.0, 30.0},
                     {1, 2.0, 20.0, 30.0, 0.0},
                     {1, 2.0, 20.0, 30.0, 0.0, 0.6},
                     {1, 2.0, 20.0, 30.0, 0.0}});
  k->epinp.QSURF = 10.0;
  coefficients_only(*k);
  const EPWORK& w = k->epwork;
  ASSERT_EQ(w.NL, 5);
  const bool lsub[] = {false, true, true, true, true};
  const double sigvp[] = {10.0, 28.0, 46.0, 86.0, 126.0 - 5 * double(9.81f)};
  for (i32 L = 1; L <= 5; ++L) {
    SCOPED_TRACE(L);
    EXPECT_EQ(w.LSUB(L), lsub[L - 1]);
    EXPECT_NEAR(w.SIGVP(L), sigvp[L - 1], 1e-12);
  }
  const std::vector<std::string> l = lines(k->files.out);
  ASSERT_GE(l.size(), 13u);
  EXPECT_EQ(std::vector<std::string>(l.begin() + 8, l.begin() + 14),
            (std::vector<std::string>{"             0.000E+00                  1.000E+01",
                                      "             1.000E+00                  2.800E+01",
                                      "             2.000E+00                  3.619E+01",
                                      "             4.000E+00                  5.657E+01",
                                      "             6.000E+00                  7.695E+01", ""}));
}

// A layer top exactly at the water table, and one a tolerance above it, are in the water
// (no water pressure at that top yet); a top just above that is not.
TEST(Overburden, TopAtTheWaterTable) {
  const double t = double(1e-5f);
  for (double dwtb : {2.0, 2.0 + t / 2, 2.0 + 2 * t}) {
    SCOPED_TRACE(dwtb);
    auto k = ep_state(2, 4.0, 1000.0, {{4, 2.0, 18.0, 0.0, 30.0}, {4, 4.0, 18.0, 0.0, 30.0}});
    coefficients_only(*k);
    k->epwork.DWTBW = dwtb;
    START(*k);
    EXPECT_EQ(k->epwork.LSUB(2), dwtb < 2.0 + t);
    EXPECT_NEAR(k->epwork.SIGVP(2), 36.0, 1e-3);
  }
}

}  // namespace
}  // namespace kerlan::test
