// Tie backs: their records, station, spring and prestress load (they enter the restraint
// list of the stiffness-and-load table), their echo; then the p-y modification factors.
#include <cmath>

#include "driver/phases.h"
#include "driver/stiffload.h"
#include "shared/constants.h"
#include "shared/messages.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

Flow RDTIEB(Kerlan& k, int i) {
  TIEB& t = k.tieb;
  read_free(k.files.inp, {fr(t.TBZ(i)), fr(t.TBA(i)), fr(t.TBE(i)), fr(t.TBL(i)), fr(t.TBANG(i)),
                          fr(t.TBSP(i)), fr(t.TBPS(i))});
  const double h = k.runcom.HINC;
  const double bwall = k.wall.BWALL;
  // English depths, unbonded lengths and spacings are in feet, the wall in inches.
  const bool english = k.ctrl.IUNIT == 1;
  if (!nearest_station(english ? 12 * t.TBZ(i) / h : t.TBZ(i) / h, t.TBSTA(i)))
    return too_much_data(k);
  const double a = t.TBANG(i) * kPi / 180.0;
  const double cosa = std::cos(a);
  if (english) {
    t.TBK(i) = t.TBA(i) * t.TBE(i) * cosa / ((12 * t.TBL(i)) * (12 * t.TBSP(i) / bwall));
    t.TBQH(i) = -(bwall / (12 * t.TBSP(i))) * t.TBPS(i) * cosa;
  } else {
    t.TBK(i) = t.TBA(i) * t.TBE(i) * cosa / ((t.TBSP(i) / bwall) * t.TBL(i));
    t.TBQH(i) = -(bwall / t.TBSP(i)) * t.TBPS(i) * cosa;
  }
  return Flow::Go;
}

void TIEBCK(Kerlan& k) {
  TextOut& out = k.files.out;
  const ULABELS& u = k.runcom.ULABEL;
  write_layout(
      out,
      R"(///TR6,"**************************************************"/TR6,"*                  TIE BACK DATA                 *"/TR6,"**************************************************"//TR6,"   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ","  ANCHOR  PRESTRESS."/TR6,"                      MODULUS    LENGTH    ANGLE   "," SPACING    FORCE")");
  // A2 shows the first two characters of the long length label.
  write_layout(out, R"(TR6,TR4,A2,TR7,A2,A2,A1,TR2,A4,A1,A2,A2,A1,TR5,A2,TR7,"DEG",TR7,A2,TR6,A4)",
               {u.ULENS, u.ULEN2, u.UPOW, u.USQ, u.UFOR4, u.USLSH, u.ULEN2, u.UPOW, u.USQ, u.ULENS,
                u.ULENS, u.UFOR4});
  const TIEB& t = k.tieb;
  for (int i = 1; i <= k.ctrl.NTIEB; ++i)
    write_layout(out, "TR6,1P,7E10.3",
                 {t.TBZ(i), t.TBA(i), t.TBE(i), t.TBL(i), t.TBANG(i), t.TBSP(i), t.TBPS(i)});
}

Flow RDPYF(Kerlan& k) {
  k.epwork.NSUPP = k.stiff.NLOAD + k.stiff.NREST + k.ctrl.NTIEB;
  const i32 n = k.ctrl.NPYM;
  if (n > kMaxPyMod) return too_much_data(k);
  PYMOD& pm = k.pymod;
  pm.NPYM = pm.NPYME = n;
  if (n <= 0) return Flow::Go;
  TextIn& in = k.files.inp;
  read_free(in, {fi(pm.KSPAC)});
  for (int i = 1; i <= n; ++i) read_free(in, {fr(pm.ZPYM(i)), fr(pm.PMULT(i)), fr(pm.YMULT(i))});
  return Flow::Go;
}

}  // namespace kerlan
