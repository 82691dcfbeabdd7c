// The rows of the pressure distribution against hand computations of the row formulas:
// dry sand under its active coefficient, water on both sides of the wall with a line load,
// the floors of rows without pressure and the soil-water swap of undrained clay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "earthpressure/ep_state.h"
#include "shared/workvec.h"

namespace kerlan::test {
namespace {

// phi 30 with the single-precision degree divisor.
constexpr double kKa = 0.3333330555659103;
constexpr double kKp = 2.9999950001900317;
constexpr double kK0 = 0.5000001562442324;

// The twelve columns of row r but the depth and the envelope.
std::vector<double> columns(Kerlan& k, i32 r) {
  EPDIAG& d = k.epdiag;
  return {row(d.PNET, r),  row(d.PACT, r), row(d.PSURU, r), row(d.PPASS, r), row(d.PREST, r),
          row(d.PSOIL, r), row(d.PWAT, r), row(d.PUNIF, r), row(d.PSUR, r),  row(d.PTOT, r)};
}

// Dry level sand, 0.06 pci, 300 in deep, excavation at 120 in: above it every pressure is
// AMOD KA gamma z, the water term 0 times a negative height (-0.0); below it the soil,
// passive and at-rest pressures stay at the excavation level's stress of 7.2 psi.
TEST(PressureRows, DrySandUnderTheActiveCoefficient) {
  for (double amod : {1.0, 1.5}) {
    SCOPED_TRACE(amod);
    TempDir dir;
    auto k = ep_state(1, 120.0, 1000.0, {{4, 300.0, 0.06, 0.0, 30.0}});
    k->epinp.EPMOD = amod;
    k->epwork.KEPOP = 2;
    ASSERT_TRUE(generate(*k, dir).WRITTEN);
    EPDIAG& d = k->epdiag;
    EXPECT_EQ(k->epwork.NROW, 302);
    EXPECT_EQ(columns(*k, 1), std::vector<double>(10, 0.0));
    for (i32 r = 2; r <= 301; ++r) {
      SCOPED_TRACE(r);
      const double z = r - 1;
      ASSERT_EQ(row(d.ZST, r), z);
      ASSERT_EQ(row(d.ZCOPY, r), z);
      const double soil = z <= 120 ? amod * (kKa * (0.06 * z)) : amod * (kKa * 7.2);
      ASSERT_DOUBLE_EQ(row(d.PTOT, r), soil);
      ASSERT_EQ(row(d.PACT, r), row(d.PTOT, r));
      ASSERT_EQ(row(d.PSOIL, r), row(d.PTOT, r));
      ASSERT_EQ(row(d.PNET, r), row(d.PTOT, r));
      ASSERT_EQ(row(d.PWAT, r), 0.0);
      ASSERT_TRUE(std::signbit(row(d.PWAT, r)));
      if (z > 120) {
        ASSERT_DOUBLE_EQ(row(d.PPASS, r), amod * (kKp * 7.2));
        ASSERT_DOUBLE_EQ(row(d.PREST, r), amod * (kK0 * 7.2));
      }
    }
  }
}

// SI: 10 kPa on the surface, sand 18 kN/m3 over 0..2 m and 20 below, water behind the wall
// at 2 m (KWAT 1), excavation at 6 m, soil down to 10 m, wall 12 m; the stress at 6 m is 126 - 4
// x 9.81 = 86.76. Rows 81, 101, 141 lie at 4, 5 and 7 m, row 201 at the bottom of the soil. Without
// water in front: at 4 m A = KA (46
// + 2 x 10.19) + 2 x 9.81 = 41.7466 = PTOT, PSOIL = KA 66.38 - KA 10 = 18.7933, PWAT =
// 19.62; at 7 m A and S stay at KA 86.76 (+ 4 x 9.81) while the water grows to 5 x 9.81.
// With water in front at 4 m and a line load of 50 kN/m 3 m behind the wall: uF = 9.81 (z
// - 4) comes off the water, uE = 9.81 (min(z, 6) - 4) off the net and active pressures,
// and the load at the grid depth strictly above z (steps of 0.06 m, far form m = 0.5)
// adds to the net, surcharge, passive, at-rest and total columns.
TEST(PressureRows, WaterOnBothSidesAndALineLoad) {
  struct Case {
    const char* name;
    double dwte;
    bool line_load;
    std::vector<double> at4, at5, at7;  // PNET PACT PSURU PPASS PREST PSOIL PWAT PUNIF PSUR PTOT
  } cases[] = {
      {"water behind the wall only",
       100.0,
       false,
       {41.74664878795429, 38.41331823229519, 3.333330555659103, 218.7596664341517,
        52.810010791108716, 18.79331739306179, 19.6200008392334, 3.333330555659103, 0.0,
        41.74664878795429},
       {54.9533129039155, 51.6199823482564, 3.333330555659103, 259.13961464685684,
        67.71501259304573, 22.1899810894063, 29.430001258850098, 3.333330555659103, 0.0,
        54.9533129039155},
       {68.1599770198767, 64.8266464642176, 3.333330555659103, 299.519562859562, 82.62001439498275,
        25.58664478575081, 49.050002098083496, 3.333330555659103, 0.0, 77.9699774394934}},
      {"water in front at 4 m and a line load",
       4.0,
       true,
       {45.47116782242281, 38.41331823229519, 7.057849590127617, 222.48418546862024,
        56.53452982557723, 18.79331739306179, 19.6200008392334, 3.333330555659103,
        3.724519034468514, 45.47116782242281},
       {47.640822822719684, 41.8099819286397, 5.830840894079986, 261.63712498527775,
        70.21252293146661, 22.1899810894063, 19.6200008392334, 3.333330555659103,
        2.4975103384208834, 47.640822822719684},
       {49.748562890794645, 45.206645624984205, 4.541917265810434, 300.7281495697133,
        83.82860110513408, 25.58664478575081, 19.6200008392334, 3.333330555659103,
        1.2085867101513308, 49.74856289079464}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto k = ep_state(2, 6.0, 2.0, {{4, 2.0, 18.0, 0.0, 30.0}, {4, 8.0, 20.0, 0.0, 30.0}});
    k->epinp.DWTE = c.dwte;
    k->epinp.KWAT = 1;
    k->epinp.QSURF = 10.0;
    k->epwork.KEPOP = 2;
    if (c.line_load) one_surcharge(*k, 2, 50.0, 3.0);
    ASSERT_TRUE(generate(*k, dir).WRITTEN);
    EXPECT_EQ(k->epwork.SIGVP(3), 86.7599983215332);
    const std::pair<i32, const std::vector<double>*> rows[] = {
        {81, &c.at4}, {101, &c.at5}, {141, &c.at7}};
    for (const auto& [r, want] : rows) {
      SCOPED_TRACE(r);
      EXPECT_EQ(row(k->epdiag.ZST, r), (r - 1) / 20.0);
      const std::vector<double> got = columns(*k, r);
      for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], (*want)[i]) << i;
    }
    // Below the excavation the passive and at-rest pressures hold within the layer.
    EPDIAG& d = k->epdiag;
    EXPECT_EQ(row(d.PPASS, 201) - row(d.PSUR, 201), row(d.PPASS, 122) - row(d.PSUR, 122));
    EXPECT_EQ(row(d.PREST, 201) - row(d.PSUR, 201), row(d.PREST, 122) - row(d.PSUR, 122));
  }
}

// Clay (c 4 psi, 0.0723 pci, phi 0: KA 0.99999892) is in tension down to 110 in: rows 2..111
// carry the floor r x 1e-12 (single) in every active and soil column, the first row below
// carries its pressure. Undrained clay under water from the surface (c 5 psi, 0.07 pci):
// the soil term takes off the water, so where it is negative the water takes the soil's
// share, W + S = KA 0.07 z - 10 SQKA, and both floor when that is negative too.
TEST(PressureRows, FloorsAndTheSoilWaterSwap) {
  {
    TempDir dir;
    auto k = ep_state(1, 120.0, 1000.0, {{1, 300.0, 0.0723, 4.0, 0.0}});
    k->epwork.KEPOP = 2;
    ASSERT_TRUE(generate(*k, dir).WRITTEN);
    EPDIAG& d = k->epdiag;
    for (i32 r = 2; r <= 111; ++r) {
      SCOPED_TRACE(r);
      const double eps = double(static_cast<float>(r) * 1e-12f);
      for (std::vector<double>* c : {&d.PNET, &d.PACT, &d.PSOIL, &d.PTOT})
        ASSERT_EQ(row(*c, r), eps);
    }
    EXPECT_EQ(row(d.PSOIL, 7), 6.99999997202938e-12);
    EXPECT_EQ(row(d.PSOIL, 111), 1.110000008575085e-10);
    EXPECT_DOUBLE_EQ(row(d.PSOIL, 112), 0.025295642649532546);
  }
  TempDir dir;
  auto k = ep_state(1, 300.0, 0.0, {{1, 400.0, 0.07, 5.0, 0.0}});
  k->epinp.DWTE = 1000.0;
  k->epwork.KEPOP = 2;
  ASSERT_TRUE(generate(*k, dir).WRITTEN);
  EPDIAG& d = k->epdiag;
  struct Want {
    i32 r;
    double soil, water;
  } wants[] = {{101, 1.0100000003010479e-10, 1.0100000003010479e-10},
               {201, 2.0099999442635408e-10, 3.9999902575810893},
               {299, 0.13198329350856852, 10.727999538183212}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.r);
    EXPECT_DOUBLE_EQ(row(d.PSOIL, w.r), w.soil);
    EXPECT_DOUBLE_EQ(row(d.PWAT, w.r), w.water);
    EXPECT_DOUBLE_EQ(row(d.PTOT, w.r), w.soil + w.water);
  }
}

}  // namespace
}  // namespace kerlan::test
