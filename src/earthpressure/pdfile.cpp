// The pressure distribution file: the scratch file through which the rows of the pressure
// distribution pass back to the earth-pressure loads. Its records, in order:
//   the count N of rows the loads read (free-form: one integer);
//   rows 1..last, each a line of twelve fields TR1,E12.5: depth, net active, active,
//   surcharge with the uniform part, passive, at rest, soil, water, uniform part,
//   surcharge, envelope, total.
// The file may hold more rows than N (soil reaching below the wall), never fewer.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "earthpressure/bulk.h"
#include "earthpressure/epress.h"
#include "shared/workvec.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr const char* kRow = "12(TR1,E12.5)";

// NINT of a count term that may lie beyond any row count: kept within +-2^40, which only
// decides the sign and the comparison with the rows written.
std::int64_t rounded_term(double v) {
  constexpr double kBound = 1099511627776.0;  // 2^40
  if (std::isnan(v)) return 0;
  if (v < -kBound) return -static_cast<std::int64_t>(kBound);
  if (v > kBound) return static_cast<std::int64_t>(kBound);
  return static_cast<std::int64_t>(std::round(v));
}

}  // namespace

i32 PDCOUNT(const Kerlan& k, i32 written) {
  const EPWORK& w = k.epwork;
  if (w.NL < 1) return std::min<i32>(1, written);
  const double f = row_factor(k.runcom.IUNIT);
  // Every layer but the last counts all its rows, the last only those down to the wall.
  std::int64_t n = 1;
  for (i32 L = 1; L <= w.NL - 1; ++L) n += layer_rows(w.THK(L), f);
  n += rounded_term((w.WLEN - w.ZTOP(w.NL)) * f);
  // Soil ending above the bottom of the wall: the reader takes the rows there are.
  return static_cast<i32>(std::max<std::int64_t>(std::min<std::int64_t>(n, written), INT32_MIN));
}

void PDFILE(Kerlan& k, i32 last) {
  TextOut f;
  f.open(k.scrfn.name[1], unit::kPressure);
  write_free(f, {PDCOUNT(k, last)});
  EPDIAG& d = k.epdiag;
  for (i32 r = 1; r <= last; ++r)
    write_layout(f, kRow,
                 {row(d.ZST, r), row(d.PNET, r), row(d.PACT, r), row(d.PSURU, r), row(d.PPASS, r),
                  row(d.PREST, r), row(d.PSOIL, r), row(d.PWAT, r), row(d.PUNIF, r), row(d.PSUR, r),
                  row(d.PENV, r), row(d.PTOT, r)});
  f.close();
}

}  // namespace kerlan
