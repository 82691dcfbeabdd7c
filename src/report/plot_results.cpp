// Results block of the plot output file, written when a problem ends.
#include <algorithm>

#include "report/report.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

void PLTRES(Kerlan& k, bool before_next, i32 kcont) {
  TextOut& plt = k.files.plt;
  const i32 nrow = k.epwork.NROW;
  const i32 iunit = k.runcom.IUNIT;
  if (k.call.KFAIL != 0) {
    write_free(plt, {0, nrow, iunit});
    return;
  }
  const i32 code = before_next && kcont == 9 ? 2 : k.ctrl.KSTAGE;
  // NROW may hold the row count of a pressure distribution longer than the plot arrays; the
  // block then holds the rows the arrays have, under their count.
  const i32 rows = std::clamp<i32>(nrow, 0, kPlotRows);
  write_free(plt, {code, rows, iunit});
  const PLOTAR& p = k.plot;
  static const Layout kRow("7(TR1,1P,E13.4)");
  for (int r = 1; r <= rows; ++r)
    write_layout(plt, kRow,
                 {p.XPL(r), p.YPL(r), p.BMPL(r), p.SHPL(r), p.FNPL(r), p.EIPL(r), p.SRPL(r)});
  // The count announces the rows that follow: a count beyond the tables, which ends the run
  // where it is read, announces none (a count of 0 or below stands as read).
  const i32 ntieb = k.ctrl.NTIEB > kMaxTieBacks ? 0 : k.ctrl.NTIEB;
  write_free(plt, {ntieb});
  const TIEB& t = k.tieb;
  for (int i = 1; i <= ntieb; ++i)
    write_layout(plt, "TR1,I5,TR2,I5,TR2,1P,E12.3,8(TR2,1P,E15.4)",
                 {i, t.TBSTA(i), t.TBZ(i), t.TBSP(i), t.TBA(i), t.TBANG(i), t.TBHF(i), t.TBFS(i),
                  t.TBFT(i), t.TBPS(i)});
}

}  // namespace kerlan
