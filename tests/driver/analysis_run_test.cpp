// Whole analyses through input data files: a closed-form case, user p-y curves against
// the springs they stand for, failed iterations between problems, a run ended inside the
// iteration, and the bundled example with nonlinear springs.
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

// One elastic section over 10 ft with EI = 1000 in⁴ · 1e6 psi, NINC = 10, h = 12 in,
// fixed at the top (deflection and slope 0), 1000 lb at station 10, no curves.
std::string cantilever(const std::string& title, double defmax, int kcont) {
  return title +
         "\n"
         "1 1 1 1 0 0 3 0 1 0 0 0\n"
         "10 12.0 " +
         std::to_string(defmax) +
         " 1.0E-6 0.0 12.0 120.0 20 0 0\n"
         "3 0 0.0 0.0\n"
         "0.0 10.0 1\n"
         "0 0 0 0\n'E'\n0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 1.0E6 0 0 0\n0 0 0.0 0 0\n'C'\n"
         "0 0\n"
         "1\n1 10 10 1000.0 0.0 0.0\n"
         "0\n" +
         std::to_string(kcont) + "\n";
}

TEST(AnalysisRun, CantileverThroughTheInputDataFile) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, cantilever("Cantilever", 10.0, 0));
  const std::vector<std::string> out = crlf_lines(run.out());
  EXPECT_EQ(out.back(), kEnd);
  EXPECT_TRUE(has(out, "     NUMBER OF ITERATIONS :   3"));
  // y10 = PL³/3EI (1 - 3h/4L + h²/2L²) = 0.53568 in
  const std::vector<std::string> plt = crlf_lines(run.plt());
  ASSERT_GE(plt.size(), 13u);
  EXPECT_EQ(plt[plt.size() - 13], "            1          11           1");
  EXPECT_EQ(plt[plt.size() - 2].substr(0, 28), "    1.2000E+02    5.3568E-01");
  EXPECT_EQ(plt.back(), "            0");
  EXPECT_EQ(crlf_lines(run.mon()).size(), 3u + 8u + 3u + 3u);  // titles, heading, 3 lines, end
}

// A free wall of 20 increments of 10 in loaded at the top and by a couple, held either by
// one restraint record of 1000 lb/in per station over the wall or by a continued user
// p-y curve p = -100·y at every station: the same deflections, moments, shears and net
// forces; only the soil reaction column tells them apart.
TEST(AnalysisRun, UserCurvesReproduceTheSprings) {
  auto input = [](bool curves) {
    std::string s = std::string("Free wall\n") + "1 0 1 1 0 0 0 " + (curves ? "21" : "0") +
                    " 1 0 0 0\n"
                    "20 10.0 10.0 1.0E-9 0.0 12.0 200.0 20 0 0\n"
                    "0.0 16.666667 1\n"
                    "0 0 0 0\n'E'\n0 0 0 0 0 0 0 0\n0 0 0 1000.0 0 0 0 0 1.0E6 0 0 0\n"
                    "0 0 0.0 0 0\n'C'\n"
                    "0 0\n"
                    "2\n1 0 0 2000.0 0.0 0.0\n1 6 6 0.0 -40000.0 0.0\n";
    s += curves ? "0\n" : "1\n0 20 1 1000.0 0.0\n";
    if (curves)
      for (int st = 0; st <= 20; ++st) s += std::to_string(st) + " 2 1.0 1.0\n-1 100\n1 -100\n";
    return s + "0\n";
  };
  auto springs = fresh_state();
  TestRun a;
  a.analyse(*springs, input(false));
  auto curves = fresh_state();
  TestRun b;
  b.analyse(*curves, input(true));

  const std::vector<std::string> pa = crlf_lines(a.plt()), pb = crlf_lines(b.plt());
  const auto head_a = std::find(pa.begin(), pa.end(), "            1          21           1");
  const auto head_b = std::find(pb.begin(), pb.end(), "            1          21           1");
  ASSERT_NE(head_a, pa.end());
  ASSERT_NE(head_b, pb.end());
  ASSERT_EQ(pa.end() - head_a, 23);
  ASSERT_EQ(pb.end() - head_b, 23);
  for (int r = 1; r <= 21; ++r) {
    const std::string& ra = *(head_a + r);
    const std::string& rb = *(head_b + r);
    EXPECT_EQ(ra.substr(0, 6 * 14), rb.substr(0, 6 * 14)) << "station " << r - 1;
    EXPECT_EQ(ra.substr(6 * 14), "    0.0000E+00");
    EXPECT_NE(rb.substr(6 * 14), "    0.0000E+00");
  }
  // The curve run echoes its curves and writes their p-y block before the results.
  EXPECT_TRUE(has(crlf_lines(b.out()), "      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *"));
  EXPECT_TRUE(has(pb, "            1          21"));
  EXPECT_TRUE(has(pa, "            1           0"));  // no curves: (IUNIT, 0)
  EXPECT_EQ(curves->iter.reported, 3);
}

// A problem whose iteration fails gets the one-record results block; the next problem's
// results follow in full.
TEST(AnalysisRun, FailedProblemThenAGoodOne) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, cantilever("First", 1e-3, 5) + cantilever("Second", 10.0, 1));
  const std::vector<std::string> out = crlf_lines(run.out());
  const std::string exceeded =
      "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***  10  *** STATIONS *****";
  EXPECT_TRUE(has(out, exceeded));
  EXPECT_TRUE(has(crlf_lines(run.mon()), exceeded));
  EXPECT_EQ(std::count(out.begin(), out.end(), "     NUMBER OF ITERATIONS :   1"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "     NUMBER OF ITERATIONS :   3"), 1);
  EXPECT_EQ(out.back(), kEnd);

  const std::vector<std::string> plt = crlf_lines(run.plt());
  const auto failed = std::find(plt.begin(), plt.end(), "            0           0           1");
  const auto good = std::find(plt.begin(), plt.end(), "            1          11           1");
  ASSERT_NE(failed, plt.end());
  ASSERT_NE(good, plt.end());
  ASSERT_LT(failed, good);
  // Between them at most the second problem's record of no earth pressure.
  for (auto l = failed + 1; l != good; ++l) EXPECT_EQ(*l, "            0");
  EXPECT_EQ(plt.end() - good, 13);
  EXPECT_EQ(k->call.KFAIL, 0);
}

// A problem whose last solve leaves results that are not all numbers fails, after an
// iteration that closed as after a single solve: the failure line in both files, no result
// tables, the one-record results block, and the next problem runs.
TEST(AnalysisRun, ResultsThatAreNotNumbersFailTheProblem) {
  const std::string kNotFinite = "     ***** RESULTS NOT FINITE: CHECK THE INPUT DATA *****";
  std::string restrained = cantilever("Restrained", 10.0, 5);
  const std::string loads_end = "1000.0 0.0 0.0\n0\n5\n";
  ASSERT_NE(restrained.find(loads_end), std::string::npos);
  // A restraint of NaN stiffness at the top, whose deflection is specified: the solve is
  // untouched, the restraint force is NaN times 0.
  restrained.replace(restrained.find(loads_end), loads_end.size(),
                     "1000.0 0.0 0.0\n1\n0 0 1 NaN 0.0\n5\n");
  const std::string good = cantilever("Good", 10.0, 0);
  const struct {
    const char* name;
    std::string deck;
    const char* iterations;
    std::string next;
  } cases[] = {
      // No wall sections, no loads: the deflections are 0, the slopes 0/0.
      {"zero increment",
       "Zero increment\n1 0 0 0 0 0 3 0 1 0 0 0\n10 0.0 10.0 1.0E-6 0.0 12.0 120.0 20 0 0\n5\n",
       "     NUMBER OF ITERATIONS :   3", good},
      {"NaN restraint", restrained, "     NUMBER OF ITERATIONS :   3", good},
      // One solve: a p-y multiplier beyond the doubles makes the curve (at a station above
      // the excavation, so that it stands alone) infinite. The next problem reads a curve
      // of its own: one that reads none would keep this one.
      {"single solve",
       "Single solve\n1 0 0 0 0 0 1 1 1 0 0 0\n10 12.0 10.0 1.0E-6 120.0 12.0 120.0 0 0 0\n"
       "5 2 1E309 1.0\n-1 1\n1 -1\n5\n",
       "     NUMBER OF ITERATIONS :   0",
       "Good\n1 0 0 0 0 0 1 1 1 0 0 0\n10 12.0 10.0 1.0E-6 120.0 12.0 120.0 0 0 0\n"
       "5 2 1.0 1.0\n-1 1\n1 -1\n0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = fresh_state();
    TestRun run;
    run.analyse(*k, c.deck + c.next);
    const std::vector<std::string> out = crlf_lines(run.out());
    const auto head = std::find(out.begin(), out.end(), "     RESULTS");
    ASSERT_NE(head, out.end());
    ASSERT_GE(out.end() - head, 5);
    EXPECT_EQ(std::vector<std::string>(head + 2, head + 5),
              (std::vector<std::string>{c.iterations, "", kNotFinite}));
    // The only station table and reactions are those of the good problem, after it.
    const auto table = std::find(out.begin(), out.end(),
                                 "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR"
                                 "    SOIL_REACT NET_FORCE/STA    EI");
    ASSERT_NE(table, out.end());
    EXPECT_GT(table, head + 5);
    EXPECT_EQ(std::count(out.begin(), out.end(), "     RESULTS"), 2);
    EXPECT_FALSE(has(out, "     LATERAL AND ROTATIONAL RESTRAINT RESULTS"));
    EXPECT_EQ(out.back(), kEnd);
    EXPECT_TRUE(has(crlf_lines(run.mon()), kNotFinite));
    for (auto l = head; l != out.end(); ++l) EXPECT_EQ(l->find("NaN"), std::string::npos) << *l;

    const std::vector<std::string> plt = crlf_lines(run.plt());
    const auto failed = std::find(plt.begin(), plt.end(), "            0           0           1");
    const auto good = std::find(plt.begin(), plt.end(), "            1          11           1");
    ASSERT_NE(failed, plt.end());
    ASSERT_NE(good, plt.end());
    EXPECT_LT(failed, good);
    EXPECT_EQ(plt.end() - good, 13);
  }
}

// Continued curves out of station order end the run inside the iteration: the message, the
// end of the analysis, and a results block written as for written results, even after a
// failed problem.
TEST(AnalysisRun, CurvesOutOfOrderEndTheRun) {
  const std::string second =
      "Curves out of order\n"
      "1 0 0 0 0 0 1 2 1 0 0 0\n"
      "10 12.0 10.0 1.0E-6 0.0 12.0 120.0 20 0 0\n"
      "5 2 /\n-1 1\n1 -1\n"
      "3 2 /\n-1 1\n1 -1\n";
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, cantilever("First", 1e-3, 5) + second);
  const std::vector<std::string> out = crlf_lines(run.out());
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(out.end() - 4, out.end()),
            (std::vector<std::string>{"     ERROR STOP -- STATIONS NOT IN ORDER", "", "", kEnd}));
  const std::vector<std::string> plt = crlf_lines(run.plt());
  ASSERT_GE(plt.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(plt.end() - 2, plt.end()),
            (std::vector<std::string>{"            1           0           1", "            0"}));
}

// A wall section naming no cross section ends its run, and the number stays in the
// wall-section table; a later call whose problem has no wall sections takes that table
// as it stands, and the stray number gives no rigidity instead of a read outside the
// cross-section tables: EI stays as the station arrays were cleared.
TEST(AnalysisRun, StrayCrossSectionNumberOfAnEarlierCall) {
  const std::string bad_section =
      "Bad section\n"
      "1 0 1 1 0 0 3 0 1 0 0 0\n"
      "10 12.0 10.0 1.0E-6 0.0 12.0 120.0 20 0 0\n"
      "0.0 10.0 0\n";
  auto k = fresh_state();
  TestRun first;
  first.analyse(*k, cantilever("First", 10.0, 2) + bad_section);
  const std::vector<std::string> out1 = crlf_lines(first.out());
  EXPECT_TRUE(has(out1, "     TOO MUCH DATA FOR AVAILABLE STORAGE"));

  TestRun second;
  second.analyse(*k,
                 "No sections\n"
                 "1 0 0 0 0 0 3 0 1 0 0 0\n"
                 "10 12.0 10.0 1.0E-6 0.0 12.0 120.0 20 0 0\n"
                 "1\n");
  const std::vector<std::string> out2 = crlf_lines(second.out());
  ASSERT_FALSE(out2.empty());
  EXPECT_EQ(out2.back(), kEnd);
  EXPECT_TRUE(has(out2, "     NUMBER OF ITERATIONS :   3"));
  EXPECT_TRUE(has(out2,
                  "     0   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00"
                  "   0.000E+00   0.000E+00   0.000E+00"));
}

TEST(AnalysisRun, BundledExampleWithNonlinearSpringsConverges) {
  const ExampleRun ex("nonlinear_springs");
  ASSERT_TRUE(ex.ended());
  const std::vector<std::string>& out = ex.out;
  const std::unique_ptr<Kerlan>& k = ex.k;
  EXPECT_EQ(k->iter.outcome, Outcome::Converged);
  EXPECT_GT(k->iter.reported, 3);  // the springs are nonlinear: more than the linear three
  EXPECT_GT(k->pytab.NCURV, 0);
  for (const char* l :
       {"      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *", "     TIE BACK RESULTS"})
    EXPECT_TRUE(has(out, l)) << l;
  for (const std::string& l : out) EXPECT_NE(l.rfind("     *****", 0), 0u) << l;  // no failure
}

}  // namespace
}  // namespace kerlan::test
