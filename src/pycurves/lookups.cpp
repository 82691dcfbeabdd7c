#include "pycurves/lookups.h"

#include <string>

#include "pycurves/depthrule.h"
#include "shared/constants.h"
#include "shared/soilcodes.h"
#include "textio/layout.h"
#include "textio/rterror.h"

namespace kerlan {

namespace {

using Column = Vec1<double, kMaxDepthPts>;

// What a lookup of the strength curve takes at a jump (two points of one depth): the value
// below it, or the mean of both; a value below this counts as missing.
enum class Jump { Below, Mean };
constexpr double kMissing = 1e-20;

double jump_value(double above, double below, Jump jump) {
  if (below < kMissing) return above;
  if (jump == Jump::Below) return below;
  if (above < kMissing) return below;
  return (above + below) / 2;
}

// The point rule of the strength curve on column V at X; false when X lies beyond the
// curve (or the curve has fewer than two points).
bool point_rule(const SOILPR& m, const Column& V, double X, Jump jump, double& v) {
  return depth_rule(
      m.ZSTR, V, m.NSTR, X,
      [jump](double above, double below) { return jump_value(above, below, jump); }, v);
}

// Beyond the curve the value of its last point (of point 2 on a curve shorter than that).
double point_or_last(const SOILPR& m, const Column& V, double X) {
  double v = 0.0;
  if (point_rule(m, V, X, Jump::Mean, v)) return v;
  return V(m.NSTR < 2 ? 2 : m.NSTR);
}

// The console warning of a depth beyond the strength or friction-angle curve, twice.
void beyond_warning(Kerlan& k, std::string_view layout, double X) {
  for (int n = 0; n < 2; ++n) console_layout(k, layout, {X});
}

constexpr const char* kBeyondStrength =
    R"(/TR29,"**** WARNING ****"/TR5,"THE VALUE OF X =",D9.1,"IS BEYOND THE EXTENT OF"/TR5,"THE INPUT STRENGTH CURVE")";
constexpr const char* kBeyondPhi =
    R"(/TR29,"**** WARNING ****"/TR5,"THE VALUE OF X =",D9.1," IS BEYOND THE EXTENT OF"/TR5,"THE INPUT PHI CURVE")";
constexpr const char* kBeyondStrengthOut =
    R"(/TR29,"**** WARNING ****"/TR5,"THE VALUE OF X =",E9.2,"IS BEYOND THE EXTENT OF THE/",TR5,"INPUT CURVE FOR STRENGTH")";
constexpr const char* kBeyondUnitWeight =
    R"(/TR29,"**** WARNING ****"/TR5,"THE VALUE OF X =",E9.2,"IS BEYOND THE EXTENT OF/",TR5,"THE INPUT CURVE FOR UNIT WEIGHT")";

// Strength of a partial layer: the mean of its top value and its value at X.
double layer_mean(const Kerlan& k, double X, int t, int u) {
  const SOILPR& m = k.soilpr;
  const double T = m.ZSTR(u) - m.ZSTR(t);
  if (T < k.runcom.TOLZ6) return 0.0;
  return (2 * m.STRZ(t) + (X - m.ZSTR(t)) * (m.STRZ(u) - m.STRZ(t)) / T) / 2;
}

}  // namespace

void console_layout(Kerlan& k, std::string_view layout, std::initializer_list<Val> values) {
  TextOut lines;
  lines.open_memory();
  write_layout(lines, layout, values);
  lines.close();
  std::string text = lines.text();
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  k.console.write(text);
}

double STRGAT(Kerlan& k, double X) {
  double v = 0.0;
  if (point_rule(k.soilpr, k.soilpr.STRZ, X, Jump::Below, v)) return v;
  beyond_warning(k, kBeyondStrength, X);
  stop_code(1);
}

double PHIAT(Kerlan& k, double X) {
  double v = 0.0;
  if (point_rule(k.soilpr, k.soilpr.PHIZ, X, Jump::Mean, v)) return v;
  beyond_warning(k, kBeyondPhi, X);
  plain_stop();
}

double E50AT(Kerlan& k, double X) {
  return point_or_last(k.soilpr, k.soilpr.E50Z, X);
}

double GAMAT(Kerlan& k, double X) {
  return point_or_last(k.soilpr, k.soilpr.RQDZ, X);
}

double GAVGAT(Kerlan& k, double X) {
  const SOILPR& m = k.soilpr;
  if (m.XSURF > X) return 0.0;
  const double D = X - m.XSURF;
  const int n = m.NGAM;
  if (n < 2) {
    if (X <= (n == 1 ? m.ZGAM(1) : 0.0)) return 0.0;
    stop_code(4);
  }
  if (D < k.runcom.TOLZ6) {
    for (int j = 1; j <= n; ++j)
      if (m.GAMZ(j) > 0) return m.GAMZ(j);
    return m.GAMZ(n);
  }
  double sum = 0.0;
  for (int j = 2; j <= n; ++j) {
    const double dz = m.ZGAM(j) - m.ZGAM(j - 1);
    if (!(m.ZGAM(j) > X)) {
      sum += (m.GAMZ(j - 1) + m.GAMZ(j)) / 2 * dz / D;
      continue;
    }
    // The part of the segment down to X; a segment shorter than the tolerance adds nothing.
    if (dz >= k.runcom.TOLZ6) {
      const double v = m.GAMZ(j - 1) + (m.GAMZ(j) - m.GAMZ(j - 1)) / dz * (X - m.ZGAM(j - 1));
      sum += (m.GAMZ(j - 1) + v) / 2 * (X - m.ZGAM(j - 1)) / D;
    }
    return sum;
  }
  if (m.ZGAM(n) == X) return sum;
  stop_code(4);
}

double CAVGAT(Kerlan& k, double X, i32 L) {
  const SOILPR& m = k.soilpr;
  const int t = 2 * L - 1;
  const int u = 2 * L;
  if (m.XSURF > X) return 0.0;
  if (X - m.ZSTR(t) < double(1e-5f)) return STRGAT(k, X);
  if (m.ZSTR(u) > X) return layer_mean(k, X, t, u);
  if (!(X > m.ZSTR(m.NSTR))) return 0.0;
  write_layout(k.files.out, kBeyondStrengthOut, {X});
  return layer_mean(k, X, t, u);
}

void below_layers_stop(Kerlan& k, double Z) {
  // The bottom of the last input layer is the sum of all the thicknesses, not the bottom of
  // the deepest one: a later layer may have a negative thickness.
  const EPINP& e = k.epinp;
  double bottom = 0.0;
  for (int i = 1; i <= e.NLAYER; ++i) bottom = bottom + e.THICK(i);
  if (Z > bottom) {
    write_layout(k.files.out, kBeyondUnitWeight, {Z});
    stop_code(4);
  }
}

double OVBAT(Kerlan& k, double Z) {
  below_layers_stop(k, Z);
  const EPINP& e = k.epinp;
  const double gw = water_unit_weight(k.runcom.IUNIT);
  double sigma = e.QSURF;
  bool water = false;  // the water column is subtracted once, by the first such layer below it
  double top = 0.0;
  for (int i = 1; i <= e.NLAYER; ++i) {
    const double bottom = top + e.THICK(i);
    const bool holds = bottom > Z;
    const double reach = holds ? Z : bottom;
    sigma += holds ? e.GAMT(i) * (Z - top) : e.GAMT(i) * e.THICK(i);
    if (soil_code(e.IDSOIL(i)).water_in_stress && reach > e.DWTB) {
      sigma -= water ? gw * (holds ? Z - top : e.THICK(i)) : gw * (reach - e.DWTB);
      water = true;
    }
    if (holds) return sigma;
    top = bottom;
  }
  return sigma;
}

double WIDAT(const Kerlan& k, i32, double) {
  return k.epinp.WP;
}

double QTABAT(const Kerlan&, double) {
  return 0.0;
}

}  // namespace kerlan
