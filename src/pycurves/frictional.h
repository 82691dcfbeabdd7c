// What the sand and the silt models share: the coefficients A and B over the relative depth,
// the resistances of the passive wedge and of the flow around the element, the passive
// coefficient of a continuous wall, the curve of four pieces (the line k z y from the
// origin, a parabola C y^(1/n), a line through (ym, pm) and the ultimate resistance) and the
// equivalent depth of a friction layer under others.
#pragma once

#include <array>

#include "pycurves/frame.h"

namespace kerlan {

using CoefTable = std::array<double, 10>;
// A (static, cyclic) and B (static, cyclic) over the x/b grid XBGRID.
extern const CoefTable ASTAT, BSTAT, ACYCL, BCYCL;

// Writes the x/b grid of the coefficient tables into RUNCOM.
void set_xbgrid(Kerlan& k);
// The relative depth X/b': b' is BREF for closely spaced elements with KCONT 1, else WP.
double relative_depth(const Kerlan& k, double X);
// Table T (of A or B) at the depth X.
double ABCOEF(const Kerlan& k, double X, const CoefTable& T);

// The wedge of a friction angle phi (radians), angles formed with RUNCOM's PI.
struct Wedge {
  double phi = 0, alpha = 0, beta = 0;  // alpha = phi/2, beta = PI/4 + phi/2
  double K0 = 0;                        // at-rest coefficient
  double Ka = 0;                        // tan^2(PI/4 - phi/2)
  double Kp = 0;                        // tan^2(beta)
};
Wedge wedge_of(const Kerlan& k, double phi);
// Stores the wedge, gamma and the active coefficient Ka of the wedge into EQCUR.
void store_wedge(Kerlan& k, const Wedge& w, double gamma, double Ka);

// Resistance of the passive wedge at z, the active coefficient Ka in its term Ka b.
double wedge_resistance(const Wedge& w, double gamma, double z, double b, double Ka);
// The same in front of an excavation sloping at theta (radians, > 0).
double sloping_wedge_resistance(const Wedge& w, double gamma, double z, double b, double Ka,
                                double theta);
// Resistance of the flow around the element at z.
double flow_resistance(const Wedge& w, double gamma, double z, double b);
// Passive coefficient of a continuous wall with wall friction dw (cw = cos dw, ss =
// sin(phi + dw)) under a ground slope delta.
double passive_coefficient(double phi, double cw, double ss, double delta);

// The four-piece curve of ultimate resistance pu, initial slope kz.
struct PieceCurve {
  double pu = 0, pm = 0, ym = 0, yu = 0, kz = 0;
  double m = 0, n = 0, C = 0, yk = 0;
  // m, n, C and the deflection yk where the parabola meets the line k z y; n from |m| when
  // abs_slope.
  void form(bool abs_slope);
  // A line k z y steeper than the parabola: the curve shrinks so that it reaches pu on it.
  void fit_initial_slope();
  // The deflections of the 17 points: 0, y1/2, y1, nine steps to ym, ym, two thirds to yu,
  // yu, 1.2 yu; y1 is ym/10, or yk when it lies at or below ym/5.
  void place(Curve& pts) const;
};

// The constants of the equivalent depth of a friction layer from the wedge in EQCUR: the
// wedge resistance gamma (C1 b z + C2 z^2), the flow gamma Cd b z, which meet at xt.
struct FrictionDepth {
  double C1 = 0, C2 = 0, Cd = 0, xt = 0;
};
FrictionDepth friction_depth(const Kerlan& k);
// A of the equivalent depth (double values of the static or the cyclic table) at z.
double equivalent_depth_coefficient(const Kerlan& k, double z);

}  // namespace kerlan
