// Linearisation of the p-y curves at the current deflections: each curve is replaced by the
// straight line of its segment at y, a load (the intercept) and a spring (minus the slope).
#include <algorithm>

#include "shared/messages.h"
#include "solver/solver.h"

namespace kerlan {

namespace {

struct Tangent {
  double A = 0.0;  // intercept
  double K = 0.0;  // spring
  double p = 0.0;  // resistance at y
};

// The segment of curve i at y. Beyond its end points a generated curve holds its end
// values (its last points need not lie on a rising or level line: extended, the curve would
// grow without bound or turn to a pull on the wall); a user curve extends its end segments.
Tangent tangent(const PYTAB& t, int i, double y) {
  const int n = t.NPCV(i);
  if (t.IGENCV(i) == 1) {
    if (y > t.YCV(i, n)) return {t.PCV(i, n), 0.0, t.PCV(i, n)};
    if (y < t.YCV(i, 1)) return {t.PCV(i, 1), 0.0, t.PCV(i, 1)};
  }
  int k = n;
  if (n > 2) {
    for (k = 2; k < n && !(t.YCV(i, k) >= y); ++k) {
    }
  }
  const double y1 = t.YCV(i, k - 1);
  const double p1 = t.PCV(i, k - 1);
  const double dy = t.YCV(i, k) - y1;
  if (dy == 0.0) return {};
  const double m = (t.PCV(i, k) - p1) / dy;
  return {p1 - m * y1, -m, p1 + m * (y - y1)};
}

// Curves i0 and i1 applied to node n, interpolated with fraction t, with weight w.
void apply(Kerlan& k, int i0, int i1, int n, double t, double w) {
  NODES& nd = k.nodes;
  const double y = nd.Y(n);
  const Tangent a = tangent(k.pytab, i0, y);
  const Tangent b = tangent(k.pytab, i1, y);
  const double A = (b.A - a.A) * t + a.A;
  const double K = (b.K - a.K) * t + a.K;
  const double p = (b.p - a.p) * t + a.p;
  nd.QW(n) += w * A;
  nd.SW(n) += w * K;
  nd.SOILR(n) += w * p / k.runcom.HINC;
}

}  // namespace

Flow PYLIN(Kerlan& k) {
  NODES& nd = k.nodes;
  const PYTAB& t = k.pytab;
  const int ninc = k.runcom.NINC;
  for (int n = 3; n <= ninc + 5; ++n) {
    nd.QW(n) = nd.Q(n);
    nd.SW(n) = nd.S(n);
    nd.SOILR(n) = 0.0;
  }
  const int last = ninc + 4;  // node of the last station of the wall
  int i = 1;
  while (i <= t.NCURV) {
    if (t.ICONTD(i) == 0) {
      if (t.NDCV(i) <= last) apply(k, i, i, t.NDCV(i), 0.0, 1.0);
      ++i;
      continue;
    }
    // A chain of continued curves: each stretch interpolates between two curves, its end
    // nodes at half weight, so that a node where two stretches meet gets one full weight.
    int i0 = i;
    int i1 = i + 1;
    for (;;) {
      if (i1 > t.NCURV) return Flow::Go;
      const int d = t.NDCV(i1) - t.NDCV(i0);
      if (d < 0) return not_in_order(k);
      if (d == 0) {
        ++i1;
        continue;
      }
      const int n0 = t.NDCV(i0);
      if (n0 < last) {
        const int l = std::min(t.NDCV(i1), last) - n0;
        for (int n = n0; n <= n0 + l; ++n) apply(k, i0, i1, n, double(n - n0) / d, 1.0);
        apply(k, i0, i1, n0, 0.0, -0.5);
        apply(k, i0, i1, n0 + l, double(l) / d, -0.5);
      }
      if (t.ICONTD(i1) != 1) break;
      i0 = i1;
      ++i1;
    }
    i = i1 + 1;
  }
  return Flow::Go;
}

}  // namespace kerlan
