// The wall input through whole runs: what the tables keep from one problem to the next,
// and the bundled example with wall sections, loads, restraints and tie backs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/phase_state.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

// Problem 1 reads two cross sections (the second user-defined EI), one user set, a load, a
// restraint, two tie backs and a modification row; problem 2 fewer of each, with records
// cut short; problem 3 has no wall sections.
const char* kThreeProblems =
    "P1\n"
    "2 0 1 2 1 0 3 0 1 1 2 0\n"
    "10 1.0 0.1 0.001 3.0 1.0 10.0 0 0 0\n"
    "0 10 1\n"
    "0 0 0 0\n'S1'\n0.5 1 2 3 4 5 6 7\n0 0 0 1.0E9 0 0 0 0 2.0E8 0 0 0\n3 0 0.0 0 0\n'CAT1'\n"
    "0 0 0 1\n'USER EI'\n0.6 0 0 0.004 0 0 0 0 3.0E7\n10 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\nNONE\n0 0 0 0 1 0 0 0 0 0 0\n9 8 7 6 5\n0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n0 0 0 1 0 0 0 0 0 0 0\n0 0 0 0 0 0\n"
    "0\n0.0\n0 2\n0 0\n100 0.01\n"
    "0 0\n"
    "0 1\n5.0 6.0\n0 3\n0 0\n1 1\n2 2\n"
    "1\n1 2 2 1.0 0.0 0.0\n"
    "1\n3 3 1 5.0 0.0\n"
    "4.0 1.0 30.0 1.0 0.0 1.0 8.0\n6.0 1.0 30.0 1.0 0.0 1.0 8.0\n"
    "2\n0.0 1.0 1.0\n"
    "5\n"
    "P2\n"
    "2 0 1 1 0 0 3 0 1 0 1 0\n"
    "10 1.0 0.1 0.001 3.0 1.0 10.0 0 0 0\n"
    "0 10 1\n"
    "0 0 0 0\n/\n/\n0 0 0 2.0E9 0 0 0 0 2.0E8 0 0 0\n/\n/\n"
    "0 0\n"
    "0\n"
    "0\n"
    "8.0 1.0 30.0 1.0 0.0 1.0 8.0\n"
    "5\n"
    "P3\n"
    "2 0 0 5 0 0 3 0 1 0 0 0\n"
    "10 1.0 0.1 0.001 3.0 1.0 10.0 0 0 0\n"
    "1\n";

TEST(WallInputRun, WhatTheTablesKeepFromProblemToProblem) {
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, kThreeProblems);
  const std::vector<std::string> out = crlf_lines(run.out());
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), kEnd);
  EXPECT_FALSE(has_line(out, kTooMuch));

  // cross sections: NXS of problem 2 (problem 3 reads none); section 2 as problem 1 left it
  const XSEC& x = k->xsec;
  EXPECT_EQ(x.NXS, 1);
  EXPECT_EQ(x.XSNLF(2), 1);
  EXPECT_EQ(x.REBAR[1](1, 1), 9.0);
  // section 1: reals cleared, text and integers of records cut short kept
  EXPECT_EQ(x.XSNAME(1).substr(0, 3), "S1 ");
  EXPECT_EQ(x.XSCAT(1).substr(0, 5), "CAT1 ");
  EXPECT_EQ(x.XSDIM(1, 1), 0.0);
  EXPECT_EQ(x.XSFAM(1), 3);
  EXPECT_DOUBLE_EQ(x.XSIT(1), 2.0e9 / 999999995904.0);

  // moment-curvature tables: section 2 took the user set in problem 1 (point 3 as read)
  const MCSET& m = k->mctab.sets[1][0];
  EXPECT_EQ(m.NMCPT, 2);
  EXPECT_EQ(m.MCM(2), 100.0);
  EXPECT_EQ(m.MCM(3), 2.0);
  EXPECT_EQ(k->uei.NUEIP(1), 2);

  // tie backs: entry 1 rewritten, entry 2 kept
  EXPECT_EQ(k->tieb.TBZ(1), 8.0);
  EXPECT_EQ(k->tieb.TBSTA(1), 8);
  EXPECT_EQ(k->tieb.TBZ(2), 6.0);
  EXPECT_EQ(k->tieb.TBSTA(2), 6);
  // restraints and couples beyond the counts of problem 2 kept
  EXPECT_EQ(k->stiff.NLOAD, 0);
  EXPECT_EQ(k->stiff.TCSTA(1), 2);
  EXPECT_EQ(k->stiff.NREST, 0);
  EXPECT_EQ(k->stiff.RSFROM(1), 3);
  EXPECT_EQ(k->stiff.RSK(1), 5.0);
  // support levels of problem 2: its one tie back
  EXPECT_EQ(k->epwork.ZSUP1, 8.0);
  EXPECT_EQ(k->epwork.ZSUPN, 8.0);
  EXPECT_EQ(k->epwork.NSUPP, 1);
  // modification factors: none in problem 2, KSPAC and the row of problem 1 kept
  EXPECT_EQ(k->pymod.NPYM, 0);
  EXPECT_EQ(k->pymod.KSPAC, 2);
  EXPECT_EQ(k->pymod.PMULT(1), 1.0);

  // each problem with wall sections echoes its table
  int tables = 0;
  for (const std::string& l : out)
    if (l == "      *        STIFFNESS AND LOAD DATA                 *") ++tables;
  EXPECT_EQ(tables, 2);
}

TEST(WallInputRun, BundledExampleRunsToTheEnd) {
  const ExampleRun ex("wall_sections");
  ASSERT_TRUE(ex.ended());
  const std::vector<std::string>& out = ex.out;
  const std::unique_ptr<Kerlan>& k = ex.k;
  for (const char* heading : {"      *        SPECIFIED DEFLECTIONS AND SLOPES        *",
                              "      *        STIFFNESS AND LOAD DATA                 *",
                              "      *                  TIE BACK DATA                 *"})
    EXPECT_TRUE(has_line(out, heading)) << heading;
  EXPECT_GT(k->ctrl.NWS, 0);
  EXPECT_GT(k->stiff.NLOAD, 0);
  EXPECT_GT(k->stiff.NREST, 0);
  EXPECT_GT(k->ctrl.NTIEB, 0);
}

}  // namespace
}  // namespace kerlan::test
