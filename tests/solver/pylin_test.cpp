// Linearisation of the p-y curves: the segment taken at a deflection, the weights of
// continued stretches, the curves that are skipped or cut, and the soil reaction.
#include <gtest/gtest.h>

#include "solver/wall_fixture.h"

namespace kerlan::test {
namespace {

// A curve with a spring K per station that goes through the origin.
void spring_curve(Kerlan& k, int station, int contd, double K) {
  add_curve(k, station, contd, {-1.0, 1.0}, {K, -K});
}

TEST(Pylin, SegmentAtTheDeflection) {
  // Points y = -2, 0, 1, 3 with p·h = 4, 0, -3, -4 (h = 2), each case a curve of its own
  // acting alone at its station, linearised at the deflection of that station.
  struct Case {
    double y, A, K, p;
  } cases[] = {
      {-5.0, 0.0, 2.0, 10.0},   // below the first point: the first segment extended
      {0.0, 0.0, 2.0, 0.0},     // on a point: the segment that ends there
      {1.0, 0.0, 3.0, -3.0},    // on a point: the segment that ends there
      {2.0, -2.5, 0.5, -3.5},   // inside the last segment
      {10.0, -2.5, 0.5, -7.5},  // beyond the last point: the last segment extended
  };
  auto k = elastic_wall(6, 2.0, 1e9);
  for (int i = 0; i < 5; ++i) {
    add_curve(*k, i, 0, {-2.0, 0.0, 1.0, 3.0}, {4.0, 0.0, -3.0, -4.0});
    at(k->nodes.Y, i) = cases[i].y;
    at(k->nodes.Q, i) = 100.0;
    at(k->nodes.S, i) = 10.0;
  }
  ASSERT_EQ(PYLIN(*k), Flow::Go);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(at(k->nodes.QW, i), 100.0 + cases[i].A);
    EXPECT_DOUBLE_EQ(at(k->nodes.SW, i), 10.0 + cases[i].K);
    EXPECT_DOUBLE_EQ(at(k->nodes.SOILR, i), cases[i].p / 2.0);  // p per unit length
  }
}

// Beyond its end points a generated curve holds its end values, on both sides; a user curve
// with the same points extends its end segments. The points are the last two of each side of
// a weak-rock curve, 0.417E+05 at 8 yrm = 0.096 and 0.462E+05 at 12 yrm = 0.144, as the table
// holds them (p·h, h = 12): the end segments have the slope -54000 / 0.048 = -1125000.
TEST(Pylin, GeneratedCurvesHoldTheirEnds) {
  struct Case {
    int generated;
    double y, A, K, p;
  } cases[] = {
      {1, 0.2, -554400.0, 0.0, -554400.0},         // beyond 12 yrm: the point-17 resistance
      {1, -0.2, 554400.0, 0.0, 554400.0},          // the backfill side likewise
      {1, 0.12, -392400.0, 1125000.0, -527400.0},  // inside: the segment as ever
      {0, 0.2, -392400.0, 1125000.0, -617400.0},   // a user curve: the segment extended
      {0, -0.2, 392400.0, 1125000.0, 617400.0},
  };
  auto k = elastic_wall(6, 12.0, 1e9);
  for (int i = 0; i < 5; ++i) {
    add_curve(*k, i, 0, {-0.144, -0.096, 0.0, 0.096, 0.144},
              {554400.0, 500400.0, 0.0, -500400.0, -554400.0});
    k->pytab.IGENCV(i + 1) = cases[i].generated;
    at(k->nodes.Y, i) = cases[i].y;
  }
  ASSERT_EQ(PYLIN(*k), Flow::Go);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(at(k->nodes.QW, i), cases[i].A, 1e-6);
    EXPECT_NEAR(at(k->nodes.SW, i), cases[i].K, 1e-6);
    EXPECT_NEAR(at(k->nodes.SOILR, i), cases[i].p / 12.0, 1e-6);
  }
}

TEST(Pylin, ZeroLengthSegmentGivesNoSpring) {
  auto k = elastic_wall(4, 1.0, 1e9);
  add_curve(*k, 2, 0, {0.0, 0.0, 1.0}, {5.0, 0.0, -1.0});
  ASSERT_EQ(PYLIN(*k), Flow::Go);  // y = 0 takes the segment from point 1 to point 2
  EXPECT_EQ(at(k->nodes.QW, 2), 0.0);
  EXPECT_EQ(at(k->nodes.SW, 2), 0.0);
  EXPECT_EQ(at(k->nodes.SOILR, 2), 0.0);
}

// Continued curves interpolate station by station between consecutive curves, with half
// weight at the end of every stretch; a second curve at the same station is passed over;
// a stretch is cut at the last station; curves acting alone apply at full weight, but not
// below the wall.
TEST(Pylin, ChainWeightsAndCuts) {
  auto k = elastic_wall(10, 1.0, 1e9);
  spring_curve(*k, 2, 1, 10.0);
  spring_curve(*k, 4, 1, 20.0);
  spring_curve(*k, 4, 1, 999.0);  // same station as the curve before: skipped
  spring_curve(*k, 7, 1, 50.0);
  spring_curve(*k, 12, 0, 100.0);   // below the wall: closes the chain, cut at station 10
  spring_curve(*k, 10, 0, 1000.0);  // alone at the last station
  spring_curve(*k, 11, 0, 5000.0);  // alone below the wall: not applied
  ASSERT_EQ(PYLIN(*k), Flow::Go);
  const double want[] = {0, 0, 5, 15, 20, 30, 40, 50, 60, 70, 40 + 1000, 0};
  for (int s = 0; s <= 11; ++s) EXPECT_NEAR(at(k->nodes.SW, s), want[s], 1e-12) << s;
}

TEST(Pylin, ContinuedCurvesStartingAtTheTipAreSkipped) {
  auto k = elastic_wall(10, 1.0, 1e9);
  spring_curve(*k, 10, 1, 10.0);
  spring_curve(*k, 12, 0, 10.0);
  spring_curve(*k, 3, 1, 10.0);  // the only curve of its chain: it acts on nothing
  ASSERT_EQ(PYLIN(*k), Flow::Go);
  for (int s = -1; s <= 11; ++s) EXPECT_EQ(at(k->nodes.SW, s), 0.0) << s;
}

TEST(Pylin, InterpolatesTheResistanceAndTheLoad) {
  // Two continued curves with intercepts: p·h = 6 - 2y at station 0, 12 - 4y at station 2.
  auto k = elastic_wall(4, 3.0, 1e9);
  add_curve(*k, 0, 1, {0.0, 1.0}, {6.0, 4.0});
  add_curve(*k, 2, 0, {0.0, 1.0}, {12.0, 8.0});
  at(k->nodes.Y, 1) = 0.5;
  ASSERT_EQ(PYLIN(*k), Flow::Go);
  // Station 1: halfway, A = 9, K = 3, p = 9 - 3·0.5; stations 0 and 2 at half weight.
  EXPECT_DOUBLE_EQ(at(k->nodes.QW, 1), 9.0);
  EXPECT_DOUBLE_EQ(at(k->nodes.SW, 1), 3.0);
  EXPECT_DOUBLE_EQ(at(k->nodes.SOILR, 1), 7.5 / 3.0);
  EXPECT_DOUBLE_EQ(at(k->nodes.QW, 0), 3.0);
  EXPECT_DOUBLE_EQ(at(k->nodes.SW, 2), 2.0);
  EXPECT_DOUBLE_EQ(at(k->nodes.SOILR, 2), 6.0 / 3.0);
}

TEST(Pylin, CurvesOutOfOrderEndTheRun) {
  auto k = elastic_wall(10, 1.0, 1e9);
  spring_curve(*k, 5, 1, 10.0);
  spring_curve(*k, 3, 0, 10.0);
  EXPECT_EQ(PYLIN(*k), Flow::Finish);
  EXPECT_EQ(crlf_lines(k->files.out.text()),
            (std::vector<std::string>{"", "", "     ERROR STOP -- STATIONS NOT IN ORDER"}));
}

}  // namespace
}  // namespace kerlan::test
