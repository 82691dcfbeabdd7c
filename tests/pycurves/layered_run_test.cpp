// The bundled example of an anchored sheet pile in two stiff-clay layers over sand, its p-y
// curves generated: the whole analysis converges, and the second layer's equivalent depth
// follows from the integral of the first, worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace kerlan::test {
namespace {

TEST(LayeredRun, ClayOverSandExample) {
  const ExampleRun ex("clay_over_sand");
  ASSERT_TRUE(ex.ended());
  const std::unique_ptr<Kerlan>& k = ex.k;
  EXPECT_EQ(k->iter.outcome, Outcome::Converged);

  // Below the excavation level at 120 in: stiff clay with free water to 72, stiff clay
  // without free water to 144, sand to the cut at 264; five curves each.
  const SOILPR& m = k->soilpr;
  ASSERT_EQ(m.NLPY, 3);
  EXPECT_EQ((std::vector<i32>{m.IDSOIM(1), m.IDSOIM(2), m.IDSOIM(3)}), (std::vector<i32>{2, 3, 4}));
  EXPECT_EQ(k->pytab.NCURV, 15);

  // A sheet pile (spacing = width = 12): the clay resists as a continuous wall, pc =
  // (gamma X + 2c) b with gamma 0.0694 - 0.036 and c from 8 to 9 over the layer; SUMPU(1)
  // = the trapezoids of pc times the static share 1.225 sqrt(As) - 0.411 - 0.75 As of each
  // station (stations at 0.1 (single) from the layer ends). The stiff clay below (c = ca =
  // 12.0028 and gamma 0.033404 at its first station) inverts it with its quadratic.
  EXPECT_NEAR(m.SUMPU(1), 1351.3103484444712, 1e-9);
  EXPECT_NEAR(m.XEQ(2), 3.0580304346655316, 1e-12);
}

}  // namespace
}  // namespace kerlan::test
