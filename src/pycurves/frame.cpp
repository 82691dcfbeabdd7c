/*
 * Runs the p-y generation loop for one model layer: generate walks the layer's stations and, at
 * each, side 1 then side 2, filling a Side and handing it to run_side. run_side sets the depths
 * and width, then calls the model in a fixed order: values, equivalent depth, offset, curve, layer
 * integral, and per point written and after_point, while writing the report rows and the curve
 * records. The helpers below share formulas among the clay models.
 */
#include "pycurves/frame.h"

#include <cmath>

#include "pycurves/lookups.h"
#include "pycurves/multipliers.h"
#include "pycurves/pyfile.h"
#include "shared/constants.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr const char* kSideTitle[2] = {R"(//TR9,"AT THE EXCAVATION SIDE")",
                                       R"(//TR9,"AT THE BACKFILL SIDE")"};
constexpr const char* kMultiplierLine =
    R"(/TR21," P-Multiplier = ",1P,E10.3," Y-Multiplier = ",1P,E10.3)";

// BelowFirst skips layer 1 because EQDEP sums SUMPU of the layers above, and layer 1 has none.
bool takes_equivalent_depth(const CurveModel& m, i32 L) {
  return m.form.eqdep == EqDepth::Every || (m.form.eqdep == EqDepth::BelowFirst && L >= 2);
}

void run_side(Kerlan& k, CurveModel& m, Side& st) {
  SOILPR& sp = k.soilpr;
  const double xsta = sp.XSTA(st.s);
  st.X = st.side == 1 ? xsta : xsta + sp.HEXC;
  st.ZW = xsta + sp.HEXC;
  st.b = WIDAT(k, st.K, st.ZW);
  k.eqcur.BEQ = st.b;
  k.eqcur.ZEQ = st.X - sp.XSURF;
  if (st.side == 1) write_curve_header(k, xsta - sp.XSURF + sp.HEXC);

  m.values(k, st);
  const bool eq = takes_equivalent_depth(m, st.L);
  // Runs once per layer, at its first station on side 1; the XEQ it sets then serves every later
  // station and side 2.
  if (eq && st.first && st.side == 1) EQDEP(k, st.L, m);
  // Example: X 30, ZTOPPY 20, XEQ 5, XSURF 0 gives z 15, against 30 without an equivalent depth.
  st.z = eq ? st.X - sp.ZTOPPY(st.L) + sp.XEQ(st.L) - sp.XSURF : st.X - sp.XSURF;
  const double q = m.offset(k, st);

  TextOut& out = k.files.out;
  if (m.form.side_title) write_layout(out, kSideTitle[st.side - 1]);
  Curve c;
  m.curve(k, st, c);
  // The first station is skipped because its dX is 0, so there is no interval for a trapezoid yet.
  if (st.side == 1 && !st.first) {
    sp.SUMPU(st.L) += m.layer_integral(k, st);
    if (st.last) sp.SUMPU(st.L) += m.layer_tail(k, st);
  }

  for (int j = 1; j <= kCurvePoints; ++j) {
    const CurvePoint w = m.written(k, st, c[j - 1], q);
    write_layout(out, m.form.row, {w.y, w.p});
    if (j == kCurvePoints && m.form.multiplier_line)
      write_layout(out, kMultiplierLine, {PMULAT(k, st.ZW), YMULAT(k, st.ZW)});
    write_point_record(k, m.form.record, j, w.p, w.y);
    m.after_point(k, st, j, w);
  }
}

}  // namespace

CurvePoint CurveModel::written(Kerlan& k, const Side& st, const CurvePoint& raw, double q) {
  const double pm = PMULAT(k, st.ZW);
  const double ym = YMULAT(k, st.ZW);
  // Example: p 100, multiplier 0.5, q 10 gives 40 on side 1 and 60 on side 2.
  return {raw.y * ym, st.side == 1 ? raw.p * pm - q : raw.p * pm + q};
}

void generate(Kerlan& k, i32 K, i32 L, CurveModel& m) {
  m.enter(k);
  SOILPR& sp = k.soilpr;
  const i32 s1 = sp.ISTA1(L);
  const i32 s2 = sp.ISTA2(L);
  for (i32 s = s1; s <= s2; ++s) {
    // The reset comes before side 1 of the first station, so the integral holds only this layer's
    // stations.
    if (s == s1 && m.form.zeroes_sumpu) sp.SUMPU(L) = 0.0;
    for (int side = 1; side <= 2; ++side) {
      Side st;
      st.K = K;
      st.L = L;
      st.s = s;
      st.side = side;
      st.first = s == s1;
      st.last = s == s2;
      st.dX = s == s1 ? 0.0 : sp.XSTA(s) - sp.XSTA(s - 1);
      run_side(k, m, st);
    }
  }
}

void EQDEP(Kerlan& k, i32 L, CurveModel& m) {
  SOILPR& sp = k.soilpr;
  double R = 0.0;
  for (int i = 1; i <= L - 1; ++i) R += sp.SUMPU(i);
  sp.XEQ(L) = m.equivalent_depth(k, L, R);
}

double slope_radians(const Kerlan& k) {
  return k.epinp.SLOPEE / kDegPerRad;
}

double slope_factor(double theta) {
  return 1.0 / (1.0 + std::tan(std::fabs(theta)));
}

bool closely_spaced(const Kerlan& k) {
  return k.pymod.SOVB < double(1.1f);
}

double scale_width(const Kerlan& k, double b) {
  return closely_spaced(k) && k.pymod.KCONT == 1 ? k.pymod.BREF : b;
}

double continuous_wall(Kerlan& k, const Side& st, double gamma, double c) {
  if (st.side == 2) return (OVBAT(k, st.X) + 2 * c) * st.b;
  const double theta = slope_radians(k);
  const double pu = (gamma * (st.X - k.soilpr.XSURF) + 2 * c) * st.b;
  return theta != 0.0 ? pu * slope_factor(theta) : pu;
}

double clay_offset(Kerlan& k, const Side& st, double c) {
  const double cb = 2 * c * st.b;
  const double qt = QTABAT(k, st.ZW) / k.pymod.SOVB - cb;
  // Example: c 1, b 2 gives cb 4; QTABAT/SOVB 1 gives qt -3, which is above -4 but not above
  // 1e-10, so the offset is 0.
  const double q = qt > -cb ? qt : -cb;
  return q > double(1e-10f) ? q : 0.0;
}

double report_depth(const Kerlan& k, double X) {
  const double d = X - k.soilpr.XSURF;
  return k.runcom.IUNIT == 1 ? d / 12 : d;
}

}  // namespace kerlan
