// Wall-section and cross-section records: every record shape lines up (the record after it
// reads as a sentinel), the rigidity tables, what a problem clears, and the counts checked
// against the room of the tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver/phase_state.h"
#include "driver/phases.h"

namespace kerlan::test {
namespace {

// Appended after the records of each case; reading it back with next_int proves the reader took
// exactly the records it should, no fewer and no more.
constexpr i32 kSentinel = 4242;

// Text fields are compared as 80 characters padded with blanks, so the argument must be no longer
// than 80 characters.
std::string pad80(const std::string& s) {
  return s + std::string(80 - s.size(), ' ');
}

// The records N1..N10 of a nonlinear section of type 2 with the given list counts; rows
// and list values numbered so that each lands in a place of its own.
std::string nonlinear(int k10, int k22, int k23, int k35, int k36) {
  // The fourth field of the head record marks the section as nonlinear, and the name follows as a
  // quoted string.
  std::string r = "0 0 0 1\n'ROUND SHAFT'\n";
  r += "36 2 3 9000 5 6 7 8 3.6E6\n";                                      // N1
  r += "2 1 2 36 4 5 6 7 8 9 10\n";                                        // N2
  r += "11 4000 13 14 29E6 60000 2 1 12 5\n";                              // N3
  r += "'W 14X90'\n";                                                      // N4
  // N5 carries the rebar row count k10 as its fifth field, and exactly k10 rows of five values
  // follow it; N7 and k22 work the same way for the strand rows.
  r += "6 0 8 9 " + std::to_string(k10) + " 0.79 1.0 3.0 29E6 60000 1\n";  // N5
  for (int i = 1; i <= k10; ++i) r += std::to_string(i) + " 2 3 4 5\n";
  r += "1 13 14 12 2 2 0.2 0.5 6.0 60000\n";                                       // N6
  r += "18 19 1 21 " + std::to_string(k22) + " 0.5 0.153 2.0 270000 0.7 31 32\n";  // N7
  for (int i = 1; i <= k22; ++i) r += "11 12 13 14 15\n";
  // N8 opens with the length k23 of the first list, whose values 31, 32, ... follow one per line.
  r += std::to_string(k23) + " 24 25 37 38\n";  // N8
  for (int i = 1; i <= k23; ++i) r += std::to_string(30 + i) + "\n";
  r += "26 27 0 3 30 31 32 33 0.008 0.1 1.5\n";                                 // N9
  r += "1 34 " + std::to_string(k35) + " " + std::to_string(k36) + " 39 40\n";  // N10
  // The second list is written only when its count k35 and its switch k36 are both positive,
  // matching a reader that skips the list when k36 is 0; the case with 201 values and k36 = 0
  // depends on this and must still end with Flow::Go.
  if (k35 > 0 && k36 > 0)
    for (int i = 1; i <= k35; ++i) r += std::to_string(50 + i) + "\n";
  return r;
}

// An elastic section with taper flag 0 (the last field of the property record), so only one set of
// top records is given and the bottom takes the top values; 2.0E9 is the moment of inertia,
// converted only for SI.
const char* kUntapered =
    "0 0 1 0\n'PIPE A'\n600 580 0 0 0 0 0 0\n0 0 0 2.0E9 0 0 0 0 2.0E8 0 5.5 0\n"
    "12 7 0.5 1 8\n'CAT NAME'\n";

TEST(CrossSections, EachRecordShapeLinesUp) {
  // Each case supplies its own unit code, section count, records and a check run on the table
  // after reading.
  struct Case {
    const char* name;
    i32 iunit, nxs;
    std::string records;
    std::function<void(const XSEC&)> check;
  } cases[] = {
      {"elastic, SI", 2, 1, kUntapered,
       [](const XSEC& x) {
         EXPECT_EQ(x.XSTYP(1), 1);
         EXPECT_EQ(x.XSNAME(1), pad80("PIPE A"));
         EXPECT_EQ(x.XSDIM(1, 2), 580.0);
         EXPECT_EQ(x.XSPRP(1, 4), 2.0e9);
         // mm^4 to m^4 by the single-precision 1e12
         EXPECT_DOUBLE_EQ(x.XSIT(1), 0.002000000008192);
         // Shows that the conversion factor is not the exact double 1e12, so the result differs
         // from 0.002 in its low digits.
         EXPECT_NE(x.XSIT(1), 0.002);
         EXPECT_EQ(x.XSET(1), 2.0e8);
         // With no bottom records, the bottom rigidity and modulus equal the top ones.
         EXPECT_EQ(x.XSIB(1), x.XSIT(1));
         EXPECT_EQ(x.XSEB(1), 2.0e8);
         EXPECT_EQ(x.XSDIMB(1, 2), 580.0);
         EXPECT_EQ(x.XSPRPB(1, 9), 2.0e8);
         EXPECT_EQ(x.XSE4U(1), 5.5);
         EXPECT_EQ(x.XSFAM(1), 12);
         EXPECT_EQ(x.XSTHK(1), 0.5);
         EXPECT_EQ(x.XSEXD(1), 1);
         EXPECT_EQ(x.XSCAT(1), pad80("CAT NAME"));
       }},
      {"elastic, English", 1, 1, kUntapered, [](const XSEC& x) { EXPECT_EQ(x.XSIT(1), 2.0e9); }},
      {"elastic tapered", 1, 1,
       "0 0 3 0\nIBEAM\n1 2 3 4 5 6 7 8\n0 0 0 500 0 0 0 0 29E6 0 0 1\n"
       "11 12 13 14 15 16 17 18\n0 0 0 300 0 0 0 0 28E6 0 0\n0 0 0 0 0\nNONE\n",
       [](const XSEC& x) {
         EXPECT_EQ(x.XSIT(1), 500.0);
         EXPECT_EQ(x.XSET(1), 29e6);
         EXPECT_EQ(x.XSIB(1), 300.0);
         EXPECT_EQ(x.XSEB(1), 28e6);
         EXPECT_EQ(x.XSDIMB(1, 8), 18.0);
         EXPECT_EQ(x.XSNAME(1), pad80("IBEAM"));
       }},
      {"taper flag -1 reads no bottom records", 2, 1,
       "0 0 0 0\nG\n1 2 3 4 5 6 7 8\n0 0 0 1.0E12 0 0 0 0 3E7 0 0 -1\n0 0 0 0 0\nX\n",
       [](const XSEC& x) {
         EXPECT_EQ(x.XSTAP(1), -1);
         // Flag -1 reads no bottom records, yet the bottom still holds the converted top value,
         // and the bottom dimension 8 equals the top one.
         EXPECT_DOUBLE_EQ(x.XSIB(1), 1.0e12 / 999999995904.0);
         EXPECT_EQ(x.XSDIMB(1, 8), 8.0);
       }},
      {"records cut short", 2, 1, "5 6 0 0\n/\n600 /\n0 0 0 1E12 0 0 0 0 3E7 0 0 0\n/\n/\n",
       [](const XSEC& x) {
         // The slashes end each record early, so these fields keep the preset values from the loop
         // below.
         EXPECT_EQ(x.XSNAME(1), pad80("OLD NAME"));  // text and integers keep their values
         EXPECT_EQ(x.XSFAM(1), 4);
         EXPECT_EQ(x.XSDIM(1, 2), 0.0);  // reals of the section were cleared
         EXPECT_EQ(x.XSTHK(1), 0.0);
         // Comes from the leading integer 5 of the head record.
         EXPECT_EQ(x.XSC1U(1, 1), 5);
       }},
      {"nonlinear without lists", 1, 1, nonlinear(0, 0, 0, 0, 0),
       [](const XSEC& x) {
         EXPECT_EQ(x.XSNLT(1), 2);
         EXPECT_EQ(x.XSDIM(1, 1), 36.0);
         EXPECT_EQ(x.XSPRP(1, 3), 9000.0);
         EXPECT_EQ(x.XSPRP(1, 9), 3.6e6);
         EXPECT_EQ(x.XSIT(1), 0.0);  // rigidity from the moment-curvature table
         EXPECT_EQ(x.XSEB(1), 0.0);
         // Expected integer slots K1..K36 and real slots R1..R40 in storage order; the records
         // place each value in a distinct slot, so a shifted field shows up at one index.
         const std::vector<i32> kk = {2,  2,  1,  12, 5, 6,  0,  8,  9,  0,  1, 1,
                                      13, 14, 12, 2,  2, 18, 19, 1,  21, 0,  0, 24,
                                      25, 26, 27, 0,  3, 30, 31, 32, 1,  34, 0, 0};
         const std::vector<double> rr = {
             1,      2,     36,   4,   5,   6,     7,     8,   9,   10,  11,    4000, 13,    14,
             29e6,   60000, 0.79, 1.0, 3.0, 29e6,  60000, 0.2, 0.5, 6.0, 60000, 0.5,  0.153, 2.0,
             270000, 0.7,   31,   32,  33,  0.008, 0.1,   1.5, 37,  38,  39,    40};
         // The streamed index names the slot that differs.
         for (int n = 1; n <= 36; ++n) EXPECT_EQ(x.K(1, n), kk[n - 1]) << "K" << n;
         for (int n = 1; n <= 40; ++n) EXPECT_EQ(x.R(1, n), rr[n - 1]) << "R" << n;
         EXPECT_EQ(x.XSEIX(1), 3);
         EXPECT_EQ(x.XSSTN(1), pad80("W 14X90"));
       }},
      {"nonlinear with every list", 1, 1, nonlinear(2, 1, 2, 2, 1),
       [](const XSEC& x) {
         // REBAR is indexed from zero by section, so REBAR[0] belongs to section 1; row 2 is the
         // rebar row "2 2 3 4 5".
         EXPECT_EQ(x.REBAR[0](2, 1), 2.0);
         EXPECT_EQ(x.REBAR[0](2, 5), 5.0);
         EXPECT_EQ(x.STRAND[0](1, 3), 13.0);
         EXPECT_EQ(x.LIST1(1, 2), 32.0);
         EXPECT_EQ(x.LIST2(1, 2), 52.0);
         EXPECT_EQ(x.K(1, 35), 2);
       }},
      {"second list switched off", 1, 1, nonlinear(0, 0, 0, 2, 0),
       [](const XSEC& x) { EXPECT_EQ(x.LIST2(1, 1), 0.0); }},
      {"three sections in turn", 2, 3, kUntapered + nonlinear(1, 0, 0, 0, 0) + kUntapered,
       [](const XSEC& x) {
         // Section 2 is the nonlinear one with one rebar row, so it has no elastic rigidity, while
         // sections 1 and 3 have it.
         EXPECT_EQ(x.XSNLF(2), 1);
         EXPECT_EQ(x.REBAR[1](1, 1), 1.0);
         EXPECT_DOUBLE_EQ(x.XSIT(3), 0.002000000008192);
         EXPECT_EQ(x.XSIT(2), 0.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sentinel follows the last record of each case.
    PhaseState s(c.records + std::to_string(kSentinel) + "\n", c.iunit);
    XSEC& x = s.k.xsec;
    // Preset values let a check tell a field the reader cleared (real, now 0) from one it left
    // alone (text or integer).
    x.XSNAME(1) = pad80("OLD NAME");
    x.XSFAM(1) = 4;
    x.XSDIM(1, 2) = 9.0;
    x.XSTHK(1) = 9.0;
    x.XSIT(1) = x.XSET(1) = x.XSIB(1) = x.XSEB(1) = 5.0;
    s.k.ctrl.NXS = c.nxs;
    ASSERT_EQ(RDXSEC(s.k), Flow::Go);
    EXPECT_EQ(x.NXS, c.nxs);
    EXPECT_EQ(s.next_int(), kSentinel);
    c.check(x);
  }
}

TEST(WallSections, RecordsReadInOrder) {
  PhaseState s("0.0 10.0 2\n10.0 25.5 1\n4242\n");
  s.k.ctrl.NWS = 2;
  s.k.ctrl.NXS = 2;
  ASSERT_EQ(RDWSEC(s.k), Flow::Go);
  EXPECT_EQ(s.next_int(), kSentinel);
  EXPECT_EQ(s.k.wsec.WSBOT(2), 25.5);
  EXPECT_EQ(s.k.wsec.WSXS(1), 2);
}

// What a problem with cross sections clears: the reals of its sections 1..NXS, and
// nothing of the sections beyond.
TEST(CrossSections, ClearsTheRealsOfTheSectionsRead) {
  // Sections 1 and 2 receive stale values first, but only section 1 is then read, because NXS is
  // 1.
  PhaseState s(std::string(kUntapered) + "4242\n");
  XSEC& x = s.k.xsec;
  for (int j : {1, 2}) {
    x.XSPRP(j, 10) = x.XSDIMB(j, 3) = x.R(j, 38) = x.R(j, 39) = 7.0;
    // REBAR and STRAND are zero-based by section while j counts from 1.
    x.REBAR[static_cast<std::size_t>(j - 1)](100, 5) = 7.0;
    x.STRAND[static_cast<std::size_t>(j - 1)](100, 5) = 7.0;
    x.LIST1(j, 100) = x.LIST2(j, 200) = 7.0;
    x.K(j, 10) = 7;
  }
  s.k.ctrl.NXS = 1;
  ASSERT_EQ(RDXSEC(s.k), Flow::Go);
  EXPECT_EQ(x.XSPRP(1, 10), 0.0);
  EXPECT_EQ(x.XSDIMB(1, 3), 0.0);
  EXPECT_EQ(x.R(1, 38), 0.0);
  EXPECT_EQ(x.REBAR[0](100, 5), 0.0);
  EXPECT_EQ(x.STRAND[0](100, 5), 0.0);
  EXPECT_EQ(x.LIST1(1, 100), 0.0);
  // kept: the doubles of record N10, the second list, the integers
  EXPECT_EQ(x.R(1, 39), 7.0);
  EXPECT_EQ(x.LIST2(1, 200), 7.0);
  EXPECT_EQ(x.K(1, 10), 7);
  // section 2 was not read
  EXPECT_EQ(x.XSPRP(2, 10), 7.0);
  EXPECT_EQ(x.REBAR[1](100, 5), 7.0);
  EXPECT_EQ(x.LIST1(2, 100), 7.0);
}

// Counts beyond the room of their tables end the run before any record they count is
// read (the input ends there).
TEST(CrossSections, CountsBeyondTheTablesEndTheRun) {
  // Twenty sections of each kind fill the table up to the count under test.
  std::string elastic20;
  for (int j = 1; j <= 20; ++j) elastic20 += kUntapered;
  std::string nonlinear20;
  for (int j = 1; j <= 20; ++j) nonlinear20 += nonlinear(0, 0, 0, 0, 0);
  // Keeps the input up to and including the record that holds the oversized count, so the run must
  // end before any counted row is read; tail must occur in r.
  const auto cut = [](const std::string& r, const char* tail) {
    return r.substr(0, r.find(tail) + std::string(tail).size());
  };
  struct Case {
    const char* name;
    i32 nws, nxs;
    std::string input;
    Flow flow;
  } cases[] = {
      {"21 wall sections", 21, 1, "", Flow::Finish},
      {"wall section naming section 0", 2, 2, "0 1 1\n1 2 0\n", Flow::Finish},
      {"wall section naming section NXS+1", 1, 2, "0 1 3\n", Flow::Finish},
      {"101 cross sections", 1, 101, "0 1 1\n", Flow::Finish},
      {"21st elastic section", 1, 21, "0 1 1\n" + elastic20 + "0 0 1 0\n", Flow::Finish},
      {"21 sections, the 21st nonlinear", 1, 21, "0 1 1\n" + nonlinear20 + nonlinear(0, 0, 0, 0, 0),
       Flow::Go},
      {"101 rebar rows", 1, 1,
       "0 1 1\n" + cut(nonlinear(101, 0, 0, 0, 0), "0.79 1.0 3.0 29E6 60000 1\n"), Flow::Finish},
      {"101 strand rows", 1, 1, "0 1 1\n" + cut(nonlinear(0, 101, 0, 0, 0), "0.7 31 32\n"),
       Flow::Finish},
      {"101 values of the first list", 1, 1,
       "0 1 1\n" + cut(nonlinear(0, 0, 101, 0, 0), "24 25 37 38\n"), Flow::Finish},
      {"201 values of the second list", 1, 1,
       "0 1 1\n" + cut(nonlinear(0, 0, 0, 201, 1), "201 1 39 40\n"), Flow::Finish},
      {"201 values of a list switched off", 1, 1, "0 1 1\n" + nonlinear(0, 0, 0, 201, 0), Flow::Go},
  };
  // Each case runs the wall sections, then the cross sections only if the first phase goes on, and
  // expects the too-much message exactly when the run is ended.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhaseState s(c.input);
    s.k.ctrl.NWS = c.nws;
    s.k.ctrl.NXS = c.nxs;
    Flow f = RDWSEC(s.k);
    if (f == Flow::Go) f = RDXSEC(s.k);
    EXPECT_EQ(f, c.flow);
    EXPECT_EQ(has_line(s.lines(), kTooMuch), c.flow == Flow::Finish);
  }
}

}  // namespace
}  // namespace kerlan::test
