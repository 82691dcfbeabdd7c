// Pressure-derived p-y curves: above the excavation level the soil is a spring whose
// resistance runs from the passive pressure (wall pushed into the backfill) through the
// at-rest pressure (no deflection) to the active pressure (wall moving away).
#include "driver/pyep4.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "earthpressure/epress.h"
#include "shared/messages.h"
#include "shared/workvec.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr const char* kNeedsPyOption = R"(//"     EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2")";
constexpr i32 kPoints = 6;

// A subgrade modulus as the whole number the curves use: cut towards zero, within the range
// of the integer.
i32 whole_modulus(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(std::numeric_limits<i32>::max())) return std::numeric_limits<i32>::max();
  if (v <= double(std::numeric_limits<i32>::min())) return std::numeric_limits<i32>::min();
  return static_cast<i32>(v);
}

// The modulus of the soil layer that holds depth z: layer 1 above its bottom, a later
// layer from just below the bottom of the one above down to its own. Outside every layer
// the modulus of the station before stays.
void take_modulus(Kerlan& k, double z) {
  const EPINP& e = k.epinp;
  const i32 n = input_layers(k);
  double bottom = 0.0;
  for (i32 L = 1; L <= n; ++L) {
    const double top = bottom;
    bottom = bottom + e.THICK(L);
    if (L == 1 ? z < bottom : top < z && z <= bottom) {
      k.call.KSUBEP = whole_modulus(e.KSUBT(L));
      return;
    }
  }
}

// The six points of station s at depth z, from the first row at or below z (the last row
// when none reaches that deep).
void pressure_curve(Kerlan& k, i32 s, double z) {
  EPDIAG& d = k.epdiag;
  const PYMOD& pm = k.pymod;
  const i32 npd = k.pymod.NPD;
  i32 r = 1;
  while (r < npd && !(row(d.ZP, r) >= z)) ++r;

  const bool close = pm.SOVB < double(1.1f) && pm.KCONT == 1;
  const double bwall = k.wall.BWALL;
  const double b = close ? pm.BREF : bwall;
  take_modulus(k, z);

  const double pass = row(d.PPASS, r);
  const double rest = row(d.PREST, r);
  const double act = row(d.PACT, r) + row(d.PSURU, r);
  const double t = close ? k.call.KSUBEP * z * bwall / 10667 : 0.0;
  double p3 = rest + t;
  if (p3 > pass) p3 = 1.5 * rest;
  if (rest >= p3) p3 = 1.5 * rest;

  const double far = k.runcom.IUNIT == 1 ? 40.0 : 1.0;
  const double y[kPoints] = {-far, -3 * b / 80, -b / 10667, 0.0, b / 357, far};
  const double p[kPoints] = {pass, pass, p3, rest, act, act};

  PYTAB& tab = k.pytab;
  UPYTAB& u = k.upytab;
  tab.NPCV(s) = kPoints;
  tab.ICONTD(s) = 1;
  u.IDUPY(s) = s;
  u.NPUPY(s) = kPoints;
  for (int j = 1; j <= kPoints; ++j) {
    tab.PCV(s, j) = u.PUPY(s, j) = p[j - 1];
    tab.YCV(s, j) = u.YUPY(s, j) = y[j - 1];
  }
  tab.PM = tab.YM = 1.0;
}

}  // namespace

i32 pyep4_station(const Kerlan& k) {
  const double r = std::round(k.soilpr.HEXC / k.runcom.HINC);
  if (!(r <= kMaxCurves)) return kMaxCurves + 1;
  return r < -1 ? -1 : static_cast<i32>(r);
}

Flow PYEP4(Kerlan& k, i32 s, double z, bool& load) {
  load = true;
  // Only the p-y option 2 takes these curves in; any other would leave them out or read
  // curves of its own from the input.
  if (k.ctrl.KPYOP != 2) {
    write_layout(k.files.out, kNeedsPyOption);
    return Flow::Finish;
  }
  const i32 sx = pyep4_station(k);
  if (sx > kMaxCurves) return too_much_data(k);

  PYMOD& pm = k.pymod;
  pm.SOVB = k.epinp.WP > 0 ? std::max(1.0, k.epinp.WA / k.epinp.WP) : std::max(1.0, pm.SOVB);
  k.upytab.NUPY = sx;
  if (s > sx + 1) return Flow::Go;
  load = false;
  if (s <= sx) pressure_curve(k, s, z);
  return Flow::Go;
}

}  // namespace kerlan
