// Apparent-pressure envelopes against their hand-worked trapezoids: the forces of the rows
// above the excavation level, the corners of the envelope from one or two support levels,
// the soft-clay envelope of the optional coefficient, and the columns each option replaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "earthpressure/bulk.h"
#include "earthpressure/ep_state.h"
#include "shared/workvec.h"

namespace kerlan::test {
namespace {

// Dry sand (18 kN/m3, phi 30) over 0..10 m, the excavation at 6 m, with the supports given.
std::unique_ptr<Kerlan> sand_wall(i32 kepop, i32 nsupp, double z1, double zn) {
  auto k = ep_state(2, 6.0, 100.0, {{4, 10.0, 18.0, 0.0, 30.0}});
  EPWORK& w = k->epwork;
  w.KEPOP = kepop;
  w.NSUPP = nsupp;
  w.ZSUP1 = z1;
  w.ZSUPN = zn;
  return k;
}

// The soil force over 0..6 m is KA 18 36/2 = 107.99991 (the nominal trapezoids are exact on
// a straight line). One support at 2 m: pe = 3.9 FS / 12 = 35.09997 from 4/3 m to 10/3 m,
// rising from 0 and falling to 0 at 6 m, so 26.325 at 1 m, 13.1625 at 5 m, and the envelope
// holds 1.3 FS. Two supports at 2 and 4 m: pe = 1.3 FS / (6 - 4/3) = 30.08569, falling from
// 14/3 m over 4/3 m. No support: no envelope, the rows keep water and surcharge only.
TEST(Envelopes, SoilForceSpreadOverTheFreeHeight) {
  struct Case {
    const char* name;
    i32 nsupp;
    double z1, zn;
    double at1, at3, at5;  // PENV at 1, 3 and 5 m (5.5 m for two supports)
    double z5;
  } cases[] = {
      {"one support", 1, 2.0, 2.0, 26.32497709772333, 35.099969463631105, 13.16248854886166, 5.0},
      {"two supports", 2, 2.0, 4.0, 22.564266083762853, 30.0856881116838, 11.282133041881433, 5.5},
      {"no support", 0, 2.0, 4.0, 0.0, 0.0, 0.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto k = sand_wall(3, c.nsupp, c.z1, c.zn);
    ASSERT_TRUE(generate(*k, dir).WRITTEN);
    EPDIAG& d = k->epdiag;
    const std::pair<i32, double> at[] = {
        {21, c.at1}, {61, c.at3}, {static_cast<i32>(c.z5 * 20) + 1, c.at5}};
    for (const auto& [r, want] : at) {
      SCOPED_TRACE(r);
      EXPECT_DOUBLE_EQ(row(d.PENV, r), want);
      EXPECT_DOUBLE_EQ(row(d.PNET, r), want);  // F = FS without surcharge and water
      EXPECT_EQ(row(d.PTOT, r), row(d.PENV, r) + row(d.PSUR, r) + row(d.PWAT, r));
    }
    // The envelope ends at the excavation row; below it the rows are those of option 2.
    EXPECT_NEAR(row(d.PENV, 121), 0.0, 1e-12);
    EXPECT_EQ(row(d.PENV, 122), 0.0);
    EXPECT_DOUBLE_EQ(row(d.PTOT, 122), 0.3333330555659103 * 108.0);
    if (c.nsupp == 1) {
      double area = 0.0;
      for (i32 r = 2; r <= 121; ++r) area += (row(d.PENV, r - 1) + row(d.PENV, r)) / 2 * 0.05;
      EXPECT_NEAR(area, 1.3 * 107.99991000335494, 0.02);
    }
    const EPSUMS s = PRROWS(*k);
    EXPECT_NEAR(s.FS, 107.99991000335494, 1e-10);
    EXPECT_NEAR(s.F, s.FS, 1e-10);
    EXPECT_EQ(s.e, 121);
    EXPECT_EQ(s.last, 201);
  }
}

// KEPOP 3 leaves the surcharge out of the net active pressure only: a line load of 50 kN/m
// 3 m behind the wall gives the same total, passive, at-rest and surcharge columns below
// the excavation as option 2, and the net column less the surcharge.
TEST(Envelopes, NetActivePressureWithoutTheSurcharge) {
  std::vector<std::vector<double>> cols[2];
  for (i32 kepop : {2, 3}) {
    TempDir dir;
    auto k = sand_wall(kepop, 1, 2.0, 2.0);
    one_surcharge(*k, 2, 50.0, 3.0);
    ASSERT_TRUE(generate(*k, dir).WRITTEN);
    EPDIAG& d = k->epdiag;
    for (std::vector<double>* v : {&d.PNET, &d.PTOT, &d.PPASS, &d.PREST, &d.PSURU, &d.PSUR})
      cols[kepop - 2].push_back(std::vector<double>(v->begin() + 121, v->begin() + 201));
  }
  for (int c = 1; c < 6; ++c) EXPECT_EQ(cols[0][c], cols[1][c]) << c;
  for (std::size_t i = 0; i < 80; ++i)
    EXPECT_DOUBLE_EQ(cols[1][0][i], cols[0][0][i] - cols[0][5][i]) << i;
}

// KEPOP 5 in soft clay (18 kN/m3, optional coefficient 0.4, water at 4 m, excavation at 8
// m): the clay carries its total stress, so pa = 144 x 0.4 = 57.6; the envelope rises over
// H/4 = 2 m (28.8 at 1 m) and stays at pa down to the excavation; the net active force is
// 0.4 18 64/2 = 230.4 over one support, p = 3.9 F / 16 (28.08 at 1 m). No water above the
// excavation; below it the water 9.81 (z - 4) joins the soil column, 57.6 + 58.86 at 10 m.
// An excavation depth 5e-6 below the layer boundary at 8 m leaves the boundary there: it
// still counts as at the excavation level.
TEST(Envelopes, OptionalCoefficientInSoftClay) {
  for (double hfree : {8.0, 8.000005}) {
    SCOPED_TRACE(hfree);
    TempDir dir;
    auto k =
        ep_state(2, hfree, 4.0, {{1, 8.0, 18.0, 20.0, 0.0, 0.4}, {1, 4.0, 18.0, 20.0, 0.0, 0.4}});
    k->epinp.DWTE = 100.0;
    EPWORK& w = k->epwork;
    w.KEPOP = 5;
    w.NSUPP = 1;
    w.ZSUP1 = 2.0;
    ASSERT_TRUE(generate(*k, dir).WRITTEN);
    ASSERT_EQ(w.LP, 3);
    ASSERT_EQ(w.ZTOP(3), 8.0);
    EPDIAG& d = k->epdiag;
    const double pa = 57.6;
    EXPECT_DOUBLE_EQ(row(d.PENV, 21), pa * 1.0 / (hfree / 4));
    EXPECT_DOUBLE_EQ(row(d.PTOT, 21), row(d.PENV, 21));
    EXPECT_NEAR(row(d.PNET, 21), 3.8999998569488525 * 230.4 / (2 * hfree) * 1.0 / (hfree / 4),
                1e-12);
    for (i32 r = 2; r <= 161; ++r) {
      SCOPED_TRACE(r);
      ASSERT_EQ(row(d.PWAT, r), 0.0);
      ASSERT_EQ(row(d.PUNIF, r), 0.0);
      ASSERT_EQ(row(d.PSOIL, r), row(d.PENV, r));
      if (row(d.ZST, r) >= hfree / 4) {
        ASSERT_DOUBLE_EQ(row(d.PENV, r), pa);
      }
    }
    for (i32 r = 162; r <= 241; ++r) {
      SCOPED_TRACE(r);
      ASSERT_EQ(row(d.PWAT, r), 0.0);
      ASSERT_EQ(row(d.PENV, r), 0.0);
      ASSERT_EQ(row(d.PSOIL, r), row(d.PTOT, r));
    }
    EXPECT_DOUBLE_EQ(row(d.PSOIL, 201), 57.6 + 58.860002517700195);
  }
}

// KEPOP 5 with a surface pressure of 10 kPa over sand with the optional coefficient 0.3: the
// envelope of pa = (10 + 108) 0.3 carries the uniform-surface share 10 0.3 env / pa in its
// own column.
TEST(Envelopes, SurfaceShareOfTheOptionalEnvelope) {
  TempDir dir;
  auto k = sand_wall(5, 1, 2.0, 2.0);
  k->epinp.QSURF = 10.0;
  k->epinp.KOPTT(1) = 0.3;
  ASSERT_TRUE(generate(*k, dir).WRITTEN);
  EPDIAG& d = k->epdiag;
  const double ka = 0.3;
  const double pa = 118.0 * ka;
  EXPECT_DOUBLE_EQ(row(d.PENV, 61), pa);
  EXPECT_DOUBLE_EQ(row(d.PUNIF, 61), 10.0 * ka);
  EXPECT_DOUBLE_EQ(row(d.PUNIF, 21), 10.0 * ka * 0.75);
  EXPECT_DOUBLE_EQ(row(d.PSOIL, 21), pa * 0.75 - 10.0 * ka * 0.75);
  EXPECT_EQ(row(d.PTOT, 1), 0.0);  // the depth-0 row leaves the surface pressure out
  EXPECT_EQ(row(d.PUNIF, 1), 0.0);
}

}  // namespace
}  // namespace kerlan::test
