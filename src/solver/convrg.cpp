// The convergence test after each solve, the damping of deflections that oscillate with a
// period of two iterations, and the history of the deflections.
#include <cmath>

#include "solver/solver.h"

namespace kerlan {

namespace {

// Period-two oscillation: every station back where it was two iterations ago.
bool oscillates(const NODES& nd, int ninc, double tol) {
  for (int j = 4; j <= ninc + 4; ++j) {
    if (!(std::fabs(nd.Y(j) - nd.YM2(j)) <= tol)) return false;
    if (!(std::fabs(nd.YM1(j) - nd.YM3(j)) <= tol)) return false;
  }
  return true;
}

}  // namespace

double RELAXW(i32 a) {
  if (a <= 0) return 0.5;
  // Blocks of b weights from 0.5/b to 1 - 0.5/b: b = 2 for a < 3, 4 for a < 7, 8 for a < 15,
  // and so on, doubling beyond the last block as well.
  long long b = 2;
  while (a >= 2 * b - 1) b *= 2;
  return (double(a) - double(b) + 1.5) * double(1.0f / float(b));
}

Verdict CONVRG(Kerlan& k) {
  NODES& nd = k.nodes;
  ITERST& it = k.iter;
  const int ninc = k.runcom.NINC;
  const double defmax = k.wall.DEFMAX;
  const double tol = k.wall.DEFTOL;
  // A deflection that is not a number compares false with everything: count it as
  // exceeding the maximum, so that a blown-up solve is never taken for a converged one.
  for (int j = 4; j <= ninc + 4; ++j)
    if (!std::isfinite(nd.Y(j)) && !(std::fabs(nd.Y(j)) > defmax)) ++it.NDEXC;
  if (it.NDEXC > 0) return Verdict::Failed;

  // A change is within the tolerance only when the comparison holds: a tolerance or a change
  // that is not a number never closes the solution.
  it.NTEXC = 0;
  for (int j = 4; j <= ninc + 4; ++j)
    if (!(std::fabs(nd.Y(j) - nd.YM1(j)) <= tol)) ++it.NTEXC;
  if (it.ITER >= 3 && it.NTEXC == 0) return Verdict::Converged;

  if (it.ITER >= 41 && oscillates(nd, ninc, tol)) {
    const double w = RELAXW(it.NRELAX);
    for (int j = 4; j <= ninc + 4; ++j) nd.Y(j) = w * nd.Y(j) + (1.0 - w) * nd.YM1(j);
    ++it.NRELAX;
  }

  for (int j = 4; j <= ninc + 4; ++j) {
    if (it.ITER >= 4) nd.YM3(j) = nd.YM2(j);
    if (it.ITER >= 3) nd.YM2(j) = nd.YM1(j);
    nd.YM1(j) = nd.Y(j);
  }
  return Verdict::GoOn;
}

}  // namespace kerlan
