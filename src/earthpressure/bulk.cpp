// The pressure distribution: lateral pressures at closely spaced depth points along the
// wall, from the working layers with their stresses and coefficients, the water on both
// sides and the surcharges; then the envelopes and the file.
#include "earthpressure/bulk.h"

#include <algorithm>

#include "earthpressure/epress.h"
#include "shared/workvec.h"

namespace kerlan {

namespace {

// Values below this count as small, negative ones too, and take the floor of their row.
constexpr double kSmall = double(1e-5f);
// A surface pressure from this value on has a uniform part in the active pressure.
constexpr double kSurface = double(1e-6f);

bool small(double v) {
  return v < kSmall;
}

// The floor of row r, r x 1e-12, formed in single precision: it keeps a row that carries
// no pressure distinct from zero, growing with the depth.
double row_floor(i32 r) {
  return double(static_cast<float>(r) * 1e-12f);
}

// What every row of working layer L uses.
struct LayerTerms {
  double gp = 0.0;  // unit weight of the soil term: submerged in a drained layer under water
  double gd = 0.0;  // water counted in a drained layer, when the water switch is on
  double gu = 0.0;  // water counted in an undrained layer
  double c2 = 0.0;  // twice the cohesion
  double s0 = 0.0;  // stress at the top, held at the excavation level's from there on down
};

LayerTerms layer_terms(const EPWORK& w, i32 L) {
  LayerTerms t;
  const bool drained_wet = w.LDRAIN(L) && w.LSUB(L);
  t.gp = drained_wet ? w.GAM(L) - w.GAMW : w.GAM(L);
  t.gd = w.KWATW == 1 && drained_wet ? w.GAMW : 0.0;
  t.gu = !w.LDRAIN(L) && w.LSUB(L) ? w.GAMW : 0.0;
  t.c2 = 2 * w.COH(L);
  t.s0 = L < w.LP ? w.SIGVP(L) : w.SIGVP(w.LP);
  return t;
}

// The pressures of a depth before the excavation-side water and the floors: active A, soil
// S, water W, passive P, at rest R.
struct Raw {
  double A, S, W, P, R;
};

Raw raw_values(const EPWORK& w, i32 L, const LayerTerms& t, double z) {
  const double m = w.AMOD(L);
  const double wt = z - w.DWTBW;
  Raw v{};
  if (L < w.LP) {
    const double dz = z - w.ZTOP(L);
    const double sv = t.s0 + t.gp * dz;
    v.A = m * (w.KA(L) * sv - t.c2 * w.SQKA(L) + t.gd * wt);
    v.S = m * (w.KA(L) * sv - t.c2 * w.SQKA(L));
    v.P = m * (w.KP(L) * sv + t.c2 * w.SQKP(L) + t.gd * wt);
    v.R = m * (w.K0(L) * (t.s0 + t.c2 + t.gp * dz) + t.gd * wt);
  } else {
    // Below the excavation level the active and soil pressures stay at the excavation
    // level's stress, with this layer's coefficients; the passive and at-rest pressures
    // stay at their values at the layer's top.
    const double active = w.KA(L) * t.s0 - t.c2 * w.SQKA(L);
    v.A = w.DWTBW <= w.HFREW ? m * (active + t.gd * (w.HFREW - w.DWTBW)) : m * active;
    v.S = m * active;
    const double top = w.ZTOP(L) - w.DWTBW;
    v.P = m * (w.KP(L) * t.s0 + t.c2 * w.SQKP(L) + t.gd * top);
    v.R = m * (w.K0(L) * (t.s0 + t.c2) + t.gd * top);
  }
  if (z <= w.HFREW) v.S = v.S - m * t.gu * wt;
  v.W = m * (t.gd + t.gu) * wt;
  return v;
}

// Row 1, at depth 0, from the first working layer: no cohesion term and no floor.
void first_row(Kerlan& k) {
  const EPWORK& w = k.epwork;
  EPDIAG& d = k.epdiag;
  const double s = w.SIGVP(1);
  const double active = s > 0.0 ? w.KA(1) * w.AMOD(1) * s : 0.0;
  row(d.ZST, 1) = row(d.ZCOPY, 1) = 0.0;
  row(d.PNET, 1) = w.KA(1) * w.AMOD(1) * s;
  row(d.PACT, 1) = 0.0;
  row(d.PSURU, 1) = active;
  row(d.PPASS, 1) = w.KP(1) * w.AMOD(1) * s;
  row(d.PREST, 1) = w.K0(1) * w.AMOD(1) * s;
  row(d.PSOIL, 1) = row(d.PWAT, 1) = 0.0;
  row(d.PUNIF, 1) = row(d.PTOT, 1) = w.KEPOP == 5 ? 0.0 : active;
  row(d.PSUR, 1) = row(d.PENV, 1) = 0.0;
}

// One trapezoid of a force over the rows: the nominal row spacing, 1/20 m in SI units.
double trapezoid(double prev, double v, double f) {
  const double avg = (prev + v) / 2.0;
  return f == 20.0 ? avg / 20.0 : avg;
}

}  // namespace

EPSUMS PRROWS(Kerlan& k) {
  EPWORK& w = k.epwork;
  EPDIAG& d = k.epdiag;
  const double f = row_factor(k.runcom.IUNIT);
  EPSUMS sums;
  first_row(k);
  i32 r = 1;
  double prev_net = 0.0, prev_soil = 0.0;
  for (i32 L = 1; L <= w.NL; ++L) {
    const i32 n = layer_rows(w.THK(L), f);
    const LayerTerms t = layer_terms(w, L);
    const double m = w.AMOD(L);
    const double surface = w.KA(L) * w.SIGVP(1) - t.c2 * w.SQKA(L);
    const double U = w.SIGVP(1) >= kSurface ? std::max(0.0, m * surface) : 0.0;
    for (i32 j = 1; j <= n; ++j) {
      ++r;
      const double z = w.ZTOP(L) + (j * w.THK(L)) / n;
      const Raw v = raw_values(w, L, t, z);
      SURCHP(k, z);
      const double Q = w.QPRE;

      // The water standing in front of the wall, counted at most to the excavation level
      // in the active pressure.
      double uF = 0.0, uE = 0.0;
      if (z > w.DWTEW) {
        uF = w.GAMW * (z - w.DWTEW);
        uE = w.GAMW * std::max(0.0, std::min(z, w.HFREW) - w.DWTEW);
      }
      double net = w.KEPOP == 3 ? v.A : v.A + Q;
      double act = v.A;
      if (w.LSUB(L)) {
        net = net - m * uE;
        act = act - m * uE;
      }
      const double water = v.W - m * uF;

      const double eps = row_floor(r);
      double soil = eps, wat = water;
      if (!small(v.S)) {
        soil = v.S;
      } else if (water > kSmall) {
        const double both = water + v.S;
        wat = small(both) ? eps : both;
      }
      row(d.PNET, r) = small(net) ? eps : net;
      row(d.PACT, r) = (small(act) ? eps : act) - U;
      row(d.PSURU, r) = Q + U;
      row(d.PPASS, r) = v.P + Q;
      row(d.PREST, r) = v.R + Q;
      row(d.PSOIL, r) = soil - U;
      row(d.PWAT, r) = wat;
      row(d.PUNIF, r) = U;
      row(d.PSUR, r) = Q;
      row(d.PENV, r) = 0.0;
      row(d.PTOT, r) = soil + wat + Q;
      row(d.ZST, r) = row(d.ZCOPY, r) = z;

      if (L < w.LP) {
        sums.F += trapezoid(prev_net, row(d.PNET, r), f);
        sums.FS += trapezoid(prev_soil, soil, f);
        prev_net = row(d.PNET, r);
        prev_soil = soil;
        sums.e = r;
      }
    }
  }
  sums.last = r;
  w.NROW = r + 1;
  return sums;
}

bool BULK(Kerlan& k) {
  const EPSUMS sums = PRROWS(k);
  const i32 kepop = k.epwork.KEPOP;
  if (kepop == 3 || kepop == 5) ENVLOP(k, sums);
  PDFILE(k, sums.last);
  return true;
}

}  // namespace kerlan
