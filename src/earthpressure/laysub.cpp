// The working layers: the input layers cut at the excavation level and at the backfill
// water table, so that each of these depths is the top of a working layer.
#include <algorithm>
#include <array>
#include <cmath>

#include "earthpressure/epress.h"

namespace kerlan {

namespace {

// Properties a working layer takes from the input layer it is cut from.
struct LayerProps {
  double thk = 0.0, gam = 0.0, coh = 0.0, kopt = 0.0, phi = 0.0;
  bool drain = false;
  i32 id = 0;
};

void give(EPWORK& w, i32 L, const LayerProps& p, double amod) {
  w.COH(L) = p.coh;
  w.KOPT(L) = p.kopt;
  w.LDRAIN(L) = p.drain;
  w.PHI(L) = p.phi;
  w.GAM(L) = p.gam;
  w.IDSOIW(L) = p.id;
  w.AMOD(L) = amod;
}

LayerProps props(const EPWORK& w, i32 L) {
  return {w.THK(L), w.GAM(L), w.COH(L), w.KOPT(L), w.PHI(L), w.LDRAIN(L), w.IDSOIW(L)};
}

// The depths that cut, in increasing order: the excavation level and the water table, the
// deeper dropped when they lie within the tolerance of each other. A depth that does not
// lie below the surface by the tolerance cuts nothing (above the surface it would give a
// layer of negative thickness).
struct CutDepths {
  std::array<double, 2> d{};
  int n = 0;
};

CutDepths cut_depths(double hfree, double dwtb, double t) {
  const double lo = std::min(hfree, dwtb), hi = std::max(hfree, dwtb);
  CutDepths c;
  const auto add = [&](double d) {
    if (d >= t) c.d[static_cast<std::size_t>(c.n++)] = d;
  };
  add(lo);
  if (hi - lo >= t) add(hi);
  return c;
}

// Cuts the input entries (the last one the terminator) into working layers 1..NL; on an
// overflow of the tables NL is 21 and LOVER is set.
void subdivide(EPWORK& w, const std::array<LayerProps, kMaxWorkLayers>& in, i32 n,
               const CutDepths& cuts, double amod, double t) {
  constexpr i32 kEntries = kMaxWorkLayers;
  int next = 0;  // the current cut depth
  w.ZTOP(1) = 0.0;
  w.LOVER = false;
  i32 L = 1;
  // Moves to the next working layer; false when the tables have no room for it.
  const auto advance = [&]() {
    if (++L <= kEntries) return true;
    w.NL = kEntries;
    w.LOVER = true;
    return false;
  };
  for (i32 i = 1;; ++i) {
    const LayerProps& p = in[static_cast<std::size_t>(i - 1)];
    double h = p.thk;
    // A layer of no thickness within the profile has nothing to cut: the next one follows.
    if (h == 0.0 && i <= n) continue;
    give(w, L, p, amod);
    if (h <= 0.0 || i > n) {
      w.THK(L) = h;
      w.NL = L - 1;
      return;
    }
    double top = w.ZTOP(L);
    const double bottom = top + h;
    while (next < cuts.n) {
      const double d = cuts.d[static_cast<std::size_t>(next)];
      if (std::fabs(bottom - d) < t) {
        ++next;  // the layer ends at the depth
      } else if (bottom > d) {
        w.THK(L) = d - top;
        if (!advance()) return;
        give(w, L, props(w, L - 1), amod);
        w.ZTOP(L) = d;
        top = d;
        h = bottom - d;
        ++next;
      } else {
        break;  // the depth lies deeper
      }
    }
    w.THK(L) = h;
    if (!advance()) return;
    w.ZTOP(L) = bottom;
  }
}

}  // namespace

void LAYSUB(Kerlan& k) {
  EPWORK& w = k.epwork;
  const double t = kLayerTol;

  // The input entries with their terminator; the working tables are rebuilt from them.
  const i32 n = input_layers(k);
  std::array<LayerProps, kMaxWorkLayers> in;
  for (i32 i = 1; i <= n + 1; ++i) in[static_cast<std::size_t>(i - 1)] = props(w, i);
  subdivide(w, in, n, cut_depths(w.HFREW, w.DWTBW, t), k.epinp.EPMOD, t);

  // The layers whose tops lie at the two depths; the last match wins.
  w.LP = w.LW = 0;
  for (i32 L = 1; L <= w.NL; ++L) {
    if (std::fabs(w.ZTOP(L) - w.HFREW) <= t) w.LP = L;
    if (std::fabs(w.ZTOP(L) - w.DWTBW) <= t) w.LW = L;
  }
}

}  // namespace kerlan
