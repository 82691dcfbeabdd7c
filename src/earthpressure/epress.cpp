// The earth-pressure driver: the copy of the input into the working record, the working
// layers and their echo, the allocation of the station work vectors, and the steps that
// fill the report and the pressure distribution.
#include "earthpressure/epress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "shared/soilcodes.h"
#include "shared/workvec.h"

namespace kerlan {

namespace {

constexpr i32 kMinRows = 2000;
constexpr i32 kSpareRows = 10;

// The scalars and the initial current surcharge.
void copy_scalars(Kerlan& k) {
  EPWORK& w = k.epwork;
  const EPINP& e = k.epinp;
  w.KWATW = e.KWAT;
  w.HFREW = e.HFREE;
  w.DWTBW = e.DWTB;
  w.DWTEW = e.DWTE;
  w.QUNIF = e.QSURF;
  w.GAMW = water_unit_weight(k.runcom.IUNIT);
  w.XH = e.SXH0;
  w.QPOINT = e.SQP0;
  w.QLINE = e.SQL0;
  w.QSTRIP = e.SQS0;
  w.BSTRIP = e.SBW0;
}

// The input layers and the terminator after them (a negative layer count means none).
void copy_layers(Kerlan& k) {
  EPWORK& w = k.epwork;
  const EPINP& e = k.epinp;
  const i32 n = input_layers(k);
  for (i32 i = 1; i <= n; ++i) {
    const SoilCode& soil = soil_code(e.IDSOIL(i));
    w.THK(i) = e.THICK(i);
    w.COH(i) = e.STRT(i);
    w.PHI(i) = e.PHIT(i);
    w.GAM(i) = e.GAMT(i);
    w.KOPT(i) = soil.rock ? 0.0 : e.KOPTT(i);  // the sixth value of rock is no coefficient
    w.LDRAIN(i) = soil.drained;
    w.IDSOIW(i) = e.IDSOIL(i);
  }
  w.THK(n + 1) = -1.0;
  w.COH(n + 1) = w.PHI(n + 1) = w.GAM(n + 1) = 0.0;
  w.LDRAIN(n + 1) = true;
  w.IDSOIW(n + 1) = 0;
}

}  // namespace

i32 EPROWS(const Kerlan& k) {
  const EPWORK& w = k.epwork;
  const double f = row_factor(k.runcom.IUNIT);
  constexpr double kBeyond = 2147483648.0;  // 2^31
  std::int64_t n = kSpareRows;
  for (i32 L = 1; L <= w.NL; ++L) {
    const double v = w.THK(L) * f;
    if (!(v >= 0.5)) continue;  // rounds to 0 or below (or is no number): no row
    if (!(v < kBeyond)) return -1;
    n += std::lround(v);
  }
  if (n > std::numeric_limits<i32>::max()) return -1;
  return n <= kMinRows ? kMinRows : static_cast<i32>(n);
}

void FRCINI(Kerlan& k) {
  EPWORK& w = k.epwork;
  for (i32 L = 1; L <= w.NL; ++L) {
    w.PA1(L) = w.PA2(L) = w.PA3(L) = w.PA4(L) = 0.0;
    w.PW1(L) = w.PW2(L) = 0.0;
    w.Z1(L) = w.Z2(L) = -1000.0;
    w.Z3(L) = double(-1e-5f);
  }
}

void EPCOPY(Kerlan& k) {
  copy_scalars(k);
  copy_layers(k);
}

EPEND EPRESS(Kerlan& k) {
  EPCOPY(k);
  LAYSUB(k);
  OUTPT(k);

  EPEND end;
  const i32 rows = EPROWS(k);
  if (rows < 0) {
    end.STATUS = kStalocNoMemory;
    return end;
  }
  STALOC(k.epdiag, rows, end.STATUS);
  if (end.STATUS != 0) return end;

  FRCINI(k);
  START(k);
  FORCES(k);
  end.WRITTEN = BULK(k);
  return end;
}

}  // namespace kerlan
