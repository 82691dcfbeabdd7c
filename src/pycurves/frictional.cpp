/*
 * Holds the arithmetic that the sand and silt models share. The A and B tables are read at the
 * relative depth X/b' against the x/b grid. wedge_of builds the wedge angles and coefficients, and
 * store_wedge copies them into EQCUR; friction_depth then reads them back, so store_wedge and the
 * setting of BEQ must come before it. PieceCurve::form must run before fit_initial_slope and
 * place, because both use the yk it computes.
 */
#include "pycurves/frictional.h"

#include <cmath>

namespace kerlan {

namespace {

// The x/b grid: each table entry pairs with the grid value at the same index, and the count of 10
// passed to table_at must match both arrays.
constexpr std::array<double, 10> kGrid = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};

// A of the equivalent depth: the same decimals as ASTAT and ACYCL, held as doubles.
constexpr CoefTable kDepthStatic = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
// Kept apart from ASTAT and ACYCL because those pass each decimal through float, so their low bits
// differ from these doubles.
constexpr CoefTable kDepthCyclic = {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88};

double square(double x) {
  return x * x;
}

}  // namespace

const CoefTable ASTAT = {double(2.83f), double(2.48f), double(2.11f), double(1.76f), double(1.48f),
                         double(1.23f), double(1.06f), double(0.90f), double(0.88f), double(0.88f)};
const CoefTable BSTAT = {double(2.14f), double(1.83f), double(1.54f), double(1.27f), double(1.05f),
                         double(0.86f), double(0.71f), double(0.53f), double(0.50f), double(0.50f)};
const CoefTable ACYCL = {double(0.75f), double(0.93f), double(1.07f), double(1.11f), double(1.03f),
                         double(0.98f), double(0.94f), double(0.90f), double(0.88f), double(0.88f)};
const CoefTable BCYCL = {double(0.53f), double(0.72f), double(0.83f), double(0.86f), double(0.82f),
                         double(0.77f), double(0.70f), double(0.55f), double(0.55f), double(0.55f)};

void set_xbgrid(Kerlan& k) {
  k.runcom.XBGRID.a = kGrid;
}

double relative_depth(const Kerlan& k, double X) {
  return X / scale_width(k, k.epinp.WP);
}

double ABCOEF(const Kerlan& k, double X, const CoefTable& T) {
  return table_at(k.runcom.XBGRID.a, T, 10, relative_depth(k, X));
}

Wedge wedge_of(const Kerlan& k, double phi) {
  // PI comes from RUNCOM, which PYGEN sets before any generator runs.
  const double PI = k.runcom.PI;
  Wedge w;
  w.phi = phi;
  w.alpha = phi / 2;
  w.beta = PI / 4 + phi / 2;
  w.K0 = double(0.4f);
  // For phi = 30 degrees, beta is 60 degrees, so Kp = tan^2 60 = 3 and Ka = tan^2 30 = 1/3.
  w.Ka = square(std::tan(PI / 4 - phi / 2));
  w.Kp = square(std::tan(w.beta));
  return w;
}

// Ka is passed apart from w.Ka, and friction_depth reads this one back as KAEQ.
void store_wedge(Kerlan& k, const Wedge& w, double gamma, double Ka) {
  EQCUR& e = k.eqcur;
  e.GAMEQ = gamma;
  e.PHIEQ = w.phi;
  e.ALFEQ = w.alpha;
  e.BETEQ = w.beta;
  e.K0EQ = w.K0;
  e.KAEQ = Ka;
  e.KPEQ = w.Kp;
}

double wedge_resistance(const Wedge& w, double gamma, double z, double b, double Ka) {
  const double tphi = std::tan(w.phi), ta = std::tan(w.alpha), tb = std::tan(w.beta);
  const double sb = std::sin(w.beta), ca = std::cos(w.alpha), tbp = std::tan(w.beta - w.phi);
  const double K0 = w.K0;
  return gamma * z *
         (K0 * z * tphi * sb / (tbp * ca) + (tb / tbp) * (b + z * tb * ta) +
          K0 * z * tb * (tphi * sb - ta) - Ka * b);
}

double sloping_wedge_resistance(const Wedge& w, double gamma, double z, double b, double Ka,
                                double theta) {
  const double tphi = std::tan(w.phi), ta = std::tan(w.alpha), tb = std::tan(w.beta);
  const double sb = std::sin(w.beta), ca = std::cos(w.alpha), tbp = std::tan(w.beta - w.phi);
  const double K0 = w.K0;
  // Worked check: at theta = 0, T = 0, D1 = 0, D2 = 1 and F = 1, so the result equals
  // wedge_resistance; as D1 reaches 1, F reaches 2.
  const double T = std::tan(theta) * tb;
  const double D1 = T / (1 + T);
  const double D2 = 1 / (1 + T);
  const double F = 1 + 4 * (D1 * D1 * D1) - 3 * (D1 * D1);
  return gamma * z *
         (K0 * z * tphi * sb * F / (tbp * ca) + (tb / tbp) * D2 * (b + z * tb * ta * D2) +
          K0 * z * tb * (tphi * sb - ta) * F - Ka * b);
}

double flow_resistance(const Wedge& w, double gamma, double z, double b) {
  const double tb2 = square(std::tan(w.beta));
  const double tb4 = square(tb2);
  const double tb8 = square(tb4);
  return b * gamma * z * (w.Ka * (tb8 - 1) + w.K0 * std::tan(w.phi) * tb4);
}

double passive_coefficient(double phi, double cw, double ss, double delta) {
  const double root = std::sqrt(ss * std::sin(phi - delta) / (cw * std::cos(delta)));
  return square(std::cos(phi)) / (cw * square(1 - root));
}

void PieceCurve::form(bool abs_slope) {
  // m is the slope from (ym, pm) to (yu, pu); n makes the parabola's slope at ym match m; C puts
  // (ym, pm) on the parabola; yk solves kz y = C y^(1/n). Example: pm=10, ym=1, pu=20, yu=3,
  // kz=100 gives m=5, n=2, C=10, yk=0.01.
  m = (pu - pm) / (yu - ym);
  n = pm / ((abs_slope ? std::fabs(m) : m) * ym);
  C = pm / std::pow(ym, 1 / n);
  yk = std::pow(C / kz, n / (n - 1));
}

void PieceCurve::fit_initial_slope() {
  // Sets yu so that kz yu = pu, scales ym by the same ratio and leaves m, n and C as they were.
  if (!(yk > yu)) return;
  const double yu1 = pu / kz;
  const double ym1 = ym * yu1 / yu;
  yu = yu1;
  ym = ym1;
  yk = ym1 / 10;
}

void PieceCurve::place(Curve& pts) const {
  // With ym=1 and yk=0.3, yk exceeds ym/5, so y1 = 0.1.
  const double y1 = yk > ym / 5 ? ym / 10 : yk;
  pts[0].y = 0.0;
  pts[1].y = y1 / 2;
  pts[2].y = y1;
  // Fills pts[3] to pts[11].
  for (int j = 1; j <= 9; ++j) pts[2 + j].y = y1 + (ym - y1) * j / 10;
  pts[12].y = ym;
  pts[13].y = (yu + 2 * ym) / 3;
  pts[14].y = (2 * yu + ym) / 3;
  pts[15].y = yu;
  pts[16].y = double(1.2f) * yu;
}

FrictionDepth friction_depth(const Kerlan& k) {
  const EQCUR& e = k.eqcur;
  const double tb = std::tan(e.BETEQ), ta = std::tan(e.ALFEQ), tphi = std::tan(e.PHIEQ);
  FrictionDepth d;
  d.C1 = e.KPEQ - e.KAEQ;
  d.C2 =
      tb * (e.KPEQ * ta + e.K0EQ * (std::sin(e.BETEQ) * (1 + 1 / std::cos(e.ALFEQ)) * tphi - ta));
  d.Cd = square(e.KPEQ) * (e.KPEQ + tphi * e.K0EQ) - e.KAEQ;
  // Setting gamma (C1 b z + C2 z^2) equal to gamma Cd b z gives z = (Cd - C1) b / C2, with BEQ as
  // b.
  d.xt = (d.Cd - d.C1) * e.BEQ / d.C2;
  return d;
}

double equivalent_depth_coefficient(const Kerlan& k, double z) {
  // KLOAD 1 takes the static table; every other value takes the cyclic one.
  const CoefTable& T = k.runcom.KLOAD == 1 ? kDepthStatic : kDepthCyclic;
  return table_at(k.runcom.XBGRID.a, T, 10, relative_depth(k, z));
}

}  // namespace kerlan
