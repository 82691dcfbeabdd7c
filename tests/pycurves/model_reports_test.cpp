// The report block of one side and the point records of the p-y curve file, per soil model,
// against fixtures whose every line was written from the layouts of the models with values
// worked out by hand (tests/pycurves/data/*_station.*): the excavation side of a station at
// 60 below the excavation level in the first layer, width 24, multipliers 1.
#include <gtest/gtest.h>

#include <functional>

#include "pycurves/generators.h"
#include "pycurves/soil_model.h"

namespace kerlan {
namespace {

using test::Soil;
using test::SoilModel;

TEST(ModelReports, SideBlockAndRecords) {
  struct Case {
    const char* fixture;
    i32 code;
    Soil soil;
    double gamma, ksub;
    std::function<void(SoilModel&)> set;
  } cases[] = {
      {"stiffclay_wet_station", 2, {10, 0, 0.005}, 0.03, 500, [](SoilModel&) {}},
      {"stiffclay_dry_station",
       3,
       {10, 0, 0.005},
       0.03,
       500,
       [](SoilModel& s) {
         s.k.runcom.KLOAD = 0;
         s.k.runcom.CYCLES = 10;
       }},
      {"sand_station", 4, {0, 35, 0}, 0.0347, 90, [](SoilModel&) {}},
      // Three significant digits in the records; the last heading holds the byte 0xED.
      {"silt_station", 5, {1, 30, 0}, 0.03, 90, [](SoilModel&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    SoilModel s;
    s.layer(c.code, 0, 600, {60}, c.soil, c.ksub);
    s.unit_weight(c.gamma);
    c.set(s);
    generator_for(c.code)(s.k, 1, 1);

    const auto expected = test::fixture_lines(std::string(c.fixture) + ".out");
    const auto out = s.out();
    ASSERT_FALSE(expected.empty());
    ASSERT_GT(out.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(out[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(out[expected.size() + 2], "         AT THE BACKFILL SIDE");

    // The header of the station, then 17 records of each side.
    const auto records = test::fixture_lines(std::string(c.fixture) + ".pyc");
    const auto pyc = s.pyc();
    ASSERT_EQ(records.size(), 17u);
    ASSERT_EQ(pyc.size(), 35u);
    for (std::size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(pyc[i + 1], records[i]) << "record " << i + 1;
  }
}

// For closely spaced elements the sand heading shows the one resistance of the continuous
// wall: 0.0347 x 60 x 24 x Kp(35 deg, wall friction 17.5 deg) = 367.60.
TEST(ModelReports, SandHeadingOfAContinuousWall) {
  SoilModel s;
  s.layer(4, 0, 600, {60}, Soil{0, 35, 0}, 90);
  s.unit_weight(0.0347);
  s.continuous(0);
  SANDPY(s.k, 1, 1);
  const auto out = s.out();
  ASSERT_GT(out.size(), 8u);
  EXPECT_EQ(out[5], "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    A     B     PC ");
  EXPECT_EQ(out[7], "                5.00      24.00  35.00 3.47E-02   1.23  0.86 3.68E+02");
}

}  // namespace
}  // namespace kerlan
