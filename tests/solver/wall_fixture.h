// A wall state filled directly, as the input phases would leave it, for the solver and the
// results: one elastic section in English units, memory files, no points, loads or springs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/report.h"
#include "solver/solver.h"
#include "support/harness.h"

namespace kerlan::test {

// ninc increments of h inches, rigidity ei over the whole wall (stations 0..ninc; the
// imaginary stations keep 0), DEFMAX 1000, DEFTOL 1e-9.
inline std::unique_ptr<Kerlan> elastic_wall(int ninc, double h, double ei, int itmax = 20) {
  auto k = problem_state(1);
  k->files.mon.open_memory(unit::kMonitor);
  k->files.plt.open_memory(unit::kPlot);
  k->call.NPROB = 1;
  k->prob.TITLE = std::string(80, ' ');
  k->runcom.NINC = ninc;
  k->runcom.HINC = h;
  k->wall.DEFMAX = 1000.0;
  k->wall.DEFTOL = 1e-9;
  k->wall.ITMAX = itmax;
  k->ctrl.KSTAGE = 1;
  for (int j = 1; j <= ninc + 7; ++j) k->nodes.KODE(j) = 1;
  k->ctrl.NWS = 1;
  k->wsec.WSTOP(1) = 0.0;
  k->wsec.WSBOT(1) = ninc * h / 12.0;
  k->wsec.WSXS(1) = 1;
  k->xsec.XSNLF(1) = 0;
  k->xsec.XSIT(1) = ei;
  k->xsec.XSET(1) = 1.0;
  k->xsec.XSIB(1) = ei;
  k->xsec.XSEB(1) = 1.0;
  return k;
}

// A specified point of kind 1 (deflection), 2 (slope) or 3 (both), with its boundary codes
// as the reader of the points sets them.
inline void add_point(Kerlan& k, int kind, int station, double y, double slope) {
  const int i = ++k.ctrl.NSPEC;
  k.specpt.ISPEC(i) = station;
  k.specpt.YSPEC(i) = y;
  k.specpt.SSPEC(i) = slope;
  const int n = station + 4;
  if (kind == 1) {
    k.nodes.KODE(n) = 2;
  } else {
    k.nodes.KODE(n - 1) = 3;
    if (kind == 3) k.nodes.KODE(n) = 4;
    k.nodes.KODE(n + 1) = 5;
  }
}

// Node array value at station s.
inline double& at(Vec1<double, kNodes>& v, int s) {
  return v(s + 4);
}

// A user p-y curve through the points (y, p·h) at station s with continuation flag c.
inline void add_curve(Kerlan& k, int station, int contd, const std::vector<double>& y,
                      const std::vector<double>& ph) {
  PYTAB& t = k.pytab;
  const int i = ++t.NCURV;
  t.NDCV(i) = station + 4;
  t.ICONTD(i) = contd;
  t.NPCV(i) = static_cast<int>(y.size());
  for (std::size_t j = 0; j < y.size(); ++j) {
    t.YCV(i, static_cast<int>(j) + 1) = y[j];
    t.PCV(i, static_cast<int>(j) + 1) = ph[j];
  }
}

// ITINIT and ITERAT, then the results when the iteration did not fail, as the problem loop
// runs them; returns the flow of ITERAT.
inline Flow analyse_state(Kerlan& k) {
  ITINIT(k);
  const Flow f = ITERAT(k);
  if (f != Flow::Go) return f;
  RESSTA(k);
  const bool failed = problem_failed(k.iter);
  k.call.KFAIL = failed ? 1 : 0;
  if (!failed) {
    RESTAB(k);
    REACTS(k);
  }
  return f;
}

}  // namespace kerlan::test
