// The wall record and its echo.
#include "driver/phases.h"
#include "shared/messages.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

// Reads the wall record and echoes it; the iteration limits appear only when ITMAX is positive.
Flow RDWALL(Kerlan& k) {
  RUNCOM& rc = k.runcom;
  WALLREC& w = k.wall;
  read_free(k.files.inp, {fi(rc.NINC), fr(rc.HINC), fr(w.DEFMAX), fr(w.DEFTOL), fr(k.soilpr.HEXC),
                          fr(w.BWALL), fr(w.HWALL), fi(w.ITMAX), fi(w.IDUM1), fi(w.IDUM2)});
  k.epwork.EPH = rc.HINC;
  k.pymod.PYH = rc.HINC;
  // The earth-pressure and p-y work share the increment length; the wall length is NINC times
  // HINC, e.g. 40 increments of 6.0 give 240.0.
  k.epwork.WLEN = rc.NINC * rc.HINC;

  const ULABELS& u = rc.ULABEL;
  const bool english = k.ctrl.IUNIT == 1;
  // An English height is read in inches and shown divided by 12, e.g. 240.0 as 20.000.
  write_layout(
      k.files.out,
      R"(/TR6,"HEIGHT OF WALL                                     = ",F10.3,A3/TR6,"NUMBER OF INCREMENTS                               = ",I10/TR6,"INCREMENT LENGTH                                   = ",F10.3,A3)",
      {english ? w.HWALL / 12 : w.HWALL, english ? u.ULENL : u.ULEN3, rc.NINC, rc.HINC, u.ULEN3});
  // A negative ITMAX ends the run after the echo and before NINC is checked.
  if (w.ITMAX < 0) return Flow::Finish;
  // Stations 0..NINC and three imaginary stations beyond each end must fit the node arrays.
  if (!in_range(rc.NINC, 0, kMaxNinc)) return too_much_data(k);
  if (w.ITMAX > 0)
    write_layout(
        k.files.out,
        R"(TR6,"MAXIMUM ALLOWABLE DEFLECTION                       = ",F10.3,A3/TR6,"DEFLECTION CLOSURE TOLERANCE                       = ",1P,E10.3,A3/TR6,"MAXIMUM NUMBER OF ITERATIONS                       = ",I10)",
        {w.DEFMAX, u.ULEN3, w.DEFTOL, u.ULEN3, w.ITMAX});
  return Flow::Go;
}

}  // namespace kerlan
