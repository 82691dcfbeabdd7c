// Flexural rigidity of the stations: from the wall sections (elastic or moment-curvature)
// and the hinges of the tie backs.
#include <algorithm>
#include <cmath>

#include "solver/solver.h"

namespace kerlan {

namespace {

// Below this curvature a nonlinear section takes the rigidity of its first table segment.
const double kPhiZero = double(1.0E-8f);

// Secant rigidity M/phi of set 1 of the moment-curvature table of cross section j at the
// curvature phi; ei keeps its value when the table gives none.
void secant_ei(Kerlan& k, int j, double phi, double& ei) {
  const MCSET& t = k.mctab.set(j, 1);
  const int n = t.NMCPT;
  if (phi <= kPhiZero) {
    ei = t.MCM(2) / t.MCPHI(2);
    return;
  }
  // A table without points has no last point to compare with.
  if (n < 1 || n > kMaxMcPts) return;
  if (phi >= t.MCPHI(n)) {
    ei = t.MCM(n) / phi;
    return;
  }
  if (n < 2) return;
  for (int p = 2; p <= n; ++p) {
    if (t.MCPHI(p) >= phi) {
      ei = (t.MCM(p - 1) +
            (phi - t.MCPHI(p - 1)) * (t.MCM(p) - t.MCM(p - 1)) / (t.MCPHI(p) - t.MCPHI(p - 1))) /
           phi;
      return;
    }
  }
}

}  // namespace

void EIRULE(Kerlan& k) {
  const int n = std::min<int>(k.iter.NWSEI, kMaxWallSect);
  if (n <= 0) return;  // no wall-section table yet: EI stays as cleared
  const WSEC& ws = k.wsec;
  const XSEC& xs = k.xsec;
  NODES& nd = k.nodes;
  const double h = k.runcom.HINC;
  const bool english = k.ctrl.IUNIT == 1;
  // The depth accumulates station by station, in the unit of the wall-section depths.
  double x = 0.0;
  for (int s = 0; s <= k.runcom.NINC; ++s) {
    enum class Mode { Top, Bottom, Inside } mode = Mode::Inside;
    int i = n;
    if (x <= ws.WSTOP(1)) {
      i = 1;
      mode = Mode::Top;
    } else if (x >= ws.WSBOT(n)) {
      mode = Mode::Bottom;
    } else {
      for (i = 1; i < n && !(ws.WSBOT(i) >= x); ++i) {
      }
    }
    const int j = ws.WSXS(i);
    double& ei = nd.EI(s + 4);
    if (!in_range(j, 1, kMaxXsec)) {
      // A cross-section number that a rejected read left behind (a problem without wall
      // sections in a later call takes the table as it stands): EI keeps its value.
    } else if (xs.XSNLF(j) == 0) {
      const double eit = xs.XSIT(j) * xs.XSET(j);
      const double eib = xs.XSIB(j) * xs.XSEB(j);
      if (mode == Mode::Top)
        ei = eit;
      else if (mode == Mode::Bottom)
        ei = eib;
      else
        ei = eit + (x - ws.WSTOP(i)) * (eib - eit) / (ws.WSBOT(i) - ws.WSTOP(i));
    } else {
      const double phi = std::fabs(nd.Y(s + 3) - 2.0 * nd.Y(s + 4) + nd.Y(s + 5)) / (h * h);
      secant_ei(k, j, phi, ei);
    }
    x += english ? h / 12.0 : h;
  }
}

void HINGES(Kerlan& k) {
  if (k.ctrl.NTIEB <= 0 || k.ctrl.KHINGE != 1) return;
  const int n = std::min<int>(k.ctrl.NTIEB, kMaxTieBacks);
  for (int i = 2; i <= n; ++i) {
    const int node = k.tieb.TBSTA(i) + 4;
    if (in_range(node, 1, kNodes)) k.nodes.EI(node) = 0.0;
  }
}

void EIUPD(Kerlan& k) {
  EIRULE(k);
  HINGES(k);
}

}  // namespace kerlan
