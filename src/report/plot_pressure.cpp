// The pressure records of the plot output file: the record of no earth pressure and the
// pressure block.
#include <algorithm>

#include "report/report.h"
#include "shared/workvec.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

void PLTNOE(Kerlan& k) {
  write_free(k.files.plt, {i32{0}});
}

// The rows of the echo of the distribution. On the way an active pressure of exactly 0
// becomes the single-precision 1e-7, and a table's total pressure its load per unit
// length; both stay so for the rest of the problem.
void PLTPRS(Kerlan& k) {
  EPDIAG& d = k.epdiag;
  const double h = k.runcom.HINC;
  const bool table = k.epwork.KEPOP == 1;
  write_free(k.files.plt, {k.call.NPLOT});
  each_thinned_row(k.pymod.NPD, std::max(k.call.NSTEP, i32{1}), [&](i32 i) {
    if (row(d.PACT, i) == 0.0) row(d.PACT, i) = double(1e-7f);
    if (table) row(d.PTOT, i) = row(d.PLOAD, i) / h;
    static const Layout kRow(R"(10(TR2,E12.5))");
    write_layout(k.files.plt, kRow,
                 {row(d.ZP, i), row(d.PLOAD, i) / h, row(d.PTOT, i), row(d.PSOIL, i),
                  row(d.PUNIF, i), row(d.PENV, i), row(d.PSUR, i), row(d.PWAT, i)});
  });
}

}  // namespace kerlan
