// The p-y curves of a problem: the choice of their source, and the user-specified curves of
// the input data file with their echo and their p-y block of the plot output file.
#include "driver/messages.h"
#include "driver/phases.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

Flow PYDISP(Kerlan& k) {
  const i32 kpyop = k.ctrl.KPYOP;
  const i32 nupy = k.upytab.NUPY;
  if (kpyop == 2) {
    if (nupy == 0) return PYGENR(k);
    if (nupy > 0) return PYMIXR(k);
    return Flow::Go;
  }
  if (kpyop > 2) return Flow::Go;
  if (nupy > 0) return PYUSER(k);
  if (kpyop == 0 && nupy == 0) write_free(k.files.plt, {k.ctrl.IUNIT, nupy});
  return Flow::Go;
}

Flow PYUSER(Kerlan& k) {
  TextIn& in = k.files.inp;
  TextOut& out = k.files.out;
  TextOut& plt = k.files.plt;
  PYTAB& t = k.pytab;
  const ULABELS& u = k.runcom.ULABEL;
  const i32 nupy = k.upytab.NUPY;
  const double h = k.runcom.HINC;

  write_layout(
      out,
      R"(//TR6,"**************************************************"/TR6,"*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *"/TR6,"**************************************************"/)");
  if (nupy > kMaxCurves) return too_much_data(k);
  t.NCURV = nupy;
  write_free(plt, {k.ctrl.IUNIT, nupy});

  i32 s = 0;  // a header cut short keeps the station of the curve before
  int prev = 0;
  for (int i = 1; i <= nupy; ++i) {
    read_free(in, {fi(s), fi(t.NPCV(i)), fr(t.PM), fr(t.YM)});
    const i32 npts = t.NPCV(i);
    // A curve needs a segment, its points must fit the table, its station the node arrays.
    if (!in_range(npts, 2, kMaxCurvePts) || !in_range(s + 4LL, 1, kNodes)) {
      t.NCURV = i - 1;
      return too_much_data(k);
    }
    write_free(plt, {s, npts});
    const int flag = s * h >= k.soilpr.HEXC ? 1 : 0;
    t.ICONTD(i) = flag;
    t.NDCV(i) = s + 4;

    write_layout(out,
                 R"(//"     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER","      POINTS     ")");
    if (prev == 0 && flag == 0)
      write_layout(out, "TR5,2I4,I3,TR5,2E14.3,(TR8,I4)", {s, s, 0, t.PM, t.YM, npts});
    else if (prev == 0)
      write_layout(out, "TR5,I4,TR4,I3,TR5,1P,2E14.3,(TR10,I3)", {s, 1, t.PM, t.YM, npts});
    else
      write_layout(out, "TR9,I4,I3,TR5,1P,2E14.3,(TR10,I3)", {s, flag, t.PM, t.YM, npts});
    write_layout(
        out,
        R"(/TR18,"    Y    ",TR12,"   P    "/TR18,TR2,A3,TR16,A4,A1,A2/TR18,"---------",TR12,"--------")",
        {u.ULEN3, u.UFOR4, u.USLSH, u.ULEN2});

    for (int j = 1; j <= npts; ++j) {
      read_free(in, {fr(t.YTMP(j)), fr(t.PTMP(j))});
      const double y = t.YM * t.YTMP(j);
      const double p = t.PM * t.PTMP(j);
      write_free(plt, {y, p});
      static const Layout kPoint("TR17,1P,E10.3,TR10,1P,E10.3");
      write_layout(out, kPoint, {y, p});
    }
    for (int j = 1; j <= npts; ++j) {
      t.PCV(i, j) = t.PTMP(j) * (h * t.PM);
      t.YCV(i, j) = t.YTMP(j) * t.YM;
    }
    prev = flag;
  }
  return Flow::Go;
}

// The generated curves come with the p-y generation.
Flow PYGENR(Kerlan&) {
  return Flow::Go;
}

Flow PYMIXR(Kerlan&) {
  return Flow::Go;
}

}  // namespace kerlan
