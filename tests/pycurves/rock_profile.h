// A soil profile made into the soil-layer model of the p-y generation, as the generation
// leaves it before it runs the generators: English units, 30 increments of 12 in, the
// backfill water table far below every layer (unit weights are total), the output file and
// the p-y curve file in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pycurves/pygen.h"
#include "support/harness.h"

namespace kerlan::test {

struct TestLayer {
  i32 code;
  double bottom;  // below the top of the wall
  double gamma, str_top, str_bottom, e50, ksub, sixth;
};

// The width for soil resistance is wp, the spacing wa (wa/wp = 4: no reduction for closely
// spaced elements, multipliers 1).
inline std::unique_ptr<Kerlan> rock_profile(const std::vector<TestLayer>& layers,
                                            double hfree = 120.0, double wp = 24.0,
                                            double wa = 96.0) {
  auto k = problem_state(1);
  k->files.pyc.open_memory(unit::kPyCurves);
  RUNCOM& rc = k->runcom;
  rc.NINC = 30;
  rc.HINC = 12.0;
  rc.KLOAD = 1;
  rc.PI = double(3.14159f);
  rc.TOLZ6 = 1e-6;
  rc.YMIN = 1e-14;
  EPINP& e = k->epinp;
  e.HFREE = hfree;
  e.WA = wa;
  e.WP = wp;
  e.DWTB = 1e6;
  e.NLAYER = static_cast<i32>(layers.size());
  double top = 0.0;
  for (int i = 1; i <= e.NLAYER; ++i) {
    const TestLayer& l = layers[static_cast<std::size_t>(i - 1)];
    e.IDSOIL(i) = l.code;
    e.THICK(i) = l.bottom - top;
    e.GAMT(i) = e.GAMB(i) = l.gamma;
    e.STRT(i) = l.str_top;
    e.STRB(i) = l.str_bottom;
    e.E50T(i) = e.E50B(i) = l.e50;
    e.KSUBT(i) = e.KSUBB(i) = l.ksub;
    e.KOPTT(i) = e.KOPTB(i) = l.sixth;
    top = l.bottom;
  }
  k->soilpr.HEXC = hfree;
  build_soil_model(*k);
  k->pymod.SOVB = std::max(1.0, wa / wp);
  map_stations(*k);
  return k;
}

// The lines of a memory file, from line `from` (0-based), n of them.
inline std::vector<std::string> lines_of(const TextOut& f, std::size_t from, std::size_t n) {
  const std::vector<std::string> all = crlf_lines(f.text());
  if (from + n > all.size()) return all;
  return {all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(from + n)};
}

// The 17 point records of one side of curve station s (1-based) of the p-y curve file, when
// no user-specified curves precede them.
inline std::vector<std::string> side_records(const TextOut& pyc, int s, int side) {
  return lines_of(pyc, static_cast<std::size_t>((s - 1) * 35 + 1 + (side - 1) * 17), 17);
}

}  // namespace kerlan::test
