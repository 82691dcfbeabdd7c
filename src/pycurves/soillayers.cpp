// The soil-layer model of the p-y generation: the input layers below the excavation level,
// down to the layer that holds the cut two increments below the wall tip, with their depth
// curves of strength and unit weight and five curve stations each.
#include "pycurves/pygen.h"
#include "shared/constants.h"

namespace kerlan {

namespace {

struct Layering {
  double gw;    // unit weight of water
  double d;     // offset of the outer stations from the layer boundaries
  double zcut;  // two increments below the wall tip
};

void add_unit_weight(SOILPR& m, double z, double gamma) {
  ++m.NGAM;
  m.ZGAM(m.NGAM) = z;
  m.GAMZ(m.NGAM) = gamma;
}

// The unit-weight points of input layer i between top and bottom (real depths): buoyant
// below the backfill water table, and a point at the water table where it lies inside.
void unit_weight_points(Kerlan& k, int i, double top, double bottom, const Layering& g) {
  SOILPR& m = k.soilpr;
  const double hfree = k.epinp.HFREE;
  const double dwtb = k.epinp.DWTB;
  const double gamma = k.epinp.GAMT(i);
  const double buoyant = gamma - g.gw;
  // After a split in the layer above, the top point moves up to the water table.
  const double ztop = m.NGAM > 0 && m.ZGAM(m.NGAM) < top ? m.ZGAM(m.NGAM) : top;
  add_unit_weight(m, ztop, hfree + top >= dwtb ? buoyant : gamma);
  if (hfree + top < dwtb && dwtb < hfree + bottom)
    add_unit_weight(m, dwtb - hfree, gamma);
  else
    add_unit_weight(m, bottom, hfree + bottom > dwtb ? buoyant : gamma);
}

// Model layer L from input layer i between top and bottom; true when it holds the cut.
bool model_layer(Kerlan& k, int L, int i, double top, double bottom, const Layering& g) {
  const EPINP& e = k.epinp;
  SOILPR& m = k.soilpr;
  m.ZTOPPY(L) = top;
  m.ZBOTPY(L) = bottom;
  m.IDSOIM(L) = e.IDSOIL(i);
  m.KSUBPY(L) = e.KSUBT(i);

  const int t = 2 * L - 1, u = 2 * L;
  struct Column {
    Vec1<double, kMaxDepthPts>& v;
    double top, bottom;
  } columns[] = {{m.STRZ, e.STRT(i), e.STRB(i)},
                 {m.PHIZ, e.PHIT(i), e.PHIB(i)},
                 {m.E50Z, e.E50T(i), e.E50B(i)},
                 {m.RQDZ, e.KOPTT(i), e.KOPTB(i)}};
  m.ZSTR(t) = top;
  m.ZSTR(u) = bottom;
  m.KPYZ(t) = m.KPYZ(u) = e.KSUBT(i);
  for (Column& c : columns) {
    c.v(t) = c.top;
    c.v(u) = c.bottom;
  }
  const bool cut = g.zcut < bottom + double(1e-8f);
  if (cut) {
    // The bottom point takes the layer's straight line at the cut.
    m.ZBOTPY(L) = g.zcut;
    m.ZSTR(u) = g.zcut;
    for (Column& c : columns) c.v(u) = c.top + (c.bottom - c.top) * (g.zcut - top) / (bottom - top);
  }

  const double T = m.ZBOTPY(L) - top;
  const int s = 5 * L - 4;
  m.XSTA(s) = top + g.d;
  m.XSTA(s + 1) = top + 0.25 * T;
  m.XSTA(s + 2) = top + 0.5 * T;
  m.XSTA(s + 3) = top + 0.75 * T;
  m.XSTA(s + 4) = m.ZBOTPY(L) - g.d;
  return cut;
}

}  // namespace

void build_soil_model(Kerlan& k) {
  const EPINP& e = k.epinp;
  const RUNCOM& rc = k.runcom;
  SOILPR& m = k.soilpr;
  const bool si = rc.IUNIT == 2;
  const Layering g{water_unit_weight(rc.IUNIT), si ? double(0.01f) : double(0.1f),
                   rc.NINC * rc.HINC + 2 * rc.HINC - e.HFREE};

  m.NGAM = 0;
  int below = 0;  // input layers reaching below the excavation level
  int nlpy = 0;   // the layer that holds the cut, once found
  double zi = 0.0, top = 0.0, bottom = 0.0;
  for (int i = 1; i <= e.NLAYER; ++i) {
    zi += e.THICK(i);
    if (below == 0 && zi <= e.HFREE) continue;
    const double thick = below == 0 ? zi - e.HFREE : e.THICK(i);
    ++below;
    top = below == 1 ? 0.0 : bottom;
    bottom = top + thick;
    // Past the cut the layers add unit-weight points only, at their real depths.
    if (nlpy == 0 && model_layer(k, below, i, top, bottom, g)) nlpy = below;
    unit_weight_points(k, i, top, bottom, g);
  }
  m.NLPY = nlpy != 0 ? nlpy : below;
  m.NSTR = 2 * m.NLPY;
  m.NSTPY = 5 * m.NLPY;
  for (int j = 1; j <= m.NSTR; ++j) m.PHIZ(j) = m.PHIZ(j) * kPi / 180;
  // A last layer split by the water table: the curve goes on to the last strength depth.
  if (m.NLPY > 0 && m.ZGAM(m.NGAM) < m.ZSTR(m.NSTR)) {
    const double z = m.ZGAM(m.NGAM);
    const double w = m.GAMZ(m.NGAM) - g.gw;
    add_unit_weight(m, z, w);
    add_unit_weight(m, m.ZSTR(m.NSTR), w);
  }
}

void map_stations(Kerlan& k) {
  SOILPR& m = k.soilpr;
  const int n = m.NLPY;
  for (int L = 1; L <= n; ++L) m.ISTA1(L) = m.ISTA2(L) = 0;
  if (m.NSTPY == 0) return;
  // Station 1 goes to the first layer whose bottom lies below it; a later station stays in
  // the current layer while the bottom is not above it, else goes to the first following
  // layer whose bottom is not above it; the last layer takes what lies deeper.
  auto layer_of = [&](int from, int s, bool first) {
    for (int L = from; L <= n; ++L)
      if (first ? m.ZBOTPY(L) > m.XSTA(s) : m.ZBOTPY(L) >= m.XSTA(s)) return L;
    return n;
  };
  int cur = layer_of(1, 1, true);
  m.ISTA1(cur) = 1;
  for (int s = 2; s <= m.NSTPY; ++s) {
    if (m.ZBOTPY(cur) >= m.XSTA(s) || cur == n) continue;
    const int next = layer_of(cur + 1, s, false);
    // The layers passed end where this one begins.
    for (int L = cur; L < next; ++L) m.ISTA2(L) = s - 1;
    m.ISTA1(next) = s;
    cur = next;
  }
  for (int L = cur; L <= n; ++L) m.ISTA2(L) = m.NSTPY;
}

}  // namespace kerlan
