// The five-diagonal system of the wall, solved without a matrix: a forward elimination
// gives y(k) = RCA(k)·y(k+2) + RCB(k)·y(k+1) + RCC(k) node by node, a backward pass the
// deflections.
#include <cassert>
#include <cmath>
#include <utility>

#include "solver/solver.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

// A node array read or written without a range check for each element: the solver checks
// once that its nodes 1..NINC+7 lie in the arrays (NINC is checked when it is read).
template <class T>
struct Nodes {
  T* a;
  T& operator()(int n) const { return a[n - 1]; }
};
template <class T, int N>
Nodes<T> nodes_of(Vec1<T, N>& v) {
  return {v.a.data()};
}
template <class T, int N>
Nodes<const T> nodes_of(const Vec1<T, N>& v) {
  return {v.a.data()};
}

}  // namespace

void FDELIM(Kerlan& k) {
  NODES& nd = k.nodes;
  const SPECPT& sp = k.specpt;
  const double h = k.runcom.HINC;
  const int ninc = k.runcom.NINC;
  assert(ninc >= 0 && ninc + 7 <= kNodes);
  const auto EI = nodes_of(std::as_const(nd.EI)), R = nodes_of(std::as_const(nd.R)),
             P = nodes_of(std::as_const(nd.P)), T = nodes_of(std::as_const(nd.T)),
             SW = nodes_of(std::as_const(nd.SW)), QW = nodes_of(std::as_const(nd.QW));
  const auto KODE = nodes_of(std::as_const(nd.KODE));
  const auto RCA = nodes_of(nd.RCA), RCB = nodes_of(nd.RCB), RCC = nodes_of(nd.RCC);
  const double h3 = h * h * h;
  // The coefficients of the two nodes before j, carried from row to row.
  double rca2 = RCA(1), rcb2 = RCB(1), rcc2 = RCC(1);
  double rca1 = RCA(2), rcb1 = RCB(2), rcc1 = RCC(2);
  // The row before a specified slope, kept for the row after it.
  double a3 = 0.0, b3 = 0.0, c3 = 0.0, fac3 = 0.0;
  int m = 1;  // position in the list of specified points
  for (int j = 3; j <= ninc + 5; ++j) {
    const double a = EI(j - 1) - 0.25 * h * (R(j - 1) + h * P(j - 1));
    const double b = -2.0 * (EI(j - 1) + EI(j));
    const double c = EI(j - 1) + 4.0 * EI(j) + EI(j + 1) + h3 * SW(j) +
                     0.25 * h * (h * (P(j - 1) + P(j + 1)) + R(j - 1) + R(j + 1));
    const double d = -2.0 * (EI(j) + EI(j + 1));
    const double e = EI(j + 1) - 0.25 * h * (R(j + 1) + h * P(j + 1));
    const double f = h3 * QW(j) - 0.5 * h * h * (T(j - 1) - T(j + 1));

    const double E = b + a * rcb2;
    const double den = c + E * rcb1 + a * rca2;
    const double fac = den == 0.0 ? 0.0 : -1.0 / den;
    const double A = e * fac;
    const double B = (d + E * rca1) * fac;
    const double C = (E * rcc1 - f + a * rcc2) * fac;

    double ra = A, rb = B, rc = C;
    switch (KODE(j)) {
      case 2:  // specified deflection
        ra = 0.0;
        rb = 0.0;
        rc = sp.YSPEC(m);
        ++m;
        break;
      case 4:  // specified deflection where a slope is specified too
        ra = 0.0;
        rb = 0.0;
        rc = sp.YSPEC(m);
        break;
      case 3:  // before a specified slope: y(j) = y(j+2) - 2·h·theta
        a3 = A;
        b3 = B;
        c3 = C;
        fac3 = fac;
        ra = 1.0;
        rb = 0.0;
        rc = -2.0 * h * sp.SSPEC(m);
        break;
      case 5: {  // after a specified slope: this row and the one before it combined
        const double r = fac / fac3;
        const double g = 1.0 / (1.0 - r * (a3 - 1.0 + b3 * rcb1));
        ra = A * g;
        rb = (B + r * b3 * rca1) * g;
        rc = (C + r * (c3 + 2.0 * h * sp.SSPEC(m) + b3 * rcc1)) * g;
        ++m;
        break;
      }
      default:
        break;
    }
    RCA(j) = ra;
    RCB(j) = rb;
    RCC(j) = rc;
    rca2 = rca1;
    rcb2 = rcb1;
    rcc2 = rcc1;
    rca1 = ra;
    rcb1 = rb;
    rcc1 = rc;
  }
}

void FDBACK(Kerlan& k) {
  NODES& nd = k.nodes;
  ITERST& it = k.iter;
  const int ninc = k.runcom.NINC;
  assert(ninc >= 0 && ninc + 7 <= kNodes);
  const double defmax = k.wall.DEFMAX;
  const double deftol = k.wall.DEFTOL;
  const auto RCA = nodes_of(std::as_const(nd.RCA)), RCB = nodes_of(std::as_const(nd.RCB)),
             RCC = nodes_of(std::as_const(nd.RCC));
  const auto Y = nodes_of(nd.Y);
  auto back = [&](int j, double y2, double y1) { return RCA(j) * y2 + RCB(j) * y1 + RCC(j); };
  // y(j+2) and y(j+1) carried down the wall.
  double y2 = Y(ninc + 7), y1 = Y(ninc + 6);
  double y = back(ninc + 5, y2, y1);
  Y(ninc + 5) = y;
  y2 = y1;
  y1 = y;
  double dymax = 0.0;
  i32 ndexc = 0, ntexc = 0;
  for (int j = ninc + 4; j >= 4; --j) {
    const double yo = Y(j);
    y = back(j, y2, y1);
    Y(j) = y;
    const double dy = std::fabs(y - yo);
    if (dy > dymax) dymax = dy;
    if (std::fabs(y) > defmax) ++ndexc;
    if (!(dy <= deftol)) ++ntexc;  // as the convergence test counts
    y2 = y1;
    y1 = y;
  }
  Y(3) = back(3, y2, y1);
  it.DYMAX = dymax;
  it.NDEXC = ndexc;
  it.NTEXC = ntexc;
  if (k.wall.ITMAX == 0) return;
  for (int i = 1; i <= ninc; ++i) nd.YMON(i) = nd.Y(i + 4);
  static const Layout kLine("TR3,I4,TR6,I4,TR6,1P,5E12.3");
  write_layout(k.files.mon, kLine,
               {it.ITER, it.NTEXC, it.DYMAX, nd.YMON(1), nd.YMON(2), nd.YMON(3), nd.YMON(4)});
}

void FDSOLV(Kerlan& k) {
  FDELIM(k);
  FDBACK(k);
}

}  // namespace kerlan
