// The pressure distribution file: its count record against the rows from depth 0 to the
// bottom of the wall, the rows it holds, the layout of a row, and the read-back of the
// loads, which stops at the count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/eploads.h"
#include "earthpressure/ep_state.h"
#include "shared/workvec.h"

namespace kerlan::test {
namespace {

// Sand layers with the given thicknesses (18 or 0.06 by the unit system, phi 30).
std::vector<Soil> sand(i32 iunit, const std::vector<double>& thick) {
  std::vector<Soil> s;
  for (double t : thick) s.push_back({4, t, iunit == 2 ? 18.0 : 0.06, 0.0, 30.0});
  return s;
}

// N = 1 + the rows of every layer but the last + NINT((WLEN - top of the last layer) f); f
// is 20 rows a metre in SI units and one row a unit otherwise.
TEST(PressureFile, CountAndRows) {
  struct Case {
    const char* name;
    i32 iunit;
    double hfree, wlen;
    std::vector<double> layers;
    i32 count, rows;
    double last;  // depth of the last row read
  } cases[] = {
      {"SI wall of 6 m in 10 m of soil: 1 + 60 + 60 + 0",
       2,
       3.0,
       6.0,
       {3.0, 3.0, 4.0},
       121,
       201,
       6.0},
      {"English wall of 240 in in one layer of 300 in", 1, 0.0, 240.0, {300.0}, 241, 301, 240.0},
      {"a layer of 0.02 m has no rows: 1 + 60 + 0 + NINT(139.6)",
       2,
       3.0,
       10.0,
       {3.0, 0.02, 6.98},
       201,
       201,
       10.0},
      {"soil ending 1 m above the wall: the rows there are",
       2,
       3.0,
       10.0,
       {3.0, 6.0},
       181,
       181,
       9.0},
      {"generic units, one row a unit", 0, 0.0, 24.0, {30.0}, 25, 31, 24.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto k = ep_state(c.iunit, c.hfree, 1000.0, sand(c.iunit, c.layers));
    k->epwork.KEPOP = 2;
    k->epwork.WLEN = c.wlen;
    ASSERT_TRUE(generate(*k, dir).WRITTEN);
    const std::vector<std::string> l = crlf_lines(read_file(dir.file("ep.tmp")));
    ASSERT_EQ(l.size(), static_cast<std::size_t>(c.rows) + 1);
    char count[16];
    std::snprintf(count, sizeof count, " %12d", c.count);
    EXPECT_EQ(l[0], count);
    for (std::size_t i = 1; i < l.size(); ++i) ASSERT_EQ(l[i].size(), 156u) << i;

    // The reader takes the count and stops there, at the bottom of the wall or of the soil.
    k->files.out.open_memory();
    k->runcom.WCUR = 1.0;
    k->soilpr.HEXC = c.hfree;
    k->runcom.HINC = 1.0;
    ASSERT_EQ(EPREAD(*k), Flow::Go);
    EXPECT_EQ(k->pymod.NPD, c.count);
    EXPECT_EQ(row(k->epdiag.ZP, c.count), c.last);
  }
}

// Row 24 of the SI case at 1.15 m in the sand above the excavation at 3 m: the soil
// pressure KA 18 1.15 = 6.9000, passive KP 20.7 = 62.100, at rest K0 20.7 = 10.350; no
// surcharge, no water (-0.0 is written without a sign).
TEST(PressureFile, RowLayout) {
  TempDir dir;
  auto k = ep_state(2, 3.0, 1000.0, sand(2, {3.0, 3.0, 4.0}));
  k->epwork.KEPOP = 2;
  k->epwork.WLEN = 6.0;
  ASSERT_TRUE(generate(*k, dir).WRITTEN);
  const std::vector<std::string> l = crlf_lines(read_file(dir.file("ep.tmp")));
  const std::string zero = "  0.00000E+00";
  const std::string soil = "  0.69000E+01";
  EXPECT_EQ(l[24], "  0.11500E+01" + soil + soil + zero + "  0.62100E+02  0.10350E+02" + soil +
                       zero + zero + zero + zero + soil);
  EXPECT_EQ(l[1], "  0.00000E+00" + zero + zero + zero + zero + zero + zero + zero + zero + zero +
                      zero + zero);
}

}  // namespace
}  // namespace kerlan::test
