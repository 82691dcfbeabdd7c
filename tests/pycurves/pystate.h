// A fresh state for the p-y generation: the output file and the p-y curve file kept in
// memory, the console in a string, the unit labels and lookup tolerances set, and small
// soil-layer models built by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shared/state.h"
#include "support/harness.h"

namespace kerlan::test {

struct PyState {
  std::unique_ptr<Kerlan> owner;
  Kerlan& k;
  std::ostringstream console;

  // iunit 1 English, 2 SI.
  explicit PyState(i32 iunit = 1) : owner(problem_state(iunit)), k(*owner) {
    k.console = &console;
    k.runcom.TOLZ6 = 1e-6;
    k.runcom.YMIN = 1e-14;
    k.runcom.KLOAD = 1;
    k.files.pyc.open_memory(unit::kPyCurves);
  }
  std::vector<std::string> out() const { return crlf_lines(k.files.out.text()); }
  std::vector<std::string> pyc() const { return crlf_lines(k.files.pyc.text()); }

  // The strength curve: points (depth, strength) with E50 e50 and friction angle phi.
  void strength(const std::vector<std::pair<double, double>>& pts, double e50 = 0.02,
                double phi = 0.0) {
    SOILPR& m = k.soilpr;
    m.NSTR = static_cast<i32>(pts.size());
    for (int j = 1; j <= m.NSTR; ++j) {
      m.ZSTR(j) = pts[j - 1].first;
      m.STRZ(j) = pts[j - 1].second;
      m.E50Z(j) = e50;
      m.PHIZ(j) = phi;
    }
  }
  void unit_weight(const std::vector<std::pair<double, double>>& pts) {
    SOILPR& m = k.soilpr;
    m.NGAM = static_cast<i32>(pts.size());
    for (int j = 1; j <= m.NGAM; ++j) {
      m.ZGAM(j) = pts[j - 1].first;
      m.GAMZ(j) = pts[j - 1].second;
    }
  }
  // Input layers by their bottoms below the top of the wall, with their total unit weights
  // (the last one for the layers beyond the list) and soil codes (1 beyond the list).
  void input_layers(const std::vector<double>& bottoms, const std::vector<double>& gammas,
                    const std::vector<i32>& codes = {}) {
    EPINP& e = k.epinp;
    e.NLAYER = static_cast<i32>(bottoms.size());
    double prev = 0.0;
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      e.IDSOIL(n) = i < codes.size() ? codes[i] : 1;
      e.THICK(n) = bottoms[i] - prev;
      e.GAMT(n) = gammas[std::min(i, gammas.size() - 1)];
      prev = bottoms[i];
    }
  }
  // Model layer L from top to bottom with the given stations.
  void layer(i32 L, double top, double bottom, const std::vector<double>& stations, i32 code = 1) {
    SOILPR& m = k.soilpr;
    m.NLPY = L;
    m.ZTOPPY(L) = top;
    m.ZBOTPY(L) = bottom;
    m.IDSOIM(L) = code;
    m.ISTA1(L) = m.NSTPY + 1;
    for (double x : stations) m.XSTA(++m.NSTPY) = x;
    m.ISTA2(L) = m.NSTPY;
  }
};

// The lines of a fixture file in tests/pycurves/data (LF line ends).
inline std::vector<std::string> fixture_lines(const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(std::string(KERLAN_SOURCE_DIR) + "/tests/pycurves/data/" + name));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // A fixture that is missing (or empty) would let a comparison pass on nothing.
  if (lines.empty()) ADD_FAILURE() << "fixture tests/pycurves/data/" << name << " is missing";
  return lines;
}

}  // namespace kerlan::test
