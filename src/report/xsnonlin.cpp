// Nonlinear cross sections: the type line and the first lines of the type, the concrete,
// the casing and embedded steel, the rebars or strands, the confinement, the steel moduli
// and the EI index of a user-defined section.
#include <array>
#include <span>

#include "report/writers.h"
#include "report/xsblocks.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

// A value line of a nonlinear section: its label, the double Rn it shows (n = kEqDiam:
// the equivalent diameter XSDIM(j,1)) and its unit.
struct RLine {
  const char* label;
  // The column of R that holds the value, or kEqDiam for the equivalent diameter.
  int r;
  Unit unit;
};
// Zero is free to serve as a marker because every R column used in this file is 1 or above.
constexpr int kEqDiam = 0;

constexpr RLine kEquivDiam = {" EQUIVALENT DIAMETER : ", kEqDiam, Unit::Length};

// Reads XSDIM(j,1) for the marker and R(j,r) otherwise, so one table type covers both sources.
double rvalue(const XSEC& x, int j, int r) {
  return r == kEqDiam ? x.XSDIM(j, 1) : x.R(j, r);
}

void value_line(const XSEC& x, int j, const RLine& l, XsLines& lines) {
  lines.value(l.label, rvalue(x, j, l.r), l.unit);
}

void value_lines(const XSEC& x, int j, std::span<const RLine> ls, XsLines& lines) {
  for (const RLine& l : ls) value_line(x, j, l, lines);
}

constexpr RLine kPipeLines[] = {{" DIAMETER STEEL      : ", 10, Unit::Length},
                                {" THICKNESS STEEL     : ", 11, Unit::Length}};
constexpr RLine kShapeLines[] = {{" EXTERNAL WIDTH      : ", 1, Unit::Length},
                                 {" EXTERNAL DEPTH      : ", 2, Unit::Length},
                                 {" FLANGE THICKNESS    : ", 7, Unit::Length},
                                 {" WEB THICKNESS       : ", 6, Unit::Length}};
constexpr RLine kSteelModuli[] = {{" ES STEEL            : ", 15, Unit::Stress},
                                  {" FY STEEL            : ", 16, Unit::Stress}};
constexpr RLine kConcreteFc = {" CONCRETE FC         : ", 12, Unit::Stress};
constexpr const char* kEqYoung = " EQ. YOUNG MODULUS   : ";  // shows XSPRP(j,9)

// First lines of types 1 to 7 (types 8 and 9 add steel lines by their options).
constexpr RLine kRectLines[] = {kEquivDiam,
                                {" EXTERNAL WIDTH      : ", 1, Unit::Length},
                                {" EXTERNAL DEPTH      : ", 2, Unit::Length}};
constexpr RLine kShaftLines[] = {{" EXTERNAL DIAMETER   : ", 3, Unit::Length}};
constexpr RLine kCasedLines[] = {{" CONCRETE DIAMETER   : ", 3, Unit::Length}};
constexpr RLine kRoundPsLines[] = {{" EXTERNAL DIAMETER   : ", 3, Unit::Length},
                                   {" VOID DIAMETER       : ", 4, Unit::Length}};
constexpr RLine kSquarePsLines[] = {kEquivDiam,
                                    {" EXTERNAL WIDTH      : ", 1, Unit::Length},
                                    {" CORNER CHAMFER      : ", 5, Unit::Length},
                                    {" VOID DIAMETER       : ", 4, Unit::Length}};
constexpr RLine kOctPsLines[] = {kEquivDiam,
                                 {" EXTERNAL WIDTH      : ", 1, Unit::Length},
                                 {" VOID DIAMETER       : ", 4, Unit::Length}};

// A type's text and the value lines that first_lines writes before the concrete strength.
struct NonlinType {
  const char* text;  // after " CROSS SECTION TYPE  :"
  std::span<const RLine> first;
};

// By XSNLT 1..10.
constexpr NonlinType kTypes[] = {
    {" RECTANGULAR CONCRETE PILE  ", kRectLines},
    {" ROUND CONCRETE SHAFT       ", kShaftLines},
    {" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)", kCasedLines},
    {" ROUND PRESTRESSED PILE     ", kRoundPsLines},
    {" SQUARE PRESTRESSED PILE    ", kSquarePsLines},
    {" OCTOGONAL PRESTRESSED PILE ", kOctPsLines},
    {" STEEL PIPE PILE            ", kPipeLines},
    {" STEEL I SECTION PILE       ", {}},
    {" STEEL AISC SECTION PILE    ", {}},
    {" USER DEFINED EI            ", {}},
};
// Replaces the type-8 text when K3 is nonzero.
constexpr const char* kSteelH = " STEEL H SECTION PILE       ";

constexpr const char* kAiscName = " AISC SECTION NAME   : ";

// A steel section of an AISC pipe family by diameter and wall, any other by its shape.
void steel_by_family(const XSEC& x, int j, XsLines& lines) {
  using Lines = std::span<const RLine>;
  // K4 above 11 selects the diameter and wall lines; any other value selects the four shape lines
  // (width, depth, flange R7, web R6).
  value_lines(x, j, x.K(j, 4) > 11 ? Lines(kPipeLines) : Lines(kShapeLines), lines);
}

void first_lines(const XSEC& x, int j, i32 t, XsLines& lines) {
  // Types 8 and 9 have empty spans in kTypes, so only the branches below write their lines. Type
  // 10 and types outside 1..10 write nothing here.
  if (t >= 1 && t <= 7) value_lines(x, j, kTypes[t - 1].first, lines);
  if (t == 8) {
    value_line(x, j, kEquivDiam, lines);
    value_lines(x, j, kShapeLines, lines);
  } else if (t == 9) {
    lines.name(kAiscName, x.XSSTN(j));
    // The equivalent diameter appears only when K30 is zero; the steel lines follow either way.
    if (x.K(j, 30) == 0) value_line(x, j, kEquivDiam, lines);
    steel_by_family(x, j, lines);
  }
}

// Type 3: the casing, then the embedded steel section by K2.
void casing_and_steel(const XSEC& x, int j, XsLines& lines) {
  static constexpr RLine kCasing[] = {{" DIAMETER CASING     : ", 8, Unit::Length},
                                      {" THICKNESS CASING    : ", 9, Unit::Length},
                                      {" ES CASING           : ", 13, Unit::Stress},
                                      {" FY CASING           : ", 14, Unit::Stress}};
  // The casing lines need both a positive diameter R8 and a positive thickness R9. If either is
  // zero or negative, the NO CASING line is written instead.
  if (x.R(j, 8) > 0.0 && x.R(j, 9) > 0.0)
    value_lines(x, j, kCasing, lines);
  else
    lines.text(R"(TR5," DIAMETER CASING     : NO CASING")");
  const i32 k2 = x.K(j, 2);
  switch (k2) {
    // With no embedded steel the function returns before the steel moduli. Every other K2 value,
    // out-of-range ones included, still writes them.
    case 0:
      lines.text(R"(TR5," EMBEDDED STEEL SECT : NONE")");
      return;
    case 1:
      lines.text(R"(TR5," EMBEDDED STEEL SECT : PIPE")");
      value_lines(x, j, kPipeLines, lines);
      break;
    case 2:
      // A K3 outside 0 and 1 writes no shape-type line but still writes the shape dimensions.
      if (x.K(j, 3) == 0)
        lines.text(R"(TR5," EMBEDDED STEEL SECT : I   ")");
      else if (x.K(j, 3) == 1)
        lines.text(R"(TR5," EMBEDDED STEEL SECT : H   ")");
      value_lines(x, j, kShapeLines, lines);
      break;
    case 3:
      lines.text(R"(TR5," EMBEDDED STEEL SECT : AISC")");
      lines.name(kAiscName, x.XSSTN(j));
      // An AISC embedded section shows its catalog name, then its lines chosen by the K4 family.
      steel_by_family(x, j, lines);
      break;
    default:
      break;
  }
  value_lines(x, j, kSteelModuli, lines);
}

// Rebars and strands share one echo: the counts, sizes and strengths, the layout word,
// then the coordinates of a generated layout or the table of a manual one.
struct Reinforcement {
  // K columns holding the bar count and the layout code (0 circular, 1 rectangular or square, 2
  // manual).
  int count_k, layout_k;
  const char* count_label;
  RLine size[2];  // diameter and area, for a generated layout
  RLine strength[2];
  const char* layout_label;
  const char* words[3];  // by layout code 0..2
  RLine cover;
  const char* coords_label;
  const char* coords_row;  // layout of a coordinate row, with the row number
  const char* table_head;  // layout that starts the heading of the manual table
  // Member pointer to the per-section tables of five-column rows; reinforcement selects the table
  // of section j through it.
  std::array<Mat1<double, kMaxRebar, 5>, kMaxXsec> XSEC::*rows;
};

constexpr Reinforcement kRebars = {.count_k = 10,
                                   .layout_k = 7,
                                   .count_label = " NUMBER REBARS       : ",
                                   .size = {{" DIAMETER REINF.     : ", 18, Unit::Length},
                                            {" AREA REINFORCEMENT  : ", 17, Unit::Area}},
                                   .strength = {{" ES REINFORCEMENT    : ", 20, Unit::Stress},
                                                {" FY REINFORCEMENT    : ", 21, Unit::Stress}},
                                   .layout_label = " REINF. LAYOUT       : ",
                                   .words = {" CIRCULAR    ", " RECTANGULAR ", " MANUAL      "},
                                   .cover = {" COVER               : ", 19, Unit::Length},
                                   .coords_label = " REINF. COORDS       : ",
                                   .coords_row = R"(TR5," - REBAR ",I4,TR7," : ",$)",
                                   .table_head = R"(TR5,"  REBAR   ",$)",
                                   .rows = &XSEC::REBAR};

constexpr Reinforcement kStrands = {.count_k = 22,
                                    .layout_k = 20,
                                    .count_label = " NUMBER STRANDS      : ",
                                    .size = {{" DIAMETER STRAND     : ", 26, Unit::Length},
                                             {" AREA STRAND         : ", 27, Unit::Area}},
                                    .strength = {{" FU STRAND           : ", 29, Unit::Stress},
                                                 {" INITIAL PRESS. FORCE: ", 30, Unit::Stress}},
                                    .layout_label = " STRAND LAYOUT       : ",
                                    .words = {" CIRCULAR    ", " SQUARE      ", " MANUAL      "},
                                    .cover = {" COVER               : ", 28, Unit::Length},
                                    .coords_label = " STRAND COORDS       : ",
                                    .coords_row = R"(TR5," - STRAND ",I4,TR6," : ",$)",
                                    .table_head = R"(TR5,"  STRAND  ",$)",
                                    .rows = &XSEC::STRAND};

constexpr i32 kManual = 2;

void reinforcement(const XSEC& x, int j, const Reinforcement& rf, XsLines& lines) {
  // Writes straight to the file as well as through lines, because the coordinate lines mix unit
  // labels and numbers in fixed columns.
  TextOut& out = lines.out();
  const ULABELS& u = lines.labels();
  const i32 n = x.K(j, rf.count_k);
  const i32 lay = x.K(j, rf.layout_k);
  // Sections are numbered from 1 but the outer std::array is indexed from 0, hence j - 1.
  const Mat1<double, kMaxRebar, 5>& rows = (x.*rf.rows)[static_cast<std::size_t>(j - 1)];
  lines.count(rf.count_label, n);
  // Bar diameter and area are shown once only for a generated layout (code below 2); a manual
  // table lists them per bar instead.
  if (lay < kManual) value_lines(x, j, rf.size, lines);
  value_lines(x, j, rf.strength, lines);
  // A code outside 0..2 writes only the label and leaves the line open for the next piece. Neither
  // layout branch below runs in that case.
  lines.word(rf.layout_label, lay >= 0 && lay <= 2 ? rf.words[lay] : nullptr);
  if (lay < kManual) {
    value_line(x, j, rf.cover, lines);
    // The coordinate heading: the label and the length unit twice, separated by blanks and closed
    // by end().
    write_layout(out, "TR5,A,$", {rf.coords_label});
    WBLANK(out, 7);
    write_layout(out, R"(" ",A2,$)", {u.UDEFL});
    WBLANK(out, 13);
    write_layout(out, R"(" ",A2,$)", {u.UDEFL});
    lines.end();
    // One row per bar up to the count n, showing columns 3 and 4 of that bar's row. An n above
    // kMaxRebar fails the range assertion of Mat1.
    for (i32 i = 1; i <= n; ++i) {
      write_layout(out, rf.coords_row, {i});
      WREAL(out, 13, 5, rows(i, 3));
      WBLANK(out, 3);
      WREAL(out, 13, 5, rows(i, 4));
      lines.end();
    }
  } else if (lay == kManual) {
    // The manual table heading is assembled from pieces that all keep the line open until end().
    write_layout(out, rf.table_head);
    WBLANK(out, 5);
    write_layout(out, R"("DIAM ",A2,$)", {u.UDEFL});
    WBLANK(out, 6);
    write_layout(out, R"("AREA ",A2,A2,A1,$)", {u.ULEN2, u.UPOW, u.USQ});
    WBLANK(out, 6);
    write_layout(out, R"("COORDY",A2,$)", {u.UDEFL});
    WBLANK(out, 6);
    write_layout(out, R"("COORDZ",A2,$)", {u.UDEFL});
    lines.end();
    for (i32 i = 1; i <= n; ++i) {
      WBLANK(out, 5);
      WINT(out, 5, i);
      // Columns 2 to 5 fall under the DIAM, AREA, COORDY and COORDZ headings, each after three
      // blanks.
      for (int c = 2; c <= 5; ++c) {
        WBLANK(out, 3);
        WREAL(out, 13, 5, rows(i, c));
      }
      lines.end();
    }
  }
}

// Types 2 and below with a confined section: the transverse reinforcement.
void confinement(const XSEC& x, int j, i32 t, XsLines& lines) {
  static constexpr const char* kTransvWords[] = {" SPIRAL      ", " HOOP        "};
  static constexpr RLine kTransv[] = {{" DIAMETER TR. REINF. : ", 23, Unit::Length},
                                      {" AREA TRANSV. REINF. : ", 22, Unit::Area},
                                      {" SPACING TR. REINF.  : ", 24, Unit::Length},
                                      {" FY TRANSV. REINF.   : ", 25, Unit::Stress}};
  static constexpr RLine kHardening[] = {{" ESH                 : ", 34, Unit::None},
                                         {" ESU                 : ", 35, Unit::None},
                                         {" FU/FY               : ", 36, Unit::None}};
  // The heading is written open and then closed by an empty record, so it stands alone on its
  // line.
  lines.text(R"(TR5," CONFINED SECTION      ",$)");
  lines.end();
  // Only type 2 gets the transverse type word (K12: 0 spiral, 1 hoop; another value leaves the
  // line open), and only type 1 gets the leg counts.
  if (t == 2) {
    const i32 k12 = x.K(j, 12);
    lines.word(" TRANSV. REINF. TYPE : ", k12 == 0 || k12 == 1 ? kTransvWords[k12] : nullptr);
  }
  lines.count(" NUMBER TR. REBARS   : ", x.K(j, 15));
  if (t == 1) {
    lines.count(" NUMBER LEGS Y       : ", x.K(j, 16));
    lines.count(" NUMBER LEGS Z       : ", x.K(j, 17));
  }
  value_lines(x, j, kTransv, lines);
  // K33 above zero adds the strain-hardening lines. They have no unit, so each is closed by an
  // empty record.
  if (x.K(j, 33) > 0) {
    lines.text(R"(TR5," USE STRAIN HARDENING MODEL ")");
    value_lines(x, j, kHardening, lines);
  }
}

}  // namespace

void echo_nonlinear(const XSEC& x, int j, XsLines& lines) {
  const i32 t = x.XSNLT(j);
  // A type outside 1..10 gets no type line; type 8 switches to the H text when K3 is nonzero.
  if (t >= 1 && t <= 10) lines.type(t == 8 && x.K(j, 3) != 0 ? kSteelH : kTypes[t - 1].text);
  first_lines(x, j, t, lines);
  // Types up to 6, the concrete ones, show the concrete strength R12 after their first lines; this
  // includes types below 1.
  if (t <= 6) value_line(x, j, kConcreteFc, lines);
  if (t == 3) casing_and_steel(x, j, lines);
  // Types up to 3 carry rebars and types 4 to 6 carry strands. Each block appears only when its
  // count (K10 or K22) is positive, and the equivalent Young modulus follows either way.
  if (t <= 3) {
    if (x.K(j, 10) > 0) reinforcement(x, j, kRebars, lines);
    lines.value(kEqYoung, x.XSPRP(j, 9), Unit::Stress);
    // Confinement is echoed only for types up to 2 with K11 above zero.
    if (t <= 2 && x.K(j, 11) > 0) confinement(x, j, t, lines);
  } else if (t <= 6) {
    if (x.K(j, 22) > 0) reinforcement(x, j, kStrands, lines);
    lines.value(kEqYoung, x.XSPRP(j, 9), Unit::Stress);
  } else if (t <= 9) {
    // Steel types 7 to 9 end with their steel moduli R15 and R16.
    value_lines(x, j, kSteelModuli, lines);
  } else if (t == 10) {
    value_line(x, j, kEquivDiam, lines);
    write_layout(lines.out(), R"(TR5," NONLINEAR EI INDEX  : ",$)");
    // This layout has no "$", so it ends the last line of the type-10 block.
    write_layout(lines.out(), "I5", {x.XSEIX(j)});
  }
}

}  // namespace kerlan
