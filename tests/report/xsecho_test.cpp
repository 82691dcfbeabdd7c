// The wall-section and cross-section echo and the properties table. Every expected line
// below was worked out by hand from the layouts (numbers formatted by the WREAL rules).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "report/report.h"
#include "report/writers.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

using Lines = std::vector<std::string>;

// Checks the wall-section echo, the cross-section echo and the properties table. Each test sets
// the arrays of a problem state directly, runs the writers into its in-memory output file and
// compares the text line by line with expectations built from the same fixed columns. Echo owns
// the state, adds sections with the next 1-based index and fills their top and bottom dimensions
// and their real and integer codes. The column helpers rebuild the five-blank indent, the
// 23-character labels and the 13-wide numbers. ECHXSC runs before XSPROP, so the table follows the
// echo in one file, and the xscnt counters are read after both; the last test reaches the same
// output through a whole run from input text.
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// A state of a problem in unit system iunit (1 English, 2 SI) without cross sections.
struct Echo {
  std::unique_ptr<Kerlan> k;
  // Bound in a default member initializer, so it relies on k being declared first: members are
  // built in declaration order, and with the two swapped the reference would be taken through a
  // pointer not yet set.
  XSEC& x = k->xsec;

  explicit Echo(i32 iunit = 1) : k(problem_state(iunit)) {}
  // A new cross section; names are stored in 80 columns, as read.
  int add(i32 flag, const std::string& name) {
    // Raising NXS first gives the new section the next 1-based index: on a fresh state with no
    // sections the first call returns 1, the second 2. That index is the number the echo prints in
    // the head lines.
    const int j = ++x.NXS;
    // A flag of 0 makes the block ELASTIC and puts the section in the elastic table; 1 and 2 both
    // head it NONLINEAR, and the OddCodes flag-2 case shows such a section gets the nonlinear
    // heading but no table row.
    x.XSNLF(j) = flag;
    // The echo shows only the first 32 columns of the name, padded with blanks, so a longer name
    // is cut as in the sheet-pile case.
    x.XSNAME(j) = pad(name, 80);
    return j;
  }
  void dims(int j, std::initializer_list<std::pair<int, double>> kv) {
    // Writing the same value to the top and bottom arrays makes an untapered section; tests that
    // taper a section set XSDIMB afterwards. Example: dims(j, {{1, 12.0}}) puts 12.0 in both
    // XSDIM(j, 1) and XSDIMB(j, 1).
    for (auto [c, v] : kv) x.XSDIM(j, c) = x.XSDIMB(j, c) = v;
  }
  void reals(int j, std::initializer_list<std::pair<int, double>> kv) {
    // Real codes of a nonlinear section by number; which number feeds which echo line is read off
    // the expected lines of each test, e.g. 12 appears as CONCRETE FC.
    for (auto [n, v] : kv) x.R(j, n) = v;
  }
  void ints(int j, std::initializer_list<std::pair<int, i32>> kv) {
    // Integer option codes by number; e.g. 7 selects the rebar layout and 10 gives the rebar count
    // in the concrete cases.
    for (auto [n, v] : kv) x.K(j, n) = v;
  }
  // Returns everything written so far, split into lines without their CR LF ends, which is how
  // every expectation below is written.
  Lines lines() const { return crlf_lines(k->files.out.text()); }
};

void expect_lines(const Lines& got, const Lines& want) {
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const std::string g = i < got.size() ? got[i] : "<none>";
    const std::string w = i < want.size() ? want[i] : "<none>";
    EXPECT_EQ(g, w) << "line " << i + 1;
  }
}

void append(Lines& to, const Lines& more) {
  to.insert(to.end(), more.begin(), more.end());
}

const std::string B5 = "     ";
// Unit suffixes of the English system; each starts with a blank because it follows a 13-wide
// number directly.
const std::string IN = " IN", PSI = " LBS/IN**2", SQIN = " IN**2";
// A line of a label in its column and what follows it.
std::string at5(const std::string& label, const std::string& rest = "") {
  // Every echo label sits after five blanks, so its text starts at the sixth column.
  return B5 + label + rest;
}

// The three head lines of block j (number right-justified in five columns).
Lines head(const std::string& num5, const std::string& name, bool elastic) {
  // Each block opens with an empty line; the name is cut or padded to 32 characters, and the kind
  // word carries its own leading blank, e.g. " ELASTIC".
  return {"", at5(" CROSS SECTION       : ", num5), at5(" SECTION NAME        : ", pad(name, 32)),
          at5(" TYPE                : ", elastic ? " ELASTIC" : " NONLINEAR")};
}
std::string type_line(const std::string& t) {
  // This label ends at the colon with no blank; each type text supplies its own leading blank and
  // the trailing blanks that pad it.
  return at5(" CROSS SECTION TYPE  :", t);
}

// Headings as the writers emit them, each begun by empty lines; the two table headings carry the
// English column units, and the SI test writes its own.
const Lines kXsHeading = {"", "     * CROSS SECTIONS *"};
const Lines kPropHeading = {"", "", "     * CROSS SECTIONS PROPERTIES *"};
const Lines kElasticHeading = {"", "              ELASTIC SECTIONS         ", "",
                               "       SECT           DIAM,IN       I,IN**4"};
const Lines kNonlinHeading = {"", "              NONLINEAR SECTIONS       ", "",
                              "       SECT           DIAM,IN       I,IN**4"};

void echo_all(Echo& e) {
  // The properties table is expected after the echo in the same output, so the order of these two
  // calls is fixed.
  ECHXSC(*e.k);
  XSPROP(*e.k);
}

// Both unit systems print the same rows; only the units line under TOP and BOTTOM changes, FT or a
// right-justified " M".
TEST(WallSectionEcho, EnglishAndSiRows) {
  for (i32 units : {1, 2}) {
    Echo e(units);
    e.k->ctrl.NWS = 2;
    e.k->wsec.WSTOP(1) = 0.0;
    e.k->wsec.WSBOT(1) = 20.0;
    // ECHWS prints the cross-section index as stored: the state has no cross sections, yet 1 and
    // 12 appear in the SECTION column.
    e.k->wsec.WSXS(1) = 1;
    e.k->wsec.WSTOP(2) = 20.0;
    e.k->wsec.WSBOT(2) = 35.5;
    e.k->wsec.WSXS(2) = 12;
    ECHWS(*e.k);
    const std::string u = units == 1 ? "FT" : " M";
    // Each row ends with the blank that WEOL writes, and the final " " line is an empty row closed
    // the same way.
    expect_lines(e.lines(), {
                                "",
                                "     * WALL SECTIONS *",
                                "",
                                "       SECT          TOP        BOTTOM     SECTION",
                                std::string(21, ' ') + u + std::string(12, ' ') + u,
                                "         1        0.00000       20.0000       1 ",
                                "         2        20.0000       35.5000      12 ",
                                " ",
                            });
  }
}

// Elastic types 0 to 6 (the AISC type with two families) and a tapered section.
TEST(CrossSectionEcho, ElasticTypesAndTaper) {
  Echo e;
  auto elastic = [&](i32 type, const std::string& name, double i_top) {
    const int j = e.add(0, name);
    e.x.XSTYP(j) = type;
    e.x.XSPRP(j, 4) = e.x.XSPRPB(j, 4) = i_top;
    e.x.XSPRP(j, 9) = e.x.XSPRPB(j, 9) = 29000000.0;
    return j;
  };
  int j = elastic(0, "GENERAL", 1000.0);
  // Type 0 shows only dimension 1, as the equivalent diameter; type 1 shows 1 and 2 as external
  // and internal diameter; type 2 adds 3 to 6 as external and internal width and depth.
  e.dims(j, {{1, 12.0}});
  j = elastic(1, "PIPE 24", 5000.0);
  e.dims(j, {{1, 24.0}, {2, 22.5}});
  j = elastic(2, "RECT PIPE", 300.0);
  e.dims(j, {{1, 10.5}, {3, 8.0}, {4, 12.0}, {5, 7.5}, {6, 11.5}});
  j = elastic(3, "I SECT", 400.0);
  e.dims(j, {{1, 9.0}, {3, 6.0}, {4, 14.0}, {7, 0.75}, {8, 0.5}});
  j = elastic(4, "H SECT", 700.0);
  e.dims(j, {{1, 11.0}, {3, 14.5}, {4, 14.0}, {7, 0.625}, {8, 0.375}});
  j = elastic(5, "W SHAPE", 1830.0);
  e.dims(j, {{1, 15.0}, {2, 99.0}, {3, 8.965}, {4, 23.73}, {7, 0.585}, {8, 0.415}});
  e.x.XSFAM(j) = 0;
  e.x.XSEXD(j) = 0;
  e.x.XSTHK(j) = 77.0;
  e.x.XSCAT(j) = pad("W24X68", 80);
  // Family 12 prints the PIPE text, dimensions 1 and 2 as external and internal diameter and XSTHK
  // as THICKNESS; dimension 3 (55.0) is not shown, and dimension 1 also fills the DIAM column of
  // the table.
  j = elastic(5, "STD PIPE", 262.0);
  e.dims(j, {{1, 12.75}, {2, 12.0}, {3, 55.0}});
  e.x.XSFAM(j) = 12;
  e.x.XSEXD(j) = 1;
  e.x.XSTHK(j) = 0.375;
  e.x.XSCAT(j) = pad("PIPE 12 STD", 80);
  // Type 6 prints the catalog name from XSCAT under SECTION NAME and dimensions 3, 4 and 8 as
  // width, depth and web thickness; with no dimension 1 its table diameter is 0.00000.
  j = elastic(6, "SHEET PILE SECTION WITH A VERY LONG NAME THAT IS CUT", 1000.0);
  e.dims(j, {{3, 18.0}, {4, 12.0}, {8, 0.375}});
  e.x.XSCAT(j) = pad("PZ27", 80);
  j = elastic(2, "TAPERED", 300.0);
  // XSTAP 1 switches to the two-column layout: each line pairs the XSDIM value under TOP with the
  // XSDIMB value under BOTTOM, e.g. 10.0 and 20.0 for the equivalent diameter.
  e.x.XSTAP(j) = 1;
  for (auto [c, top, bot] : {std::tuple{1, 10.0, 20.0},
                             {3, 8.0, 16.0},
                             {4, 12.0, 24.0},
                             {5, 7.0, 15.0},
                             {6, 11.0, 23.0}}) {
    e.x.XSDIM(j, c) = top;
    e.x.XSDIMB(j, c) = bot;
  }
  e.x.XSPRPB(j, 4) = 2400.0;
  e.x.XSPRPB(j, 9) = 30000000.0;
  echo_all(e);

  const std::string young = at5(" YOUNG MODULUS       : ", "  2.90000E+07" + PSI);
  Lines want = kXsHeading;
  append(want, head("    1", "GENERAL", true));
  append(want, {type_line(" GENERAL SECTION  "),
                at5(" EQUIVALENT DIAMETER : ", "      12.0000" + IN), young});
  append(want, head("    2", "PIPE 24", true));
  append(want,
         {type_line(" CIRCULAR PIPE    "), at5(" EXTERNAL DIAMETER   : ", "      24.0000" + IN),
          at5(" INTERNAL DIAMETER   : ", "      22.5000" + IN), young});
  append(want, head("    3", "RECT PIPE", true));
  append(want,
         {type_line(" RECTANGULAR PIPE "), at5(" EQUIVALENT DIAMETER : ", "      10.5000" + IN),
          at5(" EXTERNAL WIDTH      : ", "      8.00000" + IN),
          at5(" EXTERNAL DEPTH      : ", "      12.0000" + IN),
          at5(" INTERNAL WIDTH      : ", "      7.50000" + IN),
          at5(" INTERNAL DEPTH      : ", "      11.5000" + IN), young});
  append(want, head("    4", "I SECT", true));
  append(want,
         {type_line(" I SECTION        "), at5(" EQUIVALENT DIAMETER : ", "      9.00000" + IN),
          at5(" EXTERNAL WIDTH      : ", "      6.00000" + IN),
          at5(" EXTERNAL DEPTH      : ", "      14.0000" + IN),
          at5(" FLANGE THICKNESS    : ", "      0.75000" + IN),
          at5(" WEB THICKNESS       : ", "      0.50000" + IN), young});
  append(want, head("    5", "H SECT", true));
  append(want,
         {type_line(" H SECTION        "), at5(" EQUIVALENT DIAMETER : ", "      11.0000" + IN),
          at5(" EXTERNAL WIDTH      : ", "      14.5000" + IN),
          at5(" EXTERNAL DEPTH      : ", "      14.0000" + IN),
          at5(" FLANGE THICKNESS    : ", "      0.62500" + IN),
          at5(" WEB THICKNESS       : ", "      0.37500" + IN), young});
  append(want, head("    6", "W SHAPE", true));
  append(want, {type_line(" AISC SECTION (W) "), at5(" AISC SECTION NAME   : ", pad("W24X68", 32)),
                at5(" EQUIVALENT DIAMETER : ", "      15.0000" + IN),
                at5(" EXTERNAL WIDTH      : ", "      8.96500" + IN),
                at5(" EXTERNAL DEPTH      : ", "      23.7300" + IN),
                at5(" FLANGE THICKNESS    : ", "      0.58500" + IN),
                at5(" WEB THICKNESS       : ", "      0.41500" + IN), young});
  append(want, head("    7", "STD PIPE", true));
  append(want,
         {type_line(" AISC SECTION (PIPE)"), at5(" AISC SECTION NAME   : ", pad("PIPE 12 STD", 32)),
          at5(" EXTERNAL DIAMETER   : ", "      12.7500" + IN),
          at5(" INTERNAL DIAMETER   : ", "      12.0000" + IN),
          at5(" THICKNESS           : ", "      0.37500" + IN), young});
  append(want, head("    8", "SHEET PILE SECTION WITH A VERY L", true));
  append(want, {type_line(" SHEET PILING     "), at5(" SECTION NAME        : ", pad("PZ27", 32)),
                at5(" WIDTH               : ", "      18.0000" + IN),
                at5(" DEPTH               : ", "      12.0000" + IN),
                at5(" WEB THICKNESS       : ", "      0.37500" + IN), young});
  append(want, head("    9", "TAPERED", true));
  append(want, {type_line(" RECTANGULAR PIPE "),
                "      TAPERED SECTION                TOP                  BOTTOM",
                "      EQUIVALENT DIAMETER :       10.0000 IN             20.0000 IN",
                "      EXTERNAL WIDTH      :       8.00000 IN             16.0000 IN",
                "      EXTERNAL DEPTH      :       12.0000 IN             24.0000 IN",
                "      INTERNAL WIDTH      :       7.00000 IN             15.0000 IN",
                "      INTERNAL DEPTH      :       11.0000 IN             23.0000 IN",
                "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2  3.00000E+07 LBS/IN**2"});
  append(want, kPropHeading);
  append(want, kElasticHeading);
  append(want, {
                   "         1             12.0000       1000.00 ",
                   "         2             24.0000       5000.00 ",
                   "         3             10.5000       300.000 ",
                   "         4             9.00000       400.000 ",
                   "         5             11.0000       700.000 ",
                   "         6             15.0000       1830.00 ",
                   "         7             12.7500       262.000 ",
                   "         8             0.00000       1000.00 ",
                   "         9  TOP        10.0000       300.000 ",
                   "            BOT        20.0000       2400.00 ",
               });
  expect_lines(e.lines(), want);
  // All nine sections have flag 0, so every one is counted as elastic.
  EXPECT_EQ(e.k->xscnt.NELAS, 9);
  EXPECT_EQ(e.k->xscnt.NNONL, 0);
}

// A nonlinear section with its type, equivalent diameter and equivalent modulus.
int nonlinear(Echo& e, i32 type, const std::string& name, double diam, double young) {
  // Flag 1 marks it nonlinear; K(j, 1) is the type code, dimension 1 fills the table's DIAM
  // column, and XSPRP(j, 9) is printed as EQ. YOUNG MODULUS.
  const int j = e.add(1, name);
  e.x.K(j, 1) = type;
  e.x.XSDIM(j, 1) = diam;
  e.x.XSPRP(j, 9) = young;
  return j;
}

void rows(Mat1<double, kMaxRebar, 5>& m, std::initializer_list<std::array<double, 5>> rs) {
  // Fills rows from 1 in list order, columns 1 to 5 from array elements 0 to 4. Generated layouts
  // print only columns 3 and 4 as the two coordinates; manual layouts print columns 2 to 5 as
  // diameter, area and both coordinates.
  int i = 0;
  for (const auto& r : rs) {
    ++i;
    for (int c = 1; c <= 5; ++c) m(i, c) = r[static_cast<std::size_t>(c - 1)];
  }
}

// Units over the two coordinate columns of a generated layout, then the column heads of a manual
// table.
const std::string kCoordUnits = std::string(7, ' ') + IN + std::string(13, ' ') + IN;
const std::string kTableUnits = std::string(5, ' ') + "DIAM IN" + std::string(6, ' ') +
                                "AREA IN**2" + std::string(6, ' ') + "COORDYIN" +
                                std::string(6, ' ') + "COORDZIN";

// Concrete types 1 to 6: rebars in each layout, confinement with and without strain
// hardening, casing and embedded steel, strands in a generated and a manual layout.
TEST(CrossSectionEcho, ConcreteTypesWithTheirOptions) {
  Echo e;
  // 1: rectangular pile, rectangular rebars, confined with legs and strain hardening.
  int j = nonlinear(e, 1, "RECT PILE", 13.54, 3600000.0);
  // As the block shows: 1 and 2 are width and depth, 12 FC, 17 and 18 rebar area and diameter, 19
  // cover, 20 and 21 Es and Fy, 22 to 25 transverse area, diameter, spacing and Fy, and 34 to 36
  // ESH, ESU and FU/FY; 0.01 prints as 1.00000E-02 and 0.09 as 0.0900000.
  e.reals(j, {{1, 12.0},
              {2, 16.0},
              {12, 4000.0},
              {17, 0.79},
              {18, 1.0},
              {19, 2.5},
              {20, 29000000.0},
              {21, 60000.0},
              {22, 0.2},
              {23, 0.5},
              {24, 6.0},
              {25, 60000.0},
              {34, 0.01},
              {35, 0.09},
              {36, 1.5}});
  // Layout 1 is RECTANGULAR, 10 gives two rebars, 11 marks the section confined, 15 to 17 give 20
  // transverse bars with 2 and 3 legs, and 33 turns on the strain hardening lines.
  e.ints(j, {{7, 1}, {10, 2}, {11, 1}, {15, 20}, {16, 2}, {17, 3}, {33, 1}});
  // REBAR[0] belongs to section 1: each test takes these arrays by section number minus one. Only
  // columns 3 and 4 are printed, e.g. -4.0 and 5.5 for rebar 1.
  rows(e.x.REBAR[0], {{0, 1.0, -4.0, 5.5, 0.79}, {0, 1.0, 4.0, -5.5, 0.79}});
  // 2: round shaft, circular rebars, confined by hoops.
  j = nonlinear(e, 2, "SHAFT", 36.0, 4030000.0);
  e.reals(j, {{3, 36.0},
              {12, 5000.0},
              {17, 1.0},
              {18, 1.128},
              {19, 3.0},
              {20, 29000000.0},
              {21, 60000.0},
              {22, 0.31},
              {23, 0.625},
              {24, 4.0},
              {25, 60000.0}});
  // Layout 0 is CIRCULAR and K(j, 12) 1 prints HOOP; this round section shows the transverse type
  // line and no leg counts.
  e.ints(j, {{7, 0}, {10, 3}, {11, 1}, {12, 1}, {15, 12}});
  // Columns 1, 2 and 5 hold 9 to show they are not printed; -12.99 prints as -12.9900.
  rows(e.x.REBAR[1], {{9, 9, 15.0, 0.0, 9}, {9, 9, -7.5, 12.99, 9}, {9, 9, -7.5, -12.99, 9}});
  // 3: cased shaft with an AISC pipe inside, manual rebars; confinement is not shown.
  j = nonlinear(e, 3, "CASED SHAFT", 48.0, 5000000.0);
  // Type 3 takes 3 as the concrete diameter, 8 and 9 as casing diameter and thickness, 10 and 11
  // as the embedded pipe's diameter and thickness, 13 and 14 as casing Es and Fy, and 15 and 16 as
  // steel Es and Fy.
  e.reals(j, {{3, 48.0},
              {8, 48.0},
              {9, 0.5},
              {10, 20.0},
              {11, 0.5},
              {12, 4000.0},
              {13, 29000000.0},
              {14, 36000.0},
              {15, 29000000.0},
              {16, 50000.0},
              {20, 29000000.0},
              {21, 60000.0}});
  // Steel kind 3 prints AISC with the name from XSSTN and, for family 12, the diameter and
  // thickness lines; layout 2 is MANUAL. K(j, 11) is set, but no confinement lines appear for this
  // type.
  e.ints(j, {{2, 3}, {4, 12}, {7, 2}, {10, 2}, {11, 1}});
  e.x.XSSTN(j) = pad("PIPE 20 XS", 80);
  // A manual table prints no DIAMETER REINF., AREA or cover lines; each row shows columns 2 to 5,
  // so 1.41 and 1.56 come out as diameter and area.
  rows(e.x.REBAR[2], {{0, 1.41, 1.56, 20.0, 0.0}, {0, 1.41, 1.56, -20.0, 0.0}});
  // 3: no casing (no thickness), an H section inside, no rebars.
  j = nonlinear(e, 3, "SHAFT WITH H", 30.0, 4500000.0);
  // With no casing thickness the casing line reads NO CASING. Steel kind 2 with H flag 1 prints H,
  // then 1 and 2 as width and depth, 7 as flange and 6 as web thickness, i.e. 0.5 and 0.375.
  e.reals(j, {{1, 10.0},
              {2, 10.0},
              {3, 30.0},
              {6, 0.375},
              {7, 0.5},
              {8, 30.0},
              {12, 4000.0},
              {15, 29000000.0},
              {16, 50000.0}});
  // No rebar count is set, so no rebar lines come between FY STEEL and the modulus.
  e.ints(j, {{2, 2}, {3, 1}});
  // 4: round prestressed pile, circular strands; its rebar count is not used.
  j = nonlinear(e, 4, "ROUND PS", 24.0, 4400000.0);
  // 3 and 4 are external and void diameter; 26 to 30 are the strand diameter, area, cover, FU and
  // initial force.
  e.reals(j, {{3, 24.0},
              {4, 11.0},
              {12, 6000.0},
              {26, 0.5},
              {27, 0.153},
              {28, 3.0},
              {29, 270000.0},
              {30, 20000.0}});
  // K(j, 20) 0 is the CIRCULAR strand layout and K(j, 22) the strand count; the rebar count of 4
  // does not appear.
  e.ints(j, {{10, 4}, {20, 0}, {22, 2}});
  rows(e.x.STRAND[4], {{7, 7, 9.0, 0.0, 7}, {7, 7, -9.0, 0.0, 7}});
  // 5: square prestressed pile, manual strands.
  j = nonlinear(e, 5, "SQUARE PS", 13.54, 4400000.0);
  // 5 prints as CORNER CHAMFER, and a zero void diameter is still printed.
  e.reals(j, {{1, 12.0}, {4, 0.0}, {5, 0.75}, {12, 6000.0}, {29, 270000.0}, {30, 20000.0}});
  // Strand layout 2 is MANUAL, so no strand diameter, area or cover lines appear, and the three
  // rows come from STRAND[5].
  e.ints(j, {{10, 5}, {20, 2}, {22, 3}});
  rows(e.x.STRAND[5],
       {{0, 0.5, 0.153, 4.0, 4.0}, {0, 0.5, 0.153, -4.0, 4.0}, {0, 0.5, 0.153, 0.0, -4.0}});
  // 6: octagonal prestressed pile without strands.
  j = nonlinear(e, 6, "OCTAGONAL", 14.0, 4000000.0);
  // No strand count is set, so the block goes from FC straight to the modulus; the equivalent
  // diameter comes from dimension 1 and the width from R(j, 1), both 14.0 here.
  e.reals(j, {{1, 14.0}, {4, 4.0}, {12, 5000.0}});
  echo_all(e);

  const std::string es_reinf = at5(" ES REINFORCEMENT    : ", "  2.90000E+07" + PSI);
  const std::string fy_reinf = at5(" FY REINFORCEMENT    : ", "      60000.0" + PSI);
  Lines want = kXsHeading;
  append(want, head("    1", "RECT PILE", false));
  append(want, {type_line(" RECTANGULAR CONCRETE PILE  "),
                at5(" EQUIVALENT DIAMETER : ", "      13.5400" + IN),
                at5(" EXTERNAL WIDTH      : ", "      12.0000" + IN),
                at5(" EXTERNAL DEPTH      : ", "      16.0000" + IN),
                at5(" CONCRETE FC         : ", "      4000.00" + PSI),
                at5(" NUMBER REBARS       : ", "            2"),
                at5(" DIAMETER REINF.     : ", "      1.00000" + IN),
                at5(" AREA REINFORCEMENT  : ", "      0.79000" + SQIN),
                es_reinf,
                fy_reinf,
                "      REINF. LAYOUT       :       RECTANGULAR ",
                at5(" COVER               : ", "      2.50000" + IN),
                at5(" REINF. COORDS       : ", kCoordUnits),
                "      - REBAR    1        :      -4.00000         5.50000",
                "      - REBAR    2        :       4.00000        -5.50000",
                at5(" EQ. YOUNG MODULUS   : ", "  3.60000E+06" + PSI),
                "      CONFINED SECTION      ",
                at5(" NUMBER TR. REBARS   : ", "           20"),
                at5(" NUMBER LEGS Y       : ", "            2"),
                at5(" NUMBER LEGS Z       : ", "            3"),
                at5(" DIAMETER TR. REINF. : ", "      0.50000" + IN),
                at5(" AREA TRANSV. REINF. : ", "      0.20000" + SQIN),
                at5(" SPACING TR. REINF.  : ", "      6.00000" + IN),
                at5(" FY TRANSV. REINF.   : ", "      60000.0" + PSI),
                "      USE STRAIN HARDENING MODEL ",
                at5(" ESH                 : ", "  1.00000E-02"),
                at5(" ESU                 : ", "    0.0900000"),
                at5(" FU/FY               : ", "      1.50000")});
  append(want, head("    2", "SHAFT", false));
  append(want, {type_line(" ROUND CONCRETE SHAFT       "),
                at5(" EXTERNAL DIAMETER   : ", "      36.0000" + IN),
                at5(" CONCRETE FC         : ", "      5000.00" + PSI),
                at5(" NUMBER REBARS       : ", "            3"),
                at5(" DIAMETER REINF.     : ", "      1.12800" + IN),
                at5(" AREA REINFORCEMENT  : ", "      1.00000" + SQIN),
                es_reinf,
                fy_reinf,
                "      REINF. LAYOUT       :       CIRCULAR    ",
                at5(" COVER               : ", "      3.00000" + IN),
                at5(" REINF. COORDS       : ", kCoordUnits),
                "      - REBAR    1        :       15.0000         0.00000",
                "      - REBAR    2        :      -7.50000         12.9900",
                "      - REBAR    3        :      -7.50000        -12.9900",
                at5(" EQ. YOUNG MODULUS   : ", "  4.03000E+06" + PSI),
                "      CONFINED SECTION      ",
                "      TRANSV. REINF. TYPE :       HOOP        ",
                at5(" NUMBER TR. REBARS   : ", "           12"),
                at5(" DIAMETER TR. REINF. : ", "      0.62500" + IN),
                at5(" AREA TRANSV. REINF. : ", "      0.31000" + SQIN),
                at5(" SPACING TR. REINF.  : ", "      4.00000" + IN),
                at5(" FY TRANSV. REINF.   : ", "      60000.0" + PSI)});
  append(want, head("    3", "CASED SHAFT", false));
  append(want, {type_line(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)"),
                at5(" CONCRETE DIAMETER   : ", "      48.0000" + IN),
                at5(" CONCRETE FC         : ", "      4000.00" + PSI),
                at5(" DIAMETER CASING     : ", "      48.0000" + IN),
                at5(" THICKNESS CASING    : ", "      0.50000" + IN),
                at5(" ES CASING           : ", "  2.90000E+07" + PSI),
                at5(" FY CASING           : ", "      36000.0" + PSI),
                "      EMBEDDED STEEL SECT : AISC",
                at5(" AISC SECTION NAME   : ", pad("PIPE 20 XS", 32)),
                at5(" DIAMETER STEEL      : ", "      20.0000" + IN),
                at5(" THICKNESS STEEL     : ", "      0.50000" + IN),
                at5(" ES STEEL            : ", "  2.90000E+07" + PSI),
                at5(" FY STEEL            : ", "      50000.0" + PSI),
                at5(" NUMBER REBARS       : ", "            2"),
                es_reinf,
                fy_reinf,
                "      REINF. LAYOUT       :       MANUAL      ",
                at5("  REBAR   ", kTableUnits),
                "         1         1.41000         1.56000         20.0000         0.00000",
                "         2         1.41000         1.56000        -20.0000         0.00000",
                at5(" EQ. YOUNG MODULUS   : ", "  5.00000E+06" + PSI)});
  append(want, head("    4", "SHAFT WITH H", false));
  append(want, {type_line(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)"),
                at5(" CONCRETE DIAMETER   : ", "      30.0000" + IN),
                at5(" CONCRETE FC         : ", "      4000.00" + PSI),
                "      DIAMETER CASING     : NO CASING", "      EMBEDDED STEEL SECT : H   ",
                at5(" EXTERNAL WIDTH      : ", "      10.0000" + IN),
                at5(" EXTERNAL DEPTH      : ", "      10.0000" + IN),
                at5(" FLANGE THICKNESS    : ", "      0.50000" + IN),
                at5(" WEB THICKNESS       : ", "      0.37500" + IN),
                at5(" ES STEEL            : ", "  2.90000E+07" + PSI),
                at5(" FY STEEL            : ", "      50000.0" + PSI),
                at5(" EQ. YOUNG MODULUS   : ", "  4.50000E+06" + PSI)});
  append(want, head("    5", "ROUND PS", false));
  append(want, {type_line(" ROUND PRESTRESSED PILE     "),
                at5(" EXTERNAL DIAMETER   : ", "      24.0000" + IN),
                at5(" VOID DIAMETER       : ", "      11.0000" + IN),
                at5(" CONCRETE FC         : ", "      6000.00" + PSI),
                at5(" NUMBER STRANDS      : ", "            2"),
                at5(" DIAMETER STRAND     : ", "      0.50000" + IN),
                at5(" AREA STRAND         : ", "      0.15300" + SQIN),
                at5(" FU STRAND           : ", "  2.70000E+05" + PSI),
                at5(" INITIAL PRESS. FORCE: ", "      20000.0" + PSI),
                "      STRAND LAYOUT       :       CIRCULAR    ",
                at5(" COVER               : ", "      3.00000" + IN),
                at5(" STRAND COORDS       : ", kCoordUnits),
                "      - STRAND    1       :       9.00000         0.00000",
                "      - STRAND    2       :      -9.00000         0.00000",
                at5(" EQ. YOUNG MODULUS   : ", "  4.40000E+06" + PSI)});
  append(want, head("    6", "SQUARE PS", false));
  append(want, {type_line(" SQUARE PRESTRESSED PILE    "),
                at5(" EQUIVALENT DIAMETER : ", "      13.5400" + IN),
                at5(" EXTERNAL WIDTH      : ", "      12.0000" + IN),
                at5(" CORNER CHAMFER      : ", "      0.75000" + IN),
                at5(" VOID DIAMETER       : ", "      0.00000" + IN),
                at5(" CONCRETE FC         : ", "      6000.00" + PSI),
                at5(" NUMBER STRANDS      : ", "            3"),
                at5(" FU STRAND           : ", "  2.70000E+05" + PSI),
                at5(" INITIAL PRESS. FORCE: ", "      20000.0" + PSI),
                "      STRAND LAYOUT       :       MANUAL      ", at5("  STRAND  ", kTableUnits),
                "         1         0.50000         0.15300         4.00000         4.00000",
                "         2         0.50000         0.15300        -4.00000         4.00000",
                "         3         0.50000         0.15300         0.00000        -4.00000",
                at5(" EQ. YOUNG MODULUS   : ", "  4.40000E+06" + PSI)});
  append(want, head("    7", "OCTAGONAL", false));
  append(want, {type_line(" OCTOGONAL PRESTRESSED PILE "),
                at5(" EQUIVALENT DIAMETER : ", "      14.0000" + IN),
                at5(" EXTERNAL WIDTH      : ", "      14.0000" + IN),
                at5(" VOID DIAMETER       : ", "      4.00000" + IN),
                at5(" CONCRETE FC         : ", "      5000.00" + PSI),
                at5(" EQ. YOUNG MODULUS   : ", "  4.00000E+06" + PSI)});
  append(want, kPropHeading);
  append(want, kNonlinHeading);
  // Every nonlinear row here prints 0.00000 under I; DIAM is dimension 1 as passed to nonlinear().
  append(want, {
                   "         1             13.5400       0.00000 ",
                   "         2             36.0000       0.00000 ",
                   "         3             48.0000       0.00000 ",
                   "         4             30.0000       0.00000 ",
                   "         5             24.0000       0.00000 ",
                   "         6             13.5400       0.00000 ",
                   "         7             14.0000       0.00000 ",
               });
  expect_lines(e.lines(), want);
  // None of the seven nonlinear sections is type 10, so all seven count as NOTHER.
  EXPECT_EQ(e.k->xscnt.NELAS, 0);
  EXPECT_EQ(e.k->xscnt.NNONL, 7);
  EXPECT_EQ(e.k->xscnt.NTYP10, 0);
  EXPECT_EQ(e.k->xscnt.NOTHER, 7);
}

// Steel types 7 to 9 by their options, and user-defined EI sections.
TEST(CrossSectionEcho, SteelTypesAndUserDefinedEi) {
  Echo e;
  // Type 7 shows no equivalent diameter, only 10 and 11 as diameter and thickness, then the steel
  // moduli.
  int j = nonlinear(e, 7, "PIPE PILE", 16.0, 0.0);
  e.reals(j, {{10, 16.0}, {11, 0.5}});
  j = nonlinear(e, 8, "I PILE", 12.0, 0.0);
  e.reals(j, {{1, 8.0}, {2, 12.0}, {6, 0.3}, {7, 0.5}});
  j = nonlinear(e, 8, "H PILE", 14.0, 0.0);
  e.reals(j, {{1, 14.5}, {2, 13.8}, {6, 0.505}, {7, 0.615}});
  e.ints(j, {{3, 1}});
  j = nonlinear(e, 9, "AISC HP", 14.0, 0.0);
  // Type 9 with family 3 prints the shape lines after the AISC name; 10 (99.0) is not shown.
  e.reals(j, {{1, 14.7}, {2, 13.83}, {6, 0.615}, {7, 0.625}, {10, 99.0}});
  e.ints(j, {{4, 3}, {30, 0}});
  e.x.XSSTN(j) = pad("HP14X89", 80);
  j = nonlinear(e, 9, "AISC PIPE", 16.0, 0.0);
  // Family 12 prints diameter and thickness from 10 and 11, and 1 (99.0) is not shown.
  e.reals(j, {{1, 99.0}, {10, 16.0}, {11, 0.375}});
  e.ints(j, {{4, 12}, {30, 2}});
  e.x.XSSTN(j) = pad("PIPE 16 STD", 80);
  // Sections 1 to 5 get the steel moduli; the FC set alongside appears in none of the steel
  // blocks.
  for (int s = 1; s <= 5; ++s) e.reals(s, {{15, 29000000.0}, {16, 50000.0}, {12, 4000.0}});
  j = nonlinear(e, 10, "USER EI", 18.0, 0.0);
  e.x.XSPRP(j, 3) = 1500.0;
  e.ints(j, {{28, 0}, {29, 3}});
  j = nonlinear(e, 10, "USER EI NO I", 20.0, 0.0);
  e.x.XSPRP(j, 3) = 999.0;
  // With K(j, 28) 1 the table prints 0.00000 instead of this 999.0.
  e.ints(j, {{28, 1}, {29, 12}});
  echo_all(e);

  const Lines moduli = {at5(" ES STEEL            : ", "  2.90000E+07" + PSI),
                        at5(" FY STEEL            : ", "      50000.0" + PSI)};
  Lines want = kXsHeading;
  append(want, head("    1", "PIPE PILE", false));
  append(want, {type_line(" STEEL PIPE PILE            "),
                at5(" DIAMETER STEEL      : ", "      16.0000" + IN),
                at5(" THICKNESS STEEL     : ", "      0.50000" + IN)});
  append(want, moduli);
  append(want, head("    2", "I PILE", false));
  append(want, {type_line(" STEEL I SECTION PILE       "),
                at5(" EQUIVALENT DIAMETER : ", "      12.0000" + IN),
                at5(" EXTERNAL WIDTH      : ", "      8.00000" + IN),
                at5(" EXTERNAL DEPTH      : ", "      12.0000" + IN),
                at5(" FLANGE THICKNESS    : ", "      0.50000" + IN),
                at5(" WEB THICKNESS       : ", "      0.30000" + IN)});
  append(want, moduli);
  append(want, head("    3", "H PILE", false));
  append(want, {type_line(" STEEL H SECTION PILE       "),
                at5(" EQUIVALENT DIAMETER : ", "      14.0000" + IN),
                at5(" EXTERNAL WIDTH      : ", "      14.5000" + IN),
                at5(" EXTERNAL DEPTH      : ", "      13.8000" + IN),
                at5(" FLANGE THICKNESS    : ", "      0.61500" + IN),
                at5(" WEB THICKNESS       : ", "      0.50500" + IN)});
  append(want, moduli);
  append(want, head("    4", "AISC HP", false));
  append(want, {type_line(" STEEL AISC SECTION PILE    "),
                at5(" AISC SECTION NAME   : ", pad("HP14X89", 32)),
                at5(" EQUIVALENT DIAMETER : ", "      14.0000" + IN),
                at5(" EXTERNAL WIDTH      : ", "      14.7000" + IN),
                at5(" EXTERNAL DEPTH      : ", "      13.8300" + IN),
                at5(" FLANGE THICKNESS    : ", "      0.62500" + IN),
                at5(" WEB THICKNESS       : ", "      0.61500" + IN)});
  append(want, moduli);
  append(want, head("    5", "AISC PIPE", false));
  append(want, {type_line(" STEEL AISC SECTION PILE    "),
                at5(" AISC SECTION NAME   : ", pad("PIPE 16 STD", 32)),
                at5(" DIAMETER STEEL      : ", "      16.0000" + IN),
                at5(" THICKNESS STEEL     : ", "      0.37500" + IN)});
  append(want, moduli);
  append(want, head("    6", "USER EI", false));
  append(want, {type_line(" USER DEFINED EI            "),
                at5(" EQUIVALENT DIAMETER : ", "      18.0000" + IN),
                "      NONLINEAR EI INDEX  :     3"});
  append(want, head("    7", "USER EI NO I", false));
  append(want, {type_line(" USER DEFINED EI            "),
                at5(" EQUIVALENT DIAMETER : ", "      20.0000" + IN),
                "      NONLINEAR EI INDEX  :    12"});
  append(want, kPropHeading);
  append(want, kNonlinHeading);
  append(want, {
                   "         1             16.0000       0.00000 ",
                   "         2             12.0000       0.00000 ",
                   "         3             14.0000       0.00000 ",
                   "         4             14.0000       0.00000 ",
                   "         5             16.0000       0.00000 ",
                   "         6             18.0000       1500.00 ",
                   "         7             20.0000       0.00000 ",
               });
  expect_lines(e.lines(), want);
  EXPECT_EQ(e.k->xscnt.NNONL, 7);
  // Two type 10 sections and five others make up the seven nonlinear ones.
  EXPECT_EQ(e.k->xscnt.NTYP10, 2);
  EXPECT_EQ(e.k->xscnt.NOTHER, 5);
}

// Codes outside the usual ranges, one section each: the echo block after its head lines
// and the properties table after its heading.
TEST(CrossSectionEcho, OddCodes) {
  // Each case builds one section in a fresh Echo and gives the lines expected after its head lines
  // and after the properties heading.
  struct Case {
    const char* what;
    std::function<void(Echo&)> setup;
    Lines block;
    Lines props;
  };
  auto elastic = [](Echo& e, i32 type, i32 taper) {
    const int j = e.add(0, "ODD");
    e.x.XSTYP(j) = type;
    e.x.XSTAP(j) = taper;
    e.x.XSPRP(j, 9) = e.x.XSPRPB(j, 9) = 29000000.0;
    return j;
  };
  const std::string young = at5(" YOUNG MODULUS       : ", "  2.90000E+07" + PSI);
  const std::string eq_young = at5(" EQ. YOUNG MODULUS   : ", "  3.60000E+06" + PSI);
  const std::string tapered_head =
      "      TAPERED SECTION                TOP                  BOTTOM";
  // The table row every nonlinear case expects: section 1 with the diameter 10.0 passed to
  // nonlinear().
  const std::string nl_row = "         1             10.0000       0.00000 ";
  const std::string fc = at5(" CONCRETE FC         : ", "      4000.00" + PSI);
  const Lines steel = {at5(" EXTERNAL WIDTH      : ", "      10.0000" + IN),
                       at5(" EXTERNAL DEPTH      : ", "      12.0000" + IN),
                       at5(" FLANGE THICKNESS    : ", "      0.50000" + IN),
                       at5(" WEB THICKNESS       : ", "      0.37500" + IN),
                       at5(" ES STEEL            : ", "  2.90000E+07" + PSI),
                       at5(" FY STEEL            : ", "      50000.0" + PSI)};
  // A type 3 shaft with no casing thickness, so NO CASING; k2 is the steel kind and k3 the H flag,
  // and 1, 2, 7 and 6 give the shape in the steel list above.
  auto cased = [](Echo& e, i32 k2, i32 k3) {
    const int j = nonlinear(e, 3, "ODD", 10.0, 3600000.0);
    e.reals(j, {{1, 10.0},
                {2, 12.0},
                {3, 30.0},
                {6, 0.375},
                {7, 0.5},
                {8, 30.0},
                {12, 4000.0},
                {15, 29000000.0},
                {16, 50000.0}});
    e.ints(j, {{2, k2}, {3, k3}});
  };
  // The lines around the embedded steel that all type 3 cases share.
  auto cased_block = [&](const Lines& steel_lines) {
    Lines l = {type_line(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)"),
               at5(" CONCRETE DIAMETER   : ", "      30.0000" + IN), fc,
               "      DIAMETER CASING     : NO CASING"};
    append(l, steel_lines);
    l.push_back(eq_young);
    return l;
  };
  // A confined round shaft without rebars; k12 chooses the transverse type, and 6 transverse bars
  // are set.
  auto confined_shaft = [](Echo& e, i32 k12) {
    const int j = nonlinear(e, 2, "ODD", 10.0, 3600000.0);
    e.reals(j, {{3, 30.0}, {12, 4000.0}, {22, 0.2}, {23, 0.5}, {24, 6.0}, {25, 60000.0}});
    e.ints(j, {{11, 1}, {12, k12}, {15, 6}});
  };
  const Lines transv = {at5(" DIAMETER TR. REINF. : ", "      0.50000" + IN),
                        at5(" AREA TRANSV. REINF. : ", "      0.20000" + SQIN),
                        at5(" SPACING TR. REINF.  : ", "      6.00000" + IN),
                        at5(" FY TRANSV. REINF.   : ", "      60000.0" + PSI)};
  auto shaft_confined = [&](const Lines& type_and_count) {
    Lines l = {type_line(" ROUND CONCRETE SHAFT       "),
               at5(" EXTERNAL DIAMETER   : ", "      30.0000" + IN), fc, eq_young,
               "      CONFINED SECTION      "};
    append(l, type_and_count);
    append(l, transv);
    return l;
  };
  // Kept without the five-blank indent so the type-2 case can append it straight after the type
  // label.
  const std::string count6 = " NUMBER TR. REBARS   : " + std::string("            6");

  const Case cases[] = {
      {"nonlinear flag 2: a block, a heading, no row",
       [](Echo& e) {
         const int j = nonlinear(e, 10, "ODD", 10.0, 0.0);
         // Flag 2 still heads the block NONLINEAR, since the loop's head() call reads XSNLF(1)
         // after setup.
         e.x.XSNLF(j) = 2;
         e.ints(j, {{29, 1}});
       },
       {type_line(" USER DEFINED EI            "),
        at5(" EQUIVALENT DIAMETER : ", "      10.0000" + IN), "      NONLINEAR EI INDEX  :     1"},
       kNonlinHeading},
      {"taper -1: the tapered layout, a TOP marker, no bottom row",
       [&](Echo& e) {
         const int j = elastic(e, 1, -1);
         // dims() writes both ends, so the tapered columns repeat the same values.
         e.dims(j, {{1, 24.0}, {2, 22.0}});
         e.x.XSPRP(j, 4) = e.x.XSPRPB(j, 4) = 5000.0;
       },
       {type_line(" CIRCULAR PIPE    "), tapered_head,
        "      EXTERNAL DIAMETER   :       24.0000 IN             24.0000 IN",
        "      INTERNAL DIAMETER   :       22.0000 IN             22.0000 IN",
        "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2  2.90000E+07 LBS/IN**2"},
       [&] {
         Lines l = kElasticHeading;
         l.push_back("         1  TOP        24.0000       5000.00 ");
         return l;
       }()},
      {"tapered AISC section: shown as an H section, no catalog name",
       [&](Echo& e) {
         const int j = elastic(e, 5, 1);
         e.x.XSFAM(j) = 12;
         e.x.XSCAT(j) = pad("W24X68", 80);
         e.dims(j, {{1, 15.0}, {2, 1.0}, {3, 8.0}, {4, 24.0}, {7, 0.5}, {8, 0.4}});
         e.x.XSDIMB(j, 1) = 16.0;
       },
       {type_line(" H SECTION        "), tapered_head,
        "      EQUIVALENT DIAMETER :       15.0000 IN             16.0000 IN",
        "      EXTERNAL WIDTH      :       8.00000 IN             8.00000 IN",
        "      EXTERNAL DEPTH      :       24.0000 IN             24.0000 IN",
        "      FLANGE THICKNESS    :       0.50000 IN             0.50000 IN",
        "      WEB THICKNESS       :       0.40000 IN             0.40000 IN",
        "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2  2.90000E+07 LBS/IN**2"},
       [&] {
         Lines l = kElasticHeading;
         l.push_back("         1  TOP        15.0000       0.00000 ");
         l.push_back("            BOT        16.0000       0.00000 ");
         return l;
       }()},
      {"elastic type 7: the modulus only",
       [&](Echo& e) { elastic(e, 7, 0); },
       {young},
       [&] {
         // Type 7 prints no dimensions, and with none set its row prints 0.00000 for both DIAM and
         // I.
         Lines l = kElasticHeading;
         l.push_back("         1             0.00000       0.00000 ");
         return l;
       }()},
      {"AISC family 7: the plain AISC text",
       [&](Echo& e) {
         const int j = elastic(e, 5, 0);
         // Family 7 prints the plain AISC SECTION text, the name, then the equivalent diameter and
         // the four shape lines.
         e.x.XSFAM(j) = 7;
         e.x.XSCAT(j) = pad("ODD SHAPE", 80);
         e.dims(j, {{1, 9.0}, {3, 10.0}, {4, 12.0}, {7, 0.5}, {8, 0.375}});
       },
       [&] {
         Lines l = {type_line(" AISC SECTION       "),
                    at5(" AISC SECTION NAME   : ", pad("ODD SHAPE", 32)),
                    at5(" EQUIVALENT DIAMETER : ", "      9.00000" + IN)};
         l.insert(l.end(), steel.begin(), steel.begin() + 4);
         l.push_back(young);
         return l;
       }(),
       [&] {
         Lines l = kElasticHeading;
         l.push_back("         1             9.00000       0.00000 ");
         return l;
       }()},
      {"AISC family 11: the HSS text, and a shape (not above 11)",
       [&](Echo& e) {
         const int j = elastic(e, 5, 0);
         e.x.XSFAM(j) = 11;
         // Family 11 prints the HSS text and labels dimension 1 EXTERNAL DIAMETER; the shape lines
         // still follow, and XSEXD 3 is not shown.
         e.x.XSEXD(j) = 3;
         e.x.XSCAT(j) = pad("HSS10X12", 80);
         e.dims(j, {{1, 9.0}, {3, 10.0}, {4, 12.0}, {7, 0.5}, {8, 0.375}});
       },
       [&] {
         Lines l = {type_line(" AISC SECTION (HSS) "),
                    at5(" AISC SECTION NAME   : ", pad("HSS10X12", 32)),
                    at5(" EXTERNAL DIAMETER   : ", "      9.00000" + IN)};
         l.insert(l.end(), steel.begin(), steel.begin() + 4);
         l.push_back(young);
         return l;
       }(),
       [&] {
         Lines l = kElasticHeading;
         l.push_back("         1             9.00000       0.00000 ");
         return l;
       }()},
      {"nonlinear type 0: no type line, concrete with rebars and confinement",
       [](Echo& e) {
         const int j = nonlinear(e, 0, "ODD", 10.0, 3600000.0);
         // Type 0 prints no type line, so the block starts at FC; the rest follows the round
         // concrete layout with one circular rebar and confinement.
         e.reals(j, {{12, 4000.0},
                     {17, 0.79},
                     {18, 1.0},
                     {19, 2.0},
                     {20, 29000000.0},
                     {21, 60000.0},
                     {22, 0.2},
                     {23, 0.5},
                     {24, 6.0},
                     {25, 60000.0}});
         // Neither a transverse-type line nor a leg count appears for this type, though K(j, 12)
         // and K(j, 16) are set.
         e.ints(j, {{7, 0}, {10, 1}, {11, 1}, {12, 1}, {15, 8}, {16, 4}});
         rows(e.x.REBAR[0], {{0, 0, 1.5, 2.5, 0}});
       },
       [&] {
         Lines l = {fc,
                    at5(" NUMBER REBARS       : ", "            1"),
                    at5(" DIAMETER REINF.     : ", "      1.00000" + IN),
                    at5(" AREA REINFORCEMENT  : ", "      0.79000" + SQIN),
                    at5(" ES REINFORCEMENT    : ", "  2.90000E+07" + PSI),
                    at5(" FY REINFORCEMENT    : ", "      60000.0" + PSI),
                    "      REINF. LAYOUT       :       CIRCULAR    ",
                    at5(" COVER               : ", "      2.00000" + IN),
                    at5(" REINF. COORDS       : ", kCoordUnits),
                    "      - REBAR    1        :       1.50000         2.50000",
                    eq_young,
                    "      CONFINED SECTION      ",
                    at5(" NUMBER TR. REBARS   : ", "            8")};
         append(l, transv);
         return l;
       }(),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"nonlinear type 11: the head lines only",
       [](Echo& e) { nonlinear(e, 11, "ODD", 10.0, 3600000.0); },
       {},
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"rebar layout 3: no word, the modulus continues the line",
       [](Echo& e) {
         const int j = nonlinear(e, 2, "ODD", 10.0, 3600000.0);
         e.reals(j,
                 {{3, 30.0}, {12, 4000.0}, {17, 0.79}, {18, 1.0}, {20, 29000000.0}, {21, 60000.0}});
         // Layout 3 prints no word and no diameter, area, cover or coordinate lines, so the
         // modulus label continues the layout line.
         e.ints(j, {{7, 3}, {10, 2}});
       },
       {type_line(" ROUND CONCRETE SHAFT       "),
        at5(" EXTERNAL DIAMETER   : ", "      30.0000" + IN), fc,
        at5(" NUMBER REBARS       : ", "            2"),
        at5(" ES REINFORCEMENT    : ", "  2.90000E+07" + PSI),
        at5(" FY REINFORCEMENT    : ", "      60000.0" + PSI),
        "      REINF. LAYOUT       :       EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2"},
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"strand layout -1: no word, the cover continues the line",
       [](Echo& e) {
         const int j = nonlinear(e, 6, "ODD", 10.0, 3600000.0);
         e.reals(j, {{1, 14.0},
                     {4, 4.0},
                     {12, 4000.0},
                     {26, 0.5},
                     {27, 0.153},
                     {28, 3.0},
                     {29, 270000.0},
                     {30, 20000.0}});
         // Strand layout -1 prints no word, so the cover label continues the layout line; the
         // coordinates from STRAND[0] still follow.
         e.ints(j, {{20, -1}, {22, 1}});
         rows(e.x.STRAND[0], {{0, 0, -5.0, 5.0, 0}});
       },
       {type_line(" OCTOGONAL PRESTRESSED PILE "),
        at5(" EQUIVALENT DIAMETER : ", "      10.0000" + IN),
        at5(" EXTERNAL WIDTH      : ", "      14.0000" + IN),
        at5(" VOID DIAMETER       : ", "      4.00000" + IN), fc,
        at5(" NUMBER STRANDS      : ", "            1"),
        at5(" DIAMETER STRAND     : ", "      0.50000" + IN),
        at5(" AREA STRAND         : ", "      0.15300" + SQIN),
        at5(" FU STRAND           : ", "  2.70000E+05" + PSI),
        at5(" INITIAL PRESS. FORCE: ", "      20000.0" + PSI),
        "      STRAND LAYOUT       :       COVER               :       3.00000 IN",
        at5(" STRAND COORDS       : ", kCoordUnits),
        "      - STRAND    1       :      -5.00000         5.00000", eq_young},
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"transverse type 0: spiral",
       [&](Echo& e) { confined_shaft(e, 0); },
       shaft_confined({"      TRANSV. REINF. TYPE :       SPIRAL      ", at5(count6)}),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"transverse type 2: no word, the count continues the line",
       [&](Echo& e) { confined_shaft(e, 2); },
       shaft_confined({"      TRANSV. REINF. TYPE :      " + count6}),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"type 3, no casing, no steel: no steel moduli",
       [&](Echo& e) { cased(e, 0, 0); },
       cased_block({"      EMBEDDED STEEL SECT : NONE"}),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"type 3, steel kind 5: no steel line, the moduli",
       [&](Echo& e) { cased(e, 5, 0); },
       cased_block({steel[4], steel[5]}),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"type 3, I or H steel with H flag 2: no steel line, the shape",
       [&](Echo& e) { cased(e, 2, 2); },
       cased_block(steel),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"type 3, I steel",
       [&](Echo& e) { cased(e, 2, 0); },
       [&] {
         Lines l = {"      EMBEDDED STEEL SECT : I   "};
         append(l, steel);
         return cased_block(l);
       }(),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"type 3, steel pipe",
       [&](Echo& e) {
         cased(e, 1, 0);
         // cased() returns no index, and 1 is right because each case starts from a fresh Echo.
         e.reals(1, {{10, 20.0}, {11, 0.5}});
       },
       [&] {
         Lines l = {"      EMBEDDED STEEL SECT : PIPE",
                    at5(" DIAMETER STEEL      : ", "      20.0000" + IN),
                    at5(" THICKNESS STEEL     : ", "      0.50000" + IN), steel[4], steel[5]};
         return cased_block(l);
       }(),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
      {"type 8 with H flag 2: the H text",
       [](Echo& e) {
         const int j = nonlinear(e, 8, "ODD", 10.0, 0.0);
         e.reals(j, {{1, 10.0}, {2, 12.0}, {6, 0.375}, {7, 0.5}, {15, 29000000.0}, {16, 50000.0}});
         // H flag 2 on type 8 prints the H text, as flag 1 does.
         e.ints(j, {{3, 2}});
       },
       [&] {
         Lines l = {type_line(" STEEL H SECTION PILE       "),
                    at5(" EQUIVALENT DIAMETER : ", "      10.0000" + IN)};
         append(l, steel);
         return l;
       }(),
       {kNonlinHeading[0], kNonlinHeading[1], kNonlinHeading[2], kNonlinHeading[3], nl_row}},
  };
  for (const Case& c : cases) {
    // Names the case in any failure message raised inside the loop.
    SCOPED_TRACE(c.what);
    Echo e;
    c.setup(e);
    echo_all(e);
    Lines want = kXsHeading;
    // Each case has one section, numbered 1; the head's kind word follows its flag as left by
    // setup.
    append(want, head("    1", "ODD", e.x.XSNLF(1) == 0));
    append(want, c.block);
    append(want, kPropHeading);
    append(want, c.props);
    expect_lines(e.lines(), want);
  }
}

TEST(CrossSectionEcho, NoCrossSectionsGivesTheHeadingsOnly) {
  Echo e;
  // With NXS at 0 the echo and the table print only their two headings, without the elastic or
  // nonlinear table headings.
  e.x.NXS = 0;
  echo_all(e);
  Lines want = kXsHeading;
  append(want, kPropHeading);
  expect_lines(e.lines(), want);
  EXPECT_EQ(e.k->xscnt.NELAS, 0);
  EXPECT_EQ(e.k->xscnt.NNONL, 0);
}

// The SI labels in a tapered line, a manual table and the properties heading.
TEST(CrossSectionEcho, SiUnitLabels) {
  // In SI the section dimensions take MM and the moduli KN/ M**2, while the wall echo uses " M"
  // for lengths.
  Echo e(2);
  int j = e.add(0, "SI PIPE");
  e.x.XSTYP(j) = 1;
  e.x.XSTAP(j) = 1;
  e.x.XSDIM(j, 1) = 610.0;
  e.x.XSDIMB(j, 1) = 762.0;
  e.x.XSDIM(j, 2) = e.x.XSDIMB(j, 2) = 590.0;
  e.x.XSPRP(j, 9) = e.x.XSPRPB(j, 9) = 200000000.0;
  e.x.XSPRP(j, 4) = 2.0e9;
  e.x.XSPRPB(j, 4) = 3.0e9;
  j = nonlinear(e, 2, "SI SHAFT", 900.0, 25000000.0);
  // FY 400000.0 is at least 1e5, so it prints in exponent layout, unlike the 60000.0 of the
  // English tests.
  e.reals(j, {{3, 900.0}, {12, 30000.0}, {20, 200000000.0}, {21, 400000.0}});
  // Manual layout with one rebar, read from REBAR[1] for section 2.
  e.ints(j, {{7, 2}, {10, 1}});
  rows(e.x.REBAR[1], {{0, 25.0, 490.0, 300.0, -300.0}});
  echo_all(e);

  const std::string mm = " MM", kpa = "  KN/ M**2";
  Lines want = kXsHeading;
  append(want, head("    1", "SI PIPE", true));
  append(want, {type_line(" CIRCULAR PIPE    "),
                "      TAPERED SECTION                TOP                  BOTTOM",
                "      EXTERNAL DIAMETER   :       610.000 MM             762.000 MM",
                "      INTERNAL DIAMETER   :       590.000 MM             590.000 MM",
                "      YOUNG MODULUS       :   2.00000E+08  KN/ M**2  2.00000E+08  KN/ M**2"});
  append(want, head("    2", "SI SHAFT", false));
  append(want, {type_line(" ROUND CONCRETE SHAFT       "),
                at5(" EXTERNAL DIAMETER   : ", "      900.000" + mm),
                at5(" CONCRETE FC         : ", "      30000.0" + kpa),
                at5(" NUMBER REBARS       : ", "            1"),
                at5(" ES REINFORCEMENT    : ", "  2.00000E+08" + kpa),
                at5(" FY REINFORCEMENT    : ", "  4.00000E+05" + kpa),
                "      REINF. LAYOUT       :       MANUAL      ",
                "       REBAR        DIAM MM      AREA  M**2      COORDYMM      COORDZMM",
                "         1         25.0000         490.000         300.000        -300.000",
                at5(" EQ. YOUNG MODULUS   : ", "  2.50000E+07" + kpa)});
  append(want, kPropHeading);
  // Each table heading appears above its own kind only: section 1 under ELASTIC, section 2 under
  // NONLINEAR.
  append(want, {"", "              ELASTIC SECTIONS         ", "",
                "       SECT           DIAM,MM       I,MM**4",
                "         1  TOP        610.000   2.00000E+09 ",
                "            BOT        762.000   3.00000E+09 "});
  append(want, {"", "              NONLINEAR SECTIONS       ", "",
                "       SECT           DIAM,MM       I,MM**4",
                "         2             900.000       0.00000 "});
  expect_lines(e.lines(), want);
}

// Through an input data file: a tapered pipe and a concrete shaft as read, echoed between
// the specified points and the EI tables.
TEST(CrossSectionEchoRun, SectionsAsReadFromTheInputDataFile) {
  // The input is fed as the reader takes it; only the echo part of the resulting output is
  // compared.
  const std::string input =
      "Echo of wall and cross sections\n"
      "1 1 2 2 0 0 3 0 1 0 0 0\n"
      "20 12.0 10.0 0.001 96.0 12.0 240.0 10 0 0\n"
      "1 20 0.0 0.0\n"
      "0.0 10.0 1\n"
      "10.0 20.0 2\n"
      "0 0 1 0\n"
      "'TAPERED PIPE'\n"
      "24.0 22.0 0 0 0 0 0 0\n"
      "0 0 0 5000.0 0 0 0 0 29000000.0 0 0 1\n"
      "20.0 18.0 0 0 0 0 0 0\n"
      "0 0 0 2500.0 0 0 0 0 29000000.0 0 0\n"
      "0 0 0.0 0 0\n"
      "'NONE'\n"
      "0 0 0 1\n"
      "'DRILLED SHAFT, 36 IN'\n"
      "36.0 0 0 0 0 0 0 0 3600000.0\n"
      "2 0 0 36.0 0 0 0 0 0 0 0\n"
      "0 4000.0 0 0 0 0 0 0 0 0\n"
      "NONE\n"
      "0 0 0 0 2 0.79 1.0 3.0 29000000.0 60000.0 0\n"
      "0 0 15.0 0.0 0\n"
      "0 0 -15.0 0.0 0\n"
      "0 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 0 0\n"
      "0 0 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 0 0 0\n"
      "0 0\n"
      "0 1\n"
      "0.0 0.0\n"
      "0 3\n"
      "0.0 0.0\n"
      "1.0E6 1.0E-4\n"
      "2.0E6 4.0E-4\n"
      "1\n"
      "1 0 0 1000.0 0.0 0.0\n"
      "1\n"
      "20 20 1 1000.0 0.0\n"
      "0\n";
  auto k = fresh_state();
  TestRun run;
  run.analyse(*k, input);
  const Lines out = crlf_lines(run.out());
  // The echo is located by its first heading, so whatever the run writes before it does not
  // matter.
  const auto first = std::find(out.begin(), out.end(), "     * WALL SECTIONS *");
  ASSERT_NE(first, out.end());
  // The closing EI heading shows the generated EI tables follow the properties table directly.
  const Lines want = {
      "",
      "     * WALL SECTIONS *",
      "",
      "       SECT          TOP        BOTTOM     SECTION",
      "                     FT            FT",
      "         1        0.00000       10.0000       1 ",
      "         2        10.0000       20.0000       2 ",
      " ",
      "",
      "     * CROSS SECTIONS *",
      "",
      "      CROSS SECTION       :     1",
      "      SECTION NAME        : TAPERED PIPE                    ",
      "      TYPE                :  ELASTIC",
      "      CROSS SECTION TYPE  : CIRCULAR PIPE    ",
      "      TAPERED SECTION                TOP                  BOTTOM",
      "      EXTERNAL DIAMETER   :       24.0000 IN             20.0000 IN",
      "      INTERNAL DIAMETER   :       22.0000 IN             18.0000 IN",
      "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2  2.90000E+07 LBS/IN**2",
      "",
      "      CROSS SECTION       :     2",
      "      SECTION NAME        : DRILLED SHAFT, 36 IN            ",
      "      TYPE                :  NONLINEAR",
      "      CROSS SECTION TYPE  : ROUND CONCRETE SHAFT       ",
      "      EXTERNAL DIAMETER   :       36.0000 IN",
      "      CONCRETE FC         :       4000.00 LBS/IN**2",
      "      NUMBER REBARS       :             2",
      "      DIAMETER REINF.     :       1.00000 IN",
      "      AREA REINFORCEMENT  :       0.79000 IN**2",
      "      ES REINFORCEMENT    :   2.90000E+07 LBS/IN**2",
      "      FY REINFORCEMENT    :       60000.0 LBS/IN**2",
      "      REINF. LAYOUT       :       CIRCULAR    ",
      "      COVER               :       3.00000 IN",
      "      REINF. COORDS       :         IN              IN",
      "      - REBAR    1        :       15.0000         0.00000",
      "      - REBAR    2        :      -15.0000         0.00000",
      "      EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2",
      "",
      "",
      "     * CROSS SECTIONS PROPERTIES *",
      "",
      "              ELASTIC SECTIONS         ",
      "",
      "       SECT           DIAM,IN       I,IN**4",
      "         1  TOP        24.0000       5000.00 ",
      "            BOT        20.0000       2500.00 ",
      "",
      "              NONLINEAR SECTIONS       ",
      "",
      "       SECT           DIAM,IN       I,IN**4",
      "         2             36.0000       0.00000 ",
      "",
      "     * INTERNALLY GENERATED NONLINEAR EI *",
  };
  // Starts at the empty line that opens the wall-section block.
  const auto from = first - 1;
  const auto n =
      std::min<std::ptrdiff_t>(out.end() - from, static_cast<std::ptrdiff_t>(want.size()));
  expect_lines(Lines(from, from + n), want);
  // The last line must be kEnd, showing the run finished after the echo.
  EXPECT_EQ(out.back(), kEnd);
  // One tapered elastic pipe and one concrete shaft, which counts as NOTHER.
  EXPECT_EQ(k->xscnt.NELAS, 1);
  EXPECT_EQ(k->xscnt.NOTHER, 1);
}

}  // namespace
}  // namespace kerlan::test
