// The echo of the wall sections and the cross sections as read, and the table of their
// diameters and moments of inertia.
#include "report/report.h"
#include "report/writers.h"
#include "report/xsblocks.h"
#include "textio/layout.h"

namespace kerlan {

// Writes one row per wall section 1..NWS: five blanks, the section number in five columns, one
// blank, the top and bottom in 14 columns each, three blanks and the cross-section number. One
// more blank line follows the table.
void ECHWS(Kerlan& k) {
  TextOut& out = k.files.out;
  const ULABELS& u = k.runcom.ULABEL;
  write_layout(out, R"(/TR5,"* WALL SECTIONS *")");
  write_layout(out, R"(/TR5,"  SECT",TR9," TOP ",TR7,"BOTTOM",TR5,"SECTION")");
  write_layout(out, R"(TR5,"      ",TR9,TR1,A2,TR12,A2)", {u.ULENS, u.ULENS});
  for (i32 i = 1; i <= k.ctrl.NWS; ++i) {
    WBLANK(out, 5);
    WINT(out, 5, i);
    WBLANK(out, 1);
    WREAL(out, 14, 5, k.wsec.WSTOP(i));
    WREAL(out, 14, 5, k.wsec.WSBOT(i));
    WBLANK(out, 3);
    WINT(out, 5, k.wsec.WSXS(i));
    WEOL(out);
  }
  WEOL(out);
}

void ECHXSC(Kerlan& k) {
  const XSEC& x = k.xsec;
  XsLines lines(k.files.out, k.runcom.ULABEL);
  lines.text(R"(/TR5,"* CROSS SECTIONS *")");
  for (i32 j = 1; j <= x.NXS; ++j) {
    write_layout(k.files.out,
                 R"(/TR5," CROSS SECTION       : ",I5/TR5," SECTION NAME        : ",A32)",
                 {j, x.XSNAME(j)});
    // Any nonzero XSNLF counts as nonlinear here.
    if (x.XSNLF(j) == 0) {
      lines.text(R"(TR5," TYPE                : "," ELASTIC")");
      echo_elastic(x, j, lines);
    } else {
      lines.text(R"(TR5," TYPE                : "," NONLINEAR")");
      echo_nonlinear(x, j, lines);
    }
  }
}

namespace {

// The kinds of cross sections that the EI echoes ask about.
void count_xsec_kinds(Kerlan& k) {
  // The counts are built in a fresh local and stored whole into k.xscnt, so calling this again
  // replaces the earlier counts instead of adding to them.
  XSCNT c;
  for (int j = 1; j <= k.xsec.NXS; ++j) {
    if (k.xsec.XSNLF(j) == 0) {
      ++c.NELAS;
    } else {
      ++c.NNONL;
      if (k.xsec.XSNLT(j) == 10)
        ++c.NTYP10;
      else
        ++c.NOTHER;
    }
  }
  k.xscnt = c;
}

void column_heading(TextOut& out, const ULABELS& u) {
  write_layout(out, R"(/TR5,"  SECT",TR11,"DIAM,",A2,TR5,"  I,",A2,A2,A1)",
               {u.UDEFL, u.UDEFL, u.UPOW, u.UQUAD});
}

// Section number, then the marker field: five blanks, or " TOP " and " BOT ".
void row_head(TextOut& out, i32 j, const char* marker) {
  // The five blanks, the number and one blank take 11 columns, which elastic_rows matches with
  // WBLANK(11) on a bottom row. The marker field is five wide either way (1 + 3 + 1).
  WBLANK(out, 5);
  WINT(out, 5, j);
  WBLANK(out, 1);
  if (marker == nullptr) {
    WBLANK(out, 5);
  } else {
    WBLANK(out, 1);
    WTX3(out, marker);
    WBLANK(out, 1);
  }
}

void row_values(TextOut& out, double diam, double inertia) {
  WREAL(out, 14, 5, diam);
  WREAL(out, 14, 5, inertia);
  WEOL(out);
}

void elastic_rows(const XSEC& x, TextOut& out) {
  for (i32 j = 1; j <= x.NXS; ++j) {
    if (x.XSNLF(j) != 0) continue;
    // A tapered section marks its first row TOP, and when XSTAP is positive a BOT row follows with
    // the bottom diameter and inertia.
    row_head(out, j, x.XSTAP(j) == 0 ? nullptr : "TOP");
    row_values(out, x.XSDIM(j, 1), x.XSPRP(j, 4));
    if (x.XSTAP(j) > 0) {
      WBLANK(out, 11);
      WBLANK(out, 1);
      WTX3(out, "BOT");
      WBLANK(out, 1);
      row_values(out, x.XSDIMB(j, 1), x.XSPRPB(j, 4));
    }
  }
}

// Only a user-defined section that asks for it (K28 = 0) shows a moment of inertia.
void nonlinear_rows(const XSEC& x, TextOut& out) {
  for (i32 j = 1; j <= x.NXS; ++j) {
    if (x.XSNLF(j) != 1) continue;
    row_head(out, j, nullptr);
    const bool shown = x.XSNLT(j) == 10 && x.K(j, 28) == 0;
    // Nonlinear rows take the inertia from XSPRP column 3, elastic rows from column 4; every other
    // nonlinear row shows 0.0.
    row_values(out, x.XSDIM(j, 1), shown ? x.XSPRP(j, 3) : 0.0);
  }
}

}  // namespace

void XSPROP(Kerlan& k) {
  TextOut& out = k.files.out;
  const ULABELS& u = k.runcom.ULABEL;
  write_layout(out, R"(//TR5,"* CROSS SECTIONS PROPERTIES *")");
  // The counts must be refreshed before the tests below. A kind with no sections gets neither a
  // heading nor rows.
  count_xsec_kinds(k);
  if (k.xscnt.NELAS > 0) {
    write_layout(out, R"(/TR5,"         ELASTIC SECTIONS         ")");
    column_heading(out, u);
    elastic_rows(k.xsec, out);
  }
  if (k.xscnt.NNONL > 0) {
    write_layout(out, R"(/TR5,"         NONLINEAR SECTIONS       ")");
    column_heading(out, u);
    nonlinear_rows(k.xsec, out);
  }
}

}  // namespace kerlan
