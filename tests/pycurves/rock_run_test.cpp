// Whole runs with weak rock: the bundled example of a wall socketed into weak rock below soft
// clay converges on its generated curves; every curve read back from the generation holds its
// end values in the solver, a user curve read with them does not.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace kerlan::test {
namespace {

TEST(RockRun, BundledExampleConverges) {
  const ExampleRun ex("weak_rock_socket");
  ASSERT_TRUE(ex.ended());
  const std::unique_ptr<Kerlan>& k = ex.k;
  EXPECT_EQ(k->iter.outcome, Outcome::Converged);
  // One soft-clay layer and one weak-rock layer below the excavation: ten curves.
  ASSERT_EQ(k->pytab.NCURV, 10);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(k->pytab.IGENCV(i), 1) << i;
}

// A second problem: the example with one user-specified curve (control item 8 = 1, the curve
// after the soil layers). It comes first in the table, where the first problem left a
// generated curve, and keeps the extension of its end segments.
TEST(RockRun, UserCurveAfterAGeneratedProblem) {
  std::string first = example_deck("weak_rock_socket");
  const std::string tail = "\n0\n";
  ASSERT_EQ(first.substr(first.size() - tail.size()), tail);
  first.replace(first.size() - 2, 1, "2");  // continuation: another problem
  std::string second = example_deck("weak_rock_socket");
  const std::string control = "1 0 1 1 0 1 2 0 1 0 1 0";
  second.replace(second.find(control), control.size(), "1 0 1 1 0 1 2 1 1 0 1 0");
  second.insert(second.size() - tail.size(), "\n2 3 1.0 1.0\n-1 10\n0 0\n1 -10");
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, first + second);
  EXPECT_EQ(crlf_lines(run.out()).back().rfind("     END OF ANALYSIS", 0), 0u);
  EXPECT_EQ(k->call.NPROB, 2);
  ASSERT_EQ(k->pytab.NCURV, 11);
  EXPECT_EQ(k->pytab.IGENCV(1), 0);
  EXPECT_EQ(k->pytab.NDCV(1), 2 + 4);
  for (int i = 2; i <= 11; ++i) EXPECT_EQ(k->pytab.IGENCV(i), 1) << i;
}

}  // namespace
}  // namespace kerlan::test
