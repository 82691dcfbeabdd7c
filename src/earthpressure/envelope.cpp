// Apparent-pressure envelopes: over the free height the pressure diagram becomes a
// trapezoid whose area follows from the active force above the excavation level and whose
// corners from the support levels of the wall.
#include <cmath>

#include "earthpressure/bulk.h"
#include "earthpressure/epress.h"
#include "shared/soilcodes.h"
#include "shared/workvec.h"

namespace kerlan {

namespace {

// 1.3 x 3 as the single-precision product gives it.
constexpr double kOneSupport = 3.8999998569488525;

// The trapezoid: rising from 0 at depth 0 to its amplitude at a, falling from b to 0 at b + c.
struct Shape {
  double a = 0.0, b = 0.0, c = 0.0;
};

Shape envelope_shape(const Kerlan& k) {
  const EPWORK& w = k.epwork;
  const double H = w.HFREW;
  Shape s;
  s.a = 2 * w.ZSUP1 / 3;
  if (w.NSUPP > 1) {
    s.c = 2 * (H - w.ZSUPN) / 3;
    s.b = (H - s.a - s.c) + s.a;
  } else {
    s.c = 2 * (H - w.ZSUP1) / 3;
    s.b = H / 3 + s.a;
  }
  if (w.KEPOP == 5 && soil_code(k.epinp.IDSOIL(1)).envelope_to_top) {
    s.a = H / 4;
    s.b = (H - H / 4) + H / 4;
    s.c = 0.0;
  }
  return s;
}

double envelope(const Shape& s, double A, double z) {
  if (s.c > 0.0 && z > s.b) return A - (z - s.b) * A / s.c;
  if (z >= s.a) return A;
  return A * z / s.a;
}

// The amplitude that spreads the force X over the free height.
double amplitude(const EPWORK& w, double X) {
  const double H = w.HFREW;
  if (w.NSUPP == 1) return kOneSupport * X / (2 * H);
  if (w.NSUPP > 1) return double(1.3f) * X / (H - ((H - w.ZSUPN) + w.ZSUP1) / 3);
  return 0.0;
}

// The active pressure at the excavation level: at the layer whose top lies there (within
// the tolerance of the working layers, which the cut leaves it in), else interpolated in
// the stresses at the top of the first layer below it; 0 when no layer reaches it.
double excavation_active(const EPWORK& w) {
  const double H = w.HFREW;
  for (i32 L = 1; L <= w.NL; ++L) {
    if (std::fabs(w.ZTOP(L) - H) <= kLayerTol) return w.SIGVP(L) * w.KA(L) * w.AMOD(L);
    if (w.ZTOP(L) > H) {
      double s = w.SIGVP(1);
      if (L > 1)
        s = w.SIGVP(L - 1) +
            (w.SIGVP(L) - w.SIGVP(L - 1)) * (H - w.ZTOP(L - 1)) / (w.ZTOP(L) - w.ZTOP(L - 1));
      return s * w.KA(L) * w.AMOD(L);
    }
  }
  return 0.0;
}

// KEPOP 3: the net active and the soil pressure take envelopes of their forces.
void soil_force_envelope(Kerlan& k, const EPSUMS& s) {
  const EPWORK& w = k.epwork;
  EPDIAG& d = k.epdiag;
  const Shape sh = envelope_shape(k);
  const double p = amplitude(w, s.F);
  const double pe = amplitude(w, s.FS);
  for (i32 r = 2; r <= s.e; ++r) {
    const double z = row(d.ZST, r);
    row(d.PNET, r) = envelope(sh, p, z);
    row(d.PENV, r) = envelope(sh, pe, z);
    row(d.PTOT, r) = row(d.PENV, r) + row(d.PSUR, r) + row(d.PWAT, r);
  }
}

// KEPOP 5: the envelope of the active pressure at the excavation level, its uniform-surface
// share taken in proportion; no water above the excavation level, and below it the water
// counts in the soil column.
void excavation_pressure_envelope(Kerlan& k, const EPSUMS& s) {
  const EPWORK& w = k.epwork;
  EPDIAG& d = k.epdiag;
  const Shape sh = envelope_shape(k);
  const double p = amplitude(w, s.F);
  const double pa = excavation_active(w);
  const double surface = w.SIGVP(1) * w.KA(1) * w.AMOD(1);
  for (i32 r = 2; r <= s.e; ++r) {
    const double z = row(d.ZST, r);
    const double env = envelope(sh, pa, z);
    const double U = pa == 0.0 ? 0.0 : surface * env / pa;
    row(d.PNET, r) = envelope(sh, p, z);
    row(d.PSOIL, r) = env - U;
    row(d.PWAT, r) = 0.0;
    row(d.PUNIF, r) = U;
    row(d.PENV, r) = env;
    row(d.PTOT, r) = env + row(d.PSUR, r);
  }
  for (i32 r = s.e + 1; r <= s.last; ++r) {
    row(d.PSOIL, r) = row(d.PSOIL, r) + row(d.PWAT, r);
    row(d.PWAT, r) = 0.0;
    row(d.PENV, r) = 0.0;
  }
}

}  // namespace

void ENVLOP(Kerlan& k, const EPSUMS& s) {
  if (k.epwork.KEPOP == 5)
    excavation_pressure_envelope(k, s);
  else
    soil_force_envelope(k, s);
}

}  // namespace kerlan
