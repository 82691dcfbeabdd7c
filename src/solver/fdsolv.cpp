// The five-diagonal system of the wall, solved without a matrix: a forward elimination
// gives y(k) = RCA(k)·y(k+2) + RCB(k)·y(k+1) + RCC(k) node by node, a backward pass the
// deflections.
#include <cmath>

#include "solver/solver.h"
#include "textio/layout.h"

namespace kerlan {

void FDELIM(Kerlan& k) {
  NODES& nd = k.nodes;
  const SPECPT& sp = k.specpt;
  const double h = k.runcom.HINC;
  const int ninc = k.runcom.NINC;
  // The row before a specified slope, kept for the row after it.
  double a3 = 0.0, b3 = 0.0, c3 = 0.0, fac3 = 0.0;
  int m = 1;  // position in the list of specified points
  for (int j = 3; j <= ninc + 5; ++j) {
    const double a = nd.EI(j - 1) - 0.25 * h * (nd.R(j - 1) + h * nd.P(j - 1));
    const double b = -2.0 * (nd.EI(j - 1) + nd.EI(j));
    const double c = nd.EI(j - 1) + 4.0 * nd.EI(j) + nd.EI(j + 1) + h * h * h * nd.SW(j) +
                     0.25 * h * (h * (nd.P(j - 1) + nd.P(j + 1)) + nd.R(j - 1) + nd.R(j + 1));
    const double d = -2.0 * (nd.EI(j) + nd.EI(j + 1));
    const double e = nd.EI(j + 1) - 0.25 * h * (nd.R(j + 1) + h * nd.P(j + 1));
    const double f = h * h * h * nd.QW(j) - 0.5 * h * h * (nd.T(j - 1) - nd.T(j + 1));

    const double E = b + a * nd.RCB(j - 2);
    const double den = c + E * nd.RCB(j - 1) + a * nd.RCA(j - 2);
    const double fac = den == 0.0 ? 0.0 : -1.0 / den;
    const double A = e * fac;
    const double B = (d + E * nd.RCA(j - 1)) * fac;
    const double C = (E * nd.RCC(j - 1) - f + a * nd.RCC(j - 2)) * fac;

    switch (nd.KODE(j)) {
      case 2:  // specified deflection
        nd.RCA(j) = 0.0;
        nd.RCB(j) = 0.0;
        nd.RCC(j) = sp.YSPEC(m);
        ++m;
        break;
      case 4:  // specified deflection where a slope is specified too
        nd.RCA(j) = 0.0;
        nd.RCB(j) = 0.0;
        nd.RCC(j) = sp.YSPEC(m);
        break;
      case 3:  // before a specified slope: y(j) = y(j+2) - 2·h·theta
        a3 = A;
        b3 = B;
        c3 = C;
        fac3 = fac;
        nd.RCA(j) = 1.0;
        nd.RCB(j) = 0.0;
        nd.RCC(j) = -2.0 * h * sp.SSPEC(m);
        break;
      case 5: {  // after a specified slope: this row and the one before it combined
        const double r = fac / fac3;
        const double g = 1.0 / (1.0 - r * (a3 - 1.0 + b3 * nd.RCB(j - 1)));
        nd.RCA(j) = A * g;
        nd.RCB(j) = (B + r * b3 * nd.RCA(j - 1)) * g;
        nd.RCC(j) = (C + r * (c3 + 2.0 * h * sp.SSPEC(m) + b3 * nd.RCC(j - 1))) * g;
        ++m;
        break;
      }
      default:
        nd.RCA(j) = A;
        nd.RCB(j) = B;
        nd.RCC(j) = C;
        break;
    }
  }
}

void FDBACK(Kerlan& k) {
  NODES& nd = k.nodes;
  ITERST& it = k.iter;
  const int ninc = k.runcom.NINC;
  const double defmax = k.wall.DEFMAX;
  const double deftol = k.wall.DEFTOL;
  auto back = [&nd](int j) {
    nd.Y(j) = nd.RCA(j) * nd.Y(j + 2) + nd.RCB(j) * nd.Y(j + 1) + nd.RCC(j);
  };
  back(ninc + 5);
  it.DYMAX = 0.0;
  it.NDEXC = 0;
  it.NTEXC = 0;
  for (int j = ninc + 4; j >= 4; --j) {
    const double yo = nd.Y(j);
    back(j);
    const double dy = std::fabs(nd.Y(j) - yo);
    if (dy > it.DYMAX) it.DYMAX = dy;
    if (std::fabs(nd.Y(j)) > defmax) ++it.NDEXC;
    if (!(dy <= deftol)) ++it.NTEXC;  // as the convergence test counts
  }
  back(3);
  if (k.wall.ITMAX == 0) return;
  for (int i = 1; i <= ninc; ++i) nd.YMON(i) = nd.Y(i + 4);
  write_layout(k.files.mon, "TR3,I4,TR6,I4,TR6,1P,5E12.3",
               {it.ITER, it.NTEXC, it.DYMAX, nd.YMON(1), nd.YMON(2), nd.YMON(3), nd.YMON(4)});
}

void FDSOLV(Kerlan& k) {
  FDELIM(k);
  FDBACK(k);
}

}  // namespace kerlan
