// Nonlinear rigidity tables: the user-defined EI sets and the moment-curvature tables read
// and echoed, the sets given to the user-defined-EI sections, and the counts checked
// against the room of the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/phase_state.h"
#include "driver/phases.h"

namespace kerlan::test {
namespace {

const std::string kPoints = "        N            CURVATURE         MOMENT           EI   ";

// Cross section 1 elastic, 2 user-defined EI (type 10, set 1), 3 nonlinear of type 2 with
// flag 2; the counts the properties table leaves.
void three_sections(Kerlan& k) {
  XSEC& x = k.xsec;
  x.NXS = k.ctrl.NXS = 3;
  x.XSNLF(1) = 0;
  x.XSNLF(2) = 1;
  x.K(2, 1) = 10;
  x.K(2, 29) = 1;
  x.XSNLF(3) = 2;
  x.K(3, 1) = 2;
  k.xscnt = XSCNT{1, 2, 1, 1};
}

// The set whose number is that of the type-10 section is shown (set 2), the section takes
// the set its index names (set 1). Every line worked out from the layouts.
TEST(UserDefinedEI, EchoShowsTheSetOfTheSectionNumber) {
  PhaseState s(
      "0\n"
      "100.0\n0 3\n0.0 0.0\n5000.0 2.5E-4\n8000.0 1.0E-3\n"
      "-50.5\n0 2\n0.0 0.0\n1200.0 0.1\n"
      "4242\n",
      1);
  s.k.ctrl.NUEI = 2;
  three_sections(s.k);
  ASSERT_EQ(RDUEI(s.k), Flow::Go);
  EXPECT_EQ(s.next_int(), 4242);
  ECHUEI(s.k);
  const std::vector<std::string> want = {
      "",
      "     * USER DEFINED NONLINEAR EI *",
      "",
      "        SET          =      2",
      "",
      "        AXIAL THRUST =    -50.5000   LBS",
      "",
      kPoints,
      "                      RAD/IN          LBS-IN          LBS-IN**2",
      // curvature 0: no EI, the row ends with the four blanks and the blank of WEOL
      "         1           0.00000           0.00000     ",
      "         2         0.1000000           1200.00           12000.0 ",
      " ",
  };
  EXPECT_EQ(s.lines(), want);

  ASSERT_EQ(EITABS(s.k), Flow::Go);
  const MCSET& m = s.k.mctab.set(2, 1);
  EXPECT_EQ(s.k.mctab.NMCSET(2), 1);
  EXPECT_EQ(m.MCAX, 100.0);
  EXPECT_EQ(m.NMCPT, 3);
  EXPECT_EQ(m.MCM(3), 8000.0);
  EXPECT_EQ(m.MCPHI(2), 2.5e-4);
  EXPECT_EQ(s.k.mctab.NMCSET(3), 0);  // flag 2 takes no user set
}

TEST(UserDefinedEI, WithoutTypeTenSectionsOnlyABlankLine) {
  PhaseState s("0\n1.0\n0 1\n1.0 1.0\n");
  s.k.ctrl.NUEI = 1;
  s.k.xscnt = XSCNT{1, 0, 0, 0};
  ASSERT_EQ(RDUEI(s.k), Flow::Go);
  ECHUEI(s.k);
  EXPECT_EQ(s.lines(), (std::vector<std::string>{" "}));
}

// A table for every cross section, elastic and type 10 included; only set 1 of the
// nonlinear sections with flag 1 and another type is shown.
TEST(MomentCurvature, TablesOfEverySectionAndTheirEcho) {
  PhaseState s(
      "0 2\n1500.0 0.0\n0 3\n0 0\n250.0 0.002\n300.0 0.004\n3000 7\n0 1\n100 0.001\n"
      "0 1\n0 0\n0 2\n0 0\n10 0.1\n"
      "0 0\n"
      "4242\n",
      2);
  three_sections(s.k);
  // section 1 read as the nonlinear section of type 2, section 3 with flag 2
  s.k.xsec.XSNLF(1) = 1;
  s.k.xsec.K(1, 1) = 2;
  s.k.xsec.XSNLF(2) = 0;
  s.k.xscnt = XSCNT{1, 2, 0, 2};
  ASSERT_EQ(RDMPHI(s.k), Flow::Go);
  EXPECT_EQ(s.next_int(), 4242);
  ECHGEI(s.k);
  const std::vector<std::string> want = {
      "",
      "     * INTERNALLY GENERATED NONLINEAR EI *",
      "",
      "        SET          =      1",
      "",
      "        AXIAL THRUST =   1500.0000    KN",
      "",
      kPoints,
      "                      RAD/ M           KN- M           KN- M**2",
      "         1           0.00000           0.00000     ",
      "         2       2.00000E-03           250.000       1.25000E+05 ",
      "         3       4.00000E-03           300.000           75000.0 ",
      " ",
  };
  EXPECT_EQ(s.lines(), want);
  const MCTAB& t = s.k.mctab;
  EXPECT_EQ(t.NMCSET(1), 2);
  EXPECT_EQ(t.sets[0][1].MCV2, 7.0);
  EXPECT_EQ(t.sets[0][1].MCPHI(1), 0.001);
  EXPECT_EQ(t.sets[1][0].MCM(2), 10.0);
  EXPECT_EQ(t.NMCSET(3), 0);
}

// A user set of 5 points replaces set 1 of the section after 8 points were read for it:
// the solver sees 5 points; points 6..8 and set 2 stay as read.
TEST(MomentCurvature, UserSetReplacesSetOneOnly) {
  std::string in = "0\n-7.5\n0 5\n";
  for (int p = 1; p <= 5; ++p) in += std::to_string(10 * p) + " " + std::to_string(p) + "\n";
  in += "0 2\n1.0 2.0\n0 8\n";
  for (int p = 1; p <= 8; ++p) in += "1 1\n";
  in += "9 9\n0 1\n5 5\n";
  PhaseState s(in);
  s.k.ctrl.NUEI = 1;
  s.k.xsec.NXS = s.k.ctrl.NXS = 1;
  s.k.xsec.XSNLF(1) = 1;
  s.k.xsec.K(1, 1) = 10;
  s.k.xsec.K(1, 29) = 1;
  ASSERT_EQ(RDUEI(s.k), Flow::Go);
  ASSERT_EQ(RDMPHI(s.k), Flow::Go);
  ASSERT_EQ(EITABS(s.k), Flow::Go);
  const MCTAB& t = s.k.mctab;
  EXPECT_EQ(t.NMCSET(1), 1);
  const MCSET& one = t.sets[0][0];
  EXPECT_EQ(one.NMCPT, 5);
  EXPECT_EQ(one.MCAX, -7.5);
  EXPECT_EQ(one.MCV2, 0.0);
  EXPECT_EQ(one.MCM(5), 50.0);
  EXPECT_EQ(one.MCPHI(4), 4.0);
  EXPECT_EQ(one.MCM(6), 1.0);
  EXPECT_EQ(t.sets[0][1].MCAX, 9.0);
  EXPECT_EQ(t.sets[0][1].MCM(1), 5.0);
}

// Counts beyond the room of the tables, and an index naming a set not read, end the run
// before anything they count is read.
TEST(MomentCurvature, CountsBeyondTheTablesEndTheRun) {
  struct Case {
    const char* name;
    i32 nuei, xseix;
    std::string input;
    Flow flow;
  } cases[] = {
      {"21 user sets", 21, 1, "", Flow::Finish},
      {"101 points of a user set", 1, 1, "0\n1.0\n0 101\n", Flow::Finish},
      {"101 moment-curvature sets", 1, 1, "0\n1.0\n0 0\n0 101\n", Flow::Finish},
      {"201 moment-curvature points", 1, 1, "0\n1.0\n0 0\n0 1\n0 0\n0 201\n", Flow::Finish},
      {"200 moment-curvature points", 1, 1,
       "0\n1.0\n0 0\n0 1\n0 0\n0 200\n" +
           [] {
             std::string p;
             for (int i = 0; i < 200; ++i) p += "1 1\n";
             return p;
           }(),
       Flow::Go},
      {"index 0", 1, 0, "0\n1.0\n0 0\n0 0\n", Flow::Finish},
      {"index beyond the sets read", 1, 2, "0\n1.0\n0 0\n0 0\n", Flow::Finish},
      {"no sets read", 0, 1, "0 0\n", Flow::Finish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s(c.input);
    s.k.ctrl.NUEI = c.nuei;
    s.k.xsec.NXS = s.k.ctrl.NXS = 1;
    s.k.xsec.XSNLF(1) = 1;
    s.k.xsec.K(1, 1) = 10;
    s.k.xsec.K(1, 29) = c.xseix;
    Flow f = RDUEI(s.k);
    if (f == Flow::Go) f = RDMPHI(s.k);
    if (f == Flow::Go) f = EITABS(s.k);
    EXPECT_EQ(f, c.flow);
    EXPECT_EQ(has_line(s.lines(), kTooMuch), c.flow == Flow::Finish);
  }
}

// The user-defined sets persist: a later problem without sets of its own (NUEI 0) may
// still give a type-10 section a set an earlier problem read.
TEST(MomentCurvature, LaterProblemUsesASetReadEarlier) {
  PhaseState s("0\n5.0\n0 2\n10.0 0.001\n30.0 0.004\n0 0\n");
  s.k.ctrl.NUEI = 1;
  s.k.xsec.NXS = s.k.ctrl.NXS = 1;
  s.k.xsec.XSNLF(1) = 1;
  s.k.xsec.K(1, 1) = 10;
  s.k.xsec.K(1, 29) = 1;
  ASSERT_EQ(RDUEI(s.k), Flow::Go);
  s.k.ctrl.NUEI = 0;  // the next problem reads no sets
  ASSERT_EQ(RDMPHI(s.k), Flow::Go);
  ASSERT_EQ(EITABS(s.k), Flow::Go);
  const MCSET& m = s.k.mctab.set(1, 1);
  EXPECT_EQ(m.NMCPT, 2);
  EXPECT_EQ(m.MCAX, 5.0);
  EXPECT_EQ(m.MCM(2), 30.0);
  EXPECT_EQ(m.MCPHI(2), 0.004);
}

// A point count beyond the room ends the run and stays out of the tables, which outlive
// the call: the next call echoes and takes the sets as their last good reads left them.
TEST(MomentCurvature, RejectedPointCountsStayOutOfTheTables) {
  PhaseState s("0 1\n2.5 0.0\n0 201\n");
  XSEC& x = s.k.xsec;
  x.NXS = s.k.ctrl.NXS = 1;
  x.XSNLF(1) = 1;
  x.K(1, 1) = 2;
  s.k.xscnt = XSCNT{0, 1, 0, 1};
  EXPECT_EQ(RDMPHI(s.k), Flow::Finish);
  // next call: the section reads no set
  s.k.files.out.open_memory(6);
  s.k.files.inp.open_text("0 0\n", 5, "in.dat");
  ASSERT_EQ(RDMPHI(s.k), Flow::Go);
  ECHGEI(s.k);
  const std::vector<std::string> want = {
      "",
      "     * INTERNALLY GENERATED NONLINEAR EI *",
      "",
      "        SET          =      1",
      "",
      "        AXIAL THRUST =      2.5000    KN",
      "",
      kPoints,
      "                      RAD/ M           KN- M           KN- M**2",
      " ",
  };
  EXPECT_EQ(s.lines(), want);

  // a user set of 2 points, then one of 101 points in its place
  s.k.files.inp.open_text("0\n5.0\n0 2\n10.0 0.001\n30.0 0.004\n0\n6.0\n0 101\n", 5, "in.dat");
  s.k.ctrl.NUEI = 1;
  ASSERT_EQ(RDUEI(s.k), Flow::Go);
  EXPECT_EQ(RDUEI(s.k), Flow::Finish);
  // next call: a type-10 section takes set 1 without reading sets
  s.k.files.inp.open_text("0 0\n", 5, "in.dat");
  s.k.ctrl.NUEI = 0;
  x.K(1, 1) = 10;
  x.K(1, 29) = 1;
  ASSERT_EQ(RDMPHI(s.k), Flow::Go);
  ASSERT_EQ(EITABS(s.k), Flow::Go);
  const MCSET& m = s.k.mctab.set(1, 1);
  EXPECT_EQ(m.NMCPT, 2);
  EXPECT_EQ(m.MCAX, 6.0);  // the header of the rejected set was read
  EXPECT_EQ(m.MCM(2), 30.0);
}

}  // namespace
}  // namespace kerlan::test
