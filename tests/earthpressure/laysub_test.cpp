// The working layers: the copy of the input, the cuts at the excavation level and at the
// backfill water table with their tolerances, the table overflow, and the row count of the
// station work vectors.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "earthpressure/ep_state.h"
#include "shared/workvec.h"

namespace kerlan::test {
namespace {

constexpr double t = double(1e-5f);

std::vector<Soil> sand_layers(const std::vector<double>& thick) {
  std::vector<Soil> s;
  for (double h : thick) s.push_back({4, h, 0.07, 0.0, 30.0});
  return s;
}

std::vector<double> thicknesses(const Kerlan& k) {
  std::vector<double> v;
  for (i32 L = 1; L <= k.epwork.NL; ++L) v.push_back(k.epwork.THK(L));
  return v;
}

TEST(WorkingLayers, CutsAndTheirTolerances) {
  const std::vector<double> ten(20, 10.0);
  struct Case {
    const char* name;
    double hfree, dwtb;
    std::vector<double> input;
    std::vector<double> thk;  // the working layers
    i32 lp, lw;
  } cases[] = {
      {"both depths inside one layer", 120, 240, {300}, {120, 120, 60}, 2, 3},
      {"water within the tolerance of the excavation", 120, 120 + t / 2, {300}, {120, 180}, 2, 2},
      {"depths one tolerance apart both cut", 120, 120 + t, {300}, {120, t, 180 - t}, 3, 3},
      {"excavation on a layer boundary", 120, 1000, {120, 180}, {120, 180}, 2, 0},
      {"no free height", 0, 100, {300}, {100, 200}, 1, 2},
      {"no free height, water at the surface", 0, 0, {300}, {300}, 1, 1},
      {"a depth one tolerance below the surface cuts", t, 1000, {300}, {t, 300 - t}, 2, 0},
      {"water below the soil", 120, 400, {300}, {120, 180}, 2, 0},
      {"excavation at the bottom of the soil", 300, 1000, {300}, {300}, 0, 0},
      {"twenty input layers without a cut", 100, 1000, ten, ten, 11, 0},
      // A depth above the surface is no cut; an excavation there has no layer.
      {"free height above the surface", -5, 100, {300}, {100, 200}, 0, 2},
      {"water above the surface", 120, -10, {300}, {120, 180}, 2, 0},
      // A layer of no thickness is passed over; the layers below it still count.
      {"layer of no thickness", 150, 1000, {100, 0, 200}, {100, 50, 150}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep_state(1, c.hfree, c.dwtb, sand_layers(c.input));
    working_layers(*k);
    const EPWORK& w = k->epwork;
    EXPECT_FALSE(w.LOVER);
    EXPECT_EQ(thicknesses(*k), c.thk);
    EXPECT_EQ(w.LP, c.lp);
    EXPECT_EQ(w.LW, c.lw);
    // The tops follow the thicknesses; the terminator closes the table at the bottom of
    // the soil.
    const double depth = std::accumulate(c.input.begin(), c.input.end(), 0.0);
    double z = 0.0;
    for (i32 L = 1; L <= w.NL; ++L) {
      EXPECT_NEAR(w.ZTOP(L), z, 1e-9) << L;
      z += w.THK(L);
    }
    EXPECT_NEAR(z, depth, 1e-9);
    EXPECT_EQ(w.ZTOP(w.NL + 1), depth);
    EXPECT_EQ(w.THK(w.NL + 1), -1.0);
  }
}

// Each working layer keeps the properties and the soil code of the input layer it was cut
// from; a later problem with fewer layers has only its own.
TEST(WorkingLayers, PropertiesFollowTheInputLayer) {
  auto k = ep_state(2, 4.0, 6.0,
                    {{1, 5.0, 17.0, 25.0, 0.0, 0.6},
                     {7, 0.0, 22.0, 900.0, 0.0, 40.0},
                     {6, 5.0, 23.0, 5000.0, 10.0, 0.5}});
  k->epinp.EPMOD = 1.25;
  working_layers(*k);
  const EPWORK& w = k->epwork;
  ASSERT_EQ(w.NL, 4);
  EXPECT_EQ(thicknesses(*k), (std::vector<double>{4.0, 1.0, 1.0, 4.0}));
  const i32 id[] = {1, 1, 6, 6};
  const double coh[] = {25.0, 25.0, 5000.0, 5000.0};
  const double kopt[] = {0.6, 0.6, 0.0, 0.0};  // rock takes no optional coefficient
  for (i32 L = 1; L <= 4; ++L) {
    SCOPED_TRACE(L);
    EXPECT_EQ(w.IDSOIW(L), id[L - 1]);
    EXPECT_EQ(w.COH(L), coh[L - 1]);
    EXPECT_EQ(w.KOPT(L), kopt[L - 1]);
    EXPECT_EQ(w.LDRAIN(L), L > 2);
    EXPECT_EQ(w.AMOD(L), 1.25);
  }
  EXPECT_EQ(w.GAM(3), 23.0);
  EXPECT_EQ(w.PHI(4), 10.0);
  EXPECT_EQ(w.LP, 2);
  EXPECT_EQ(w.LW, 4);

  k->epinp.NLAYER = 1;
  k->epinp.DWTB = 100.0;
  working_layers(*k);
  EXPECT_EQ(w.NL, 2);
  EXPECT_EQ(thicknesses(*k), (std::vector<double>{4.0, 1.0}));
  EXPECT_EQ(w.THK(3), -1.0);
  EXPECT_TRUE(w.LDRAIN(3));  // the terminator
  EXPECT_EQ(w.LW, 0);
}

TEST(WorkingLayers, UnitWeightOfWaterByUnits) {
  for (i32 iunit : {1, 2, 3}) {
    auto k = ep_state(iunit, 1.0, 1.0, sand_layers({2.0}));
    EPCOPY(*k);
    EXPECT_EQ(k->epwork.GAMW, iunit == 2 ? 9.8100004196167 : 0.035999998450279236) << iunit;
  }
}

// Twenty input layers leave no room for a cut: the tables hold 21 entries, the terminator
// included.
TEST(WorkingLayers, MoreThanTwentyWorkingLayersOverflow) {
  struct Case {
    i32 layers;
    double hfree, dwtb;
  } cases[] = {{20, 105.0, 1000.0}, {19, 105.0, 155.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers);
    auto k = ep_state(1, c.hfree, c.dwtb,
                      sand_layers(std::vector<double>(static_cast<std::size_t>(c.layers), 10.0)));
    working_layers(*k);
    EXPECT_TRUE(k->epwork.LOVER);
    EXPECT_EQ(k->epwork.NL, 21);
    EXPECT_EQ(k->epwork.LP, 12);
    EXPECT_EQ(k->epwork.THK(11), 5.0);
  }
}

TEST(WorkingLayers, RowCountOfTheWorkVectors) {
  struct Case {
    const char* name;
    i32 iunit;
    std::vector<double> input;
    i32 rows;
  } cases[] = {
      {"12 m of soil: raised to 2000", 2, {12.0}, 2000},
      {"120 m of soil, 20 rows a metre", 2, {50.0, 70.0}, 2410},
      {"a row per inch, halves rounded up", 1, {2000.5, 100.0}, 2111},
      {"a count beyond 32 bits", 1, {3e9}, -1},
      {"a sum beyond 32 bits", 1, {2e9, 2e9}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = ep_state(c.iunit, 1.0, 1.0, sand_layers(c.input));
    working_layers(*k);
    EXPECT_EQ(EPROWS(*k), c.rows);
  }
}

// A count the work vectors cannot take is an allocation failure: EPRESS reports it after
// the echo and computes nothing further.
TEST(WorkingLayers, CountBeyondTheVectorsFailsTheAllocation) {
  for (double thick : {3e9, 2e7}) {
    SCOPED_TRACE(thick);
    auto k = ep_state(1, 120.0, 1000.0, sand_layers({thick}));
    const EPEND end = EPRESS(*k);
    EXPECT_EQ(end.STATUS, kStalocNoMemory);
    EXPECT_FALSE(end.WRITTEN);
    EXPECT_FALSE(stavec_allocated(k->epdiag));
    EXPECT_EQ(k->files.out.text().find("OVERBURDEN"), std::string::npos);
    EXPECT_NE(k->files.out.text().find("SOIL INFORMATION"), std::string::npos);
  }
}

}  // namespace
}  // namespace kerlan::test
