// A state for the steps of the earth-pressure generation: the unit system with its labels,
// the output and monitoring files in memory, the wall and water input and soil layers
// given by code, thickness and top values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "earthpressure/epress.h"
#include "support/harness.h"

namespace kerlan::test {

struct Soil {
  i32 id;
  double thick, gam, coh, phi, kopt = 0.0;
};

inline std::unique_ptr<Kerlan> ep_state(i32 iunit, double hfree, double dwtb,
                                        const std::vector<Soil>& layers) {
  auto k = problem_state(iunit);
  k->files.mon.open_memory(unit::kMonitor);
  EPINP& e = k->epinp;
  e.HFREE = hfree;
  e.DWTB = dwtb;
  e.DWTE = dwtb;
  e.WA = e.WP = 1.0;
  e.EPMOD = 1.0;
  e.NLAYER = static_cast<i32>(layers.size());
  for (i32 i = 1; i <= e.NLAYER; ++i) {
    const Soil& s = layers[static_cast<std::size_t>(i - 1)];
    e.IDSOIL(i) = s.id;
    e.THICK(i) = s.thick;
    e.GAMT(i) = e.GAMB(i) = s.gam;
    e.STRT(i) = e.STRB(i) = s.coh;
    e.PHIT(i) = e.PHIB(i) = s.phi;
    e.KOPTT(i) = e.KOPTB(i) = s.kopt;
  }
  k->epwork.WLEN = 2 * hfree;
  return k;
}

// The one surcharge of a problem: its code (1 point, 2 line, 3 strip), magnitude, distance
// from the wall and strip width, at the level of the top of the wall, factor 1.
inline void one_surcharge(Kerlan& k, i32 code, double q, double x, double b = 0.0) {
  SURLD& s = k.surld;
  s.NSUR = 1;
  s.KSUR(1) = code;
  s.SQ(1) = q;
  s.SXH(1) = x;
  s.SBW(1) = b;
  s.SYV(1) = 0.0;
  s.SFAC(1) = 1.0;
}

// The working layers of the state's input.
inline void working_layers(Kerlan& k) {
  EPCOPY(k);
  LAYSUB(k);
}

// Working layers, stresses and coefficients, and the layer forces (no allocation).
inline void through_forces(Kerlan& k) {
  working_layers(k);
  FRCINI(k);
  START(k);
  FORCES(k);
}

// The whole earth-pressure generation on the state, its pressure distribution file in dir.
inline EPEND generate(Kerlan& k, const TempDir& dir) {
  k.scrfn.name[1] = dir.file("ep.tmp");
  return EPRESS(k);
}

inline std::vector<std::string> lines(const TextOut& f) {
  return crlf_lines(f.text());
}

}  // namespace kerlan::test
