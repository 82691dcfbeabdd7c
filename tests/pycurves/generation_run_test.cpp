// Whole analyses with generated p-y curves: the bundled soft-clay examples, alone and behind
// user-specified curves, and what persists from a generating problem into the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/harness.h"

namespace kerlan::test {
namespace {

bool has(const std::vector<std::string>& l, const std::string& s) {
  return std::find(l.begin(), l.end(), s) != l.end();
}

void expect_converged(const Kerlan& k, const std::vector<std::string>& out) {
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), kEnd);
  EXPECT_EQ(k.iter.outcome, Outcome::Converged);
  EXPECT_GT(k.iter.reported, 3);  // the generated springs are nonlinear
  for (const std::string& l : out) EXPECT_NE(l.rfind("     *****", 0), 0u) << l;
}

// The sheet pile of 30 ft with its excavation level at 10 ft in two soft-clay layers below
// it: five curves per layer, the first 0.1 in below the excavation level (station 10), the
// last 0.1 in above the cut two increments below the tip (383.9 in: station 32).
TEST(GenerationRun, SoftClayExample) {
  const ExampleRun ex("soft_clay_layers");
  const std::unique_ptr<Kerlan>& k = ex.k;
  const std::vector<std::string>& out = ex.out;
  expect_converged(*k, out);
  EXPECT_TRUE(has(out, "         2 LAYER(S) OF SOIL"));
  const PYTAB& t = k->pytab;
  ASSERT_EQ(t.NCURV, 10);
  EXPECT_EQ(t.NDCV(1), 14);
  EXPECT_EQ(t.NDCV(10), 36);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(t.ICONTD(i), 1);
  const std::vector<std::string> plt = crlf_lines(ex.run.plt());
  ASSERT_GT(plt.size(), 6u);
  EXPECT_EQ(plt[4], "            1          10");
  EXPECT_EQ(plt[5], "     120.10    33");
}

// The same wall with two user-specified curves of a berm above the excavation level: the
// table chains them with the generated curves; the plot header of a user curve is its depth.
TEST(GenerationRun, UserCurvesMixedIn) {
  const ExampleRun ex("soft_clay_user_curves");
  const std::unique_ptr<Kerlan>& k = ex.k;
  expect_converged(*k, ex.out);
  const PYTAB& t = k->pytab;
  ASSERT_EQ(t.NCURV, 12);
  EXPECT_EQ((std::vector<i32>{t.NDCV(1), t.NDCV(2), t.NDCV(3)}), (std::vector<i32>{11, 13, 14}));
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(t.ICONTD(i), 1);
  const std::vector<std::string> plt = crlf_lines(ex.run.plt());
  EXPECT_EQ(plt[4], "            1          12");
  EXPECT_EQ(plt[5], "    84.0000000000000                5");
}

// Two problems: the first generates its curves with the excavation depth of its wall record
// set to 0 (the generation takes the free height, 120 in, in its place) and WA/WP = 0.5; the
// second, the same wall without p-y curves of its own (KPYOP 3, no soil data), keeps the
// first problem's curve table and gives the same results. SOVB holds the unraised ratio that
// the multipliers stored.
TEST(GenerationRun, WhatPersistsIntoTheNextProblem) {
  std::string first = example_deck("soft_clay_layers");
  auto replace = [](std::string& s, const std::string& a, const std::string& b) {
    const auto at = s.find(a);
    ASSERT_NE(at, std::string::npos) << a;
    s.replace(at, a.size(), b);
  };
  replace(first, "30 12.0 20.0 0.0001 120.0 12.0", "30 12.0 20.0 0.0001 0.0 12.0");
  replace(first, "120.0 12.0 12.0 120.0 120.0 1.0", "120.0 6.0 12.0 120.0 120.0 1.0");
  const auto soil = first.find("120.0 6.0 12.0");
  std::string second = first.substr(0, soil) + "0\n";
  replace(second, "1 0 1 1 0 1 2 0 1 0 1 0", "1 0 1 1 0 1 3 0 1 0 1 0");
  first.replace(first.size() - 2, 2, "2\n");  // the continuation code asks for another

  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, first + second);
  const std::vector<std::string> out = crlf_lines(run.out());
  ASSERT_EQ(out.back(), kEnd);
  EXPECT_EQ(k->pytab.NCURV, 10);
  EXPECT_EQ(k->pytab.NDCV(1), 14);
  EXPECT_EQ(k->pymod.SOVB, 0.5);
  // Results block: (code, rows, unit), 31 station rows, the tie-back count and row.
  const std::vector<std::string> plt = crlf_lines(run.plt());
  const std::size_t block = 1 + 31 + 1 + 1;
  ASSERT_GT(plt.size(), 2 * block + 4);
  const std::vector<std::string> last(plt.end() - block, plt.end());
  const std::vector<std::string> before(plt.end() - 2 * block - 4, plt.end() - block - 4);
  EXPECT_EQ(last, before);
  EXPECT_EQ(last[0], "            1          31           1");
}

}  // namespace
}  // namespace kerlan::test
