// The soil-layer model of the p-y generation: the layers below the excavation level down to
// the cut two increments below the wall tip, their strength and unit-weight curves, the five
// stations per layer and the layer of every station.
#include <gtest/gtest.h>

#include <vector>

#include "pycurves/pygen.h"
#include "pystate.h"

namespace kerlan::test {
namespace {

std::vector<double> column(const Vec1<double, kMaxDepthPts>& v, int n) {
  std::vector<double> r;
  for (int j = 1; j <= n; ++j) r.push_back(v(j));
  return r;
}

// SI: NINC 20, HINC 0.5, excavation level 4 m, input bottoms 3, 6, 12 and 15 m: the cut lies
// at 10 + 1 - 4 = 7 m. The layer above the excavation level gives nothing; the model layers
// are (0, 2) and (2, 7), with stations 0.01 (single) inside each boundary and at the
// quarters; the layers below the cut add unit-weight points only, at their real depths.
TEST(SoilModel, LayersCutAndStations) {
  PyState t(2);
  EPINP& e = t.k.epinp;
  e.HFREE = 4.0;
  e.DWTB = 100.0;
  t.input_layers({3.0, 6.0, 12.0, 15.0}, {19.0});
  t.k.runcom.NINC = 20;
  t.k.runcom.HINC = 0.5;
  SOILPR& m = t.k.soilpr;
  m.ZSTR(5) = m.ZSTR(6) = -1.0;
  build_soil_model(t.k);
  map_stations(t.k);

  ASSERT_EQ(m.NLPY, 2);
  EXPECT_EQ((std::vector<double>{m.ZTOPPY(1), m.ZBOTPY(1), m.ZTOPPY(2), m.ZBOTPY(2)}),
            (std::vector<double>{0.0, 2.0, 2.0, 7.0}));
  const double d = double(0.01f);
  EXPECT_EQ(m.NSTPY, 10);
  const std::vector<double> stations = {d,       0.5,  1.0, 1.5,  2.0 - d,
                                        2.0 + d, 3.25, 4.5, 5.75, 7.0 - d};
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(m.XSTA(s), stations[s - 1]) << s;
  EXPECT_EQ((std::vector<i32>{m.ISTA1(1), m.ISTA2(1), m.ISTA1(2), m.ISTA2(2)}),
            (std::vector<i32>{1, 5, 6, 10}));
  EXPECT_EQ(m.NSTR, 4);
  EXPECT_EQ(column(m.ZSTR, 6), (std::vector<double>{0.0, 2.0, 2.0, 7.0, -1.0, -1.0}));
  EXPECT_EQ(m.NGAM, 6);
  EXPECT_EQ(column(m.ZGAM, 6), (std::vector<double>{0.0, 2.0, 2.0, 8.0, 8.0, 11.0}));
}

// English: a layer whose model part runs from 60 to 360 in with c from 2 to 12 psi, cut at
// 264 in (NINC 30, HINC 12, excavation level 120 in): the bottom point takes the layer's line
// at the cut in all four columns, 2 + 10 * 204 / 300 = 8.8; the friction angles become
// radians with 3.1416 (single); the subgrade modulus is the top value at both points.
TEST(SoilModel, CutOnTheLayersLine) {
  PyState t(1);
  EPINP& e = t.k.epinp;
  e.HFREE = 120.0;
  e.DWTB = 1000.0;
  t.input_layers({180.0, 480.0}, {0.07});
  e.STRT(2) = 2.0;
  e.STRB(2) = 12.0;
  e.PHIT(2) = 10.0;
  e.PHIB(2) = 40.0;
  e.E50T(2) = 0.01;
  e.E50B(2) = 0.02;
  e.KOPTT(2) = 50.0;
  e.KOPTB(2) = 100.0;
  e.KSUBT(2) = 300.0;
  e.KSUBB(2) = 900.0;
  t.k.runcom.NINC = 30;
  t.k.runcom.HINC = 12.0;
  build_soil_model(t.k);
  const SOILPR& m = t.k.soilpr;
  ASSERT_EQ(m.NLPY, 2);
  EXPECT_EQ(m.ZBOTPY(2), 264.0);
  EXPECT_EQ(m.ZSTR(4), 264.0);
  EXPECT_DOUBLE_EQ(m.STRZ(4), 8.8);
  EXPECT_DOUBLE_EQ(m.PHIZ(3), 10.0 * double(3.1416f) / 180);
  EXPECT_DOUBLE_EQ(m.PHIZ(4), (10.0 + 30.0 * 204.0 / 300.0) * double(3.1416f) / 180);
  EXPECT_DOUBLE_EQ(m.E50Z(4), 0.01 + 0.01 * 204.0 / 300.0);
  EXPECT_DOUBLE_EQ(m.RQDZ(4), 50.0 + 50.0 * 204.0 / 300.0);
  EXPECT_EQ(m.KPYZ(3), 300.0);
  EXPECT_EQ(m.KPYZ(4), 300.0);
  EXPECT_EQ(m.KSUBPY(2), 300.0);
  // The unit-weight points stand at the real bottom of the cut layer.
  EXPECT_EQ(column(m.ZGAM, m.NGAM), (std::vector<double>{0.0, 60.0, 60.0, 360.0}));
}

// The backfill water table inside the deepest layer: a point of the total weight at the
// water table, and two more points on to the last strength depth with the buoyant weight.
// A water table at or above the excavation level makes every point buoyant.
TEST(SoilModel, WaterTableInsideAndAbove) {
  struct Case {
    double dwtb;
    std::vector<double> z, gamma;
  } cases[] = {
      {6.0, {0.0, 2.0, 2.0, 7.0}, {19.0, 19.0, 19.0 - double(9.81f), 19.0 - double(9.81f)}},
      {4.0, {0.0, 8.0}, {19.0 - double(9.81f), 19.0 - double(9.81f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dwtb);
    PyState t(2);
    t.k.epinp.HFREE = 4.0;
    t.k.epinp.DWTB = c.dwtb;
    t.input_layers({12.0}, {19.0});
    t.k.runcom.NINC = 20;
    t.k.runcom.HINC = 0.5;
    build_soil_model(t.k);
    const SOILPR& m = t.k.soilpr;
    EXPECT_EQ(column(m.ZGAM, m.NGAM), c.z);
    EXPECT_EQ(column(m.GAMZ, m.NGAM), c.gamma);
  }
}

// Soil that ends at or above the excavation level gives an empty model (and the last-point
// rule of the unit-weight curve reads nothing); a layer whose bottom lies exactly at the
// excavation level is skipped and the next one starts the model with its full thickness.
TEST(SoilModel, NoLayerBelowTheExcavationAndABoundaryAtIt) {
  PyState t(2);
  t.k.epinp.HFREE = 4.0;
  t.k.epinp.DWTB = 100.0;
  t.k.runcom.NINC = 20;
  t.k.runcom.HINC = 0.5;
  t.input_layers({3.0, 4.0}, {19.0});
  build_soil_model(t.k);
  map_stations(t.k);
  const SOILPR& m = t.k.soilpr;
  EXPECT_EQ((std::vector<i32>{m.NLPY, m.NSTR, m.NGAM, m.NSTPY}), (std::vector<i32>{0, 0, 0, 0}));

  t.input_layers({4.0, 6.0}, {19.0});
  build_soil_model(t.k);
  EXPECT_EQ(m.NLPY, 1);
  EXPECT_EQ(m.ZBOTPY(1), 2.0);
}

// English (d = 0.1 in): a layer of 0.05 in between two others gets no station of its own: its
// first station lies below it and goes on to the layer below, which takes the rest of the
// thin layer's stations too; the generation then skips the thin layer.
TEST(SoilModel, StationsOfAThinLayer) {
  PyState t(1);
  t.k.epinp.HFREE = 0.0;
  t.k.epinp.DWTB = 1000.0;
  t.input_layers({60.0, 60.05, 120.0}, {0.07});
  t.k.runcom.NINC = 10;
  t.k.runcom.HINC = 12.0;
  build_soil_model(t.k);
  map_stations(t.k);
  const SOILPR& m = t.k.soilpr;
  ASSERT_EQ(m.NLPY, 3);
  EXPECT_EQ(
      (std::vector<i32>{m.ISTA1(1), m.ISTA2(1), m.ISTA1(2), m.ISTA2(2), m.ISTA1(3), m.ISTA2(3)}),
      (std::vector<i32>{1, 5, 0, 5, 6, 15}));
}

}  // namespace
}  // namespace kerlan::test
