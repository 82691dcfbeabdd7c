// The curve generation frame: the loop that every soil model of the p-y generation runs in.
//
// A generator produces the curves of one model layer L: for each of its stations
// ISTA1(L)..ISTA2(L), a curve of 17 points for the excavation side (side 1), then one for
// the backfill side (side 2). The frame owns what the models share; a model is a CurveModel
// that supplies its soil values, its curve and its layer integral.
//
// Per station s, and within it per side, the frame runs (SUMPU(L) is set to 0 before the
// first station, unless the model keeps it):
//   1. X (side 1: XSTA(s); side 2: XSTA(s) + HEXC), ZW = XSTA(s) + HEXC, b = WIDAT;
//      EQCUR.BEQ = b, EQCUR.ZEQ = X - XSURF. On side 1 the curve header of the station
//      goes to the p-y curve file.
//   2. model.values(): the soil values (the model looks them up on side 1 and keeps them
//      for side 2; it fills the EQCUR fields its equivalent depth reads).
//   3. At the first station, side 1, of a layer that takes an equivalent depth (form.eqdep):
//      EQDEP(L) sets XEQ(L) through model.equivalent_depth() from the integrals SUMPU of
//      the layers above. z = ((X - ZTOPPY(L)) + XEQ(L)) - XSURF in such a layer, else
//      z = X - XSURF.
//   4. q = model.offset() (0 unless the model has one; clay_offset() is the clays' form).
//   5. The side title ("AT THE EXCAVATION SIDE" / "AT THE BACKFILL SIDE"), unless the
//      model writes its own (form.side_title false).
//   6. model.curve(): the model's heading lines and ultimate resistance, and the 17 points
//      (y, p) before the multipliers, in increasing y.
//   7. Side 1 of every station after the first: SUMPU(L) += model.layer_integral(); at the
//      last station then SUMPU(L) += model.layer_tail() (the part below the last station).
//   8. Per point j: (y', p') = model.written() (by default y' = y * YMULAT(ZW) and
//      p' = p * PMULAT(ZW) - q on side 1, + q on side 2); the report row (form.row: y', p');
//      after row 17 the multiplier line (form.multiplier_line); the point record j, p', y'
//      (form.record); then model.after_point().
//
// Shared values a model reads or writes: SOILPR (XSTA, ISTA1/ISTA2, ZTOPPY, ZBOTPY,
// KSUBPY, XSURF, SUMPU, XEQ), EQCUR, RUNCOM (KLOAD, CYCLES, YMIN, PI, TOLZ6, XBGRID, the
// unit labels), PYMOD (SOVB, KCONT, BREF), EPINP (SLOPEE), HEXC; the lookups of
// pycurves/lookups.h and the multipliers of pycurves/multipliers.h.
//
// A model keeps what it needs between sides and stations (the side-1 values of the station,
// the side-1 resistance of the station before for a trapezoid) in its own members: the
// frame makes one model object per generator call (see generators.h).
#pragma once

#include <array>

#include "shared/state.h"

namespace kerlan {

inline constexpr int kCurvePoints = 17;

// The station and side the frame is on.
struct Side {
  i32 K = 1;                         // wall section whose station depths are used
  i32 L = 0;                         // model layer
  i32 s = 0;                         // station
  int side = 1;                      // 1 excavation side, 2 backfill side
  bool first = false, last = false;  // the first, the last station of the layer
  double X = 0.0;                    // depth below the ground surface of the side
  double ZW = 0.0;                   // depth below the top of the wall
  double z = 0.0;                    // resistance depth
  double b = 0.0;                    // width of the wall element
  double dX = 0.0;                   // XSTA(s) - XSTA(s-1); 0 at the first station
};

struct CurvePoint {
  double y = 0.0, p = 0.0;
};
using Curve = std::array<CurvePoint, kCurvePoints>;

// Where a model takes an equivalent depth: never, in the layers below the first, in every
// layer.
enum class EqDepth { None, BelowFirst, Every };

// The fixed parts of a model's report and records.
struct ModelForm {
  const char* row;     // report row of a point: y', p'
  const char* record;  // point record of the p-y curve file: j, p', y'
  bool multiplier_line = true;
  bool side_title = true;
  EqDepth eqdep = EqDepth::BelowFirst;
  bool zeroes_sumpu = true;  // SUMPU(L) is set to 0 at the layer's first station
};

class CurveModel {
 public:
  explicit CurveModel(const ModelForm& f) : form(f) {}
  virtual ~CurveModel() = default;
  CurveModel(const CurveModel&) = delete;
  CurveModel& operator=(const CurveModel&) = delete;

  const ModelForm form;

  // On entry to the generator, also for a layer without stations.
  virtual void enter(Kerlan&) {}
  virtual void values(Kerlan& k, const Side& st) = 0;
  // XEQ of layer L under layers whose integrals sum to R (EQDEP's branch of the model).
  virtual double equivalent_depth(Kerlan&, i32 /*L*/, double /*R*/) { return 0.0; }
  virtual double offset(Kerlan&, const Side&) { return 0.0; }
  virtual void curve(Kerlan& k, const Side& st, Curve& c) = 0;
  // Added to SUMPU(L) on side 1 of every station after the layer's first (st.dX given).
  virtual double layer_integral(Kerlan&, const Side&) { return 0.0; }
  // Added after it at the layer's last station (when that is not its first).
  virtual double layer_tail(Kerlan&, const Side&) { return 0.0; }
  virtual CurvePoint written(Kerlan& k, const Side& st, const CurvePoint& raw, double q);
  virtual void after_point(Kerlan&, const Side&, int /*j*/, const CurvePoint& /*w*/) {}
};

// Runs the frame for model layer L of wall section K.
void generate(Kerlan& k, i32 K, i32 L, CurveModel& model);

// The equivalent depth of layer L: XEQ(L) = model.equivalent_depth(L, SUMPU(1) + ... +
// SUMPU(L-1)).
void EQDEP(Kerlan& k, i32 L, CurveModel& model);

// An equivalent depth by steps of h = xt/n: the running integral R_i adds amount(z, h) at
// z = i h; inside the first step where R_i exceeds R the depth is interpolated,
// z - h (R_i - R)/(R_i - R_(i-1)); past the n steps it is xt + (R - R_n)/deep(), deep() the
// resistance per unit depth beyond xt (read after the last step).
template <class Amount, class Deep>
double stepped_depth(double R, double xt, int n, Amount amount, Deep deep) {
  const double h = xt / n;
  double Ri = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double z = i * h;
    const double before = Ri;
    Ri += amount(z, h);
    if (Ri > R) return z - h * (Ri - R) / (Ri - before);
  }
  return xt + (R - Ri) / deep();
}

// A coefficient table T over the grid G of n points at r: on the segment that ends at the
// first point from the second on beyond r (the last segment, extended, when there is none).
template <class Grid, class Table>
double table_at(const Grid& G, const Table& T, int n, double r) {
  int i = 1;
  while (i < n - 1 && !(G[i] > r)) ++i;
  return T[i - 1] + (T[i] - T[i - 1]) / (G[i] - G[i - 1]) * (r - G[i - 1]);
}

// Helpers of the models.
// The side-1 value of the station and of the station before it, for a layer integral by
// trapezoids.
struct StationPair {
  double before = 0.0, now = 0.0;
  void next(double v) {
    before = now;
    now = v;
  }
  double mean() const { return (before + now) / 2; }
};
// The lesser of p and a limit: p unless the limit lies below it.
inline double capped(double p, double limit) {
  return limit < p ? limit : p;
}
// The excavation slope in radians.
double slope_radians(const Kerlan& k);
// The slope factor 1/(1 + tan|theta|).
double slope_factor(double theta);
// SOVB below 1.1: closely spaced wall elements.
bool closely_spaced(const Kerlan& k);
// The width of a deflection scale: BREF for closely spaced elements with KCONT 1, else b.
double scale_width(const Kerlan& k, double b);
// Resistance of a continuous wall (closely spaced elements) of the clay models: side 1
// (gamma (X - XSURF) + 2c) b, times the slope factor whenever the slope is not 0; side 2
// (OVBAT(X) + 2c) b.
double continuous_wall(Kerlan& k, const Side& st, double gamma, double c);
// The offset of the clay models: max(-2cb, QTABAT(ZW)/SOVB - 2cb), 0 unless above 1e-10.
double clay_offset(Kerlan& k, const Side& st, double c);
// The depth of a report line: X - XSURF, in feet in English units.
double report_depth(const Kerlan& k, double X);

}  // namespace kerlan
