#include "pycurves/multipliers.h"

#include <cmath>

#include "pycurves/depthrule.h"

namespace kerlan {

namespace {

using Column = Vec1<double, kMaxPyMod>;

// The spacing factor at Z; it stores the ratio s/b.
double spacing_factor(Kerlan& k, double Z) {
  const double sb = k.epinp.WA / k.epinp.WP;
  k.pymod.SOVB = sb;
  if (sb >= double(1.1f) && sb < double(3.1f) && Z >= k.soilpr.HEXC)
    return double(0.5292f) * std::pow(sb, double(0.5659f));
  return 1.0;
}

// The factor of column V of the modification table at Z: 1.0 above its first row, below
// its last and for a table of fewer than two rows; at a step (two rows of one depth) the
// lower row wins. Depths compare exactly.
double table_factor(const PYMOD& t, const Column& V, double Z) {
  double v = 1.0;
  if (t.NPYM < 2 || t.ZPYM(1) > Z) return v;
  depth_rule(
      t.ZPYM, V, t.NPYM, Z, [](double, double below) { return below; }, v);
  return v;
}

}  // namespace

double PMULAT(Kerlan& k, double Z) {
  const PYMOD& t = k.pymod;
  if (t.NPYM == 0) return spacing_factor(k, Z);
  const double f = t.KSPAC == 1 ? spacing_factor(k, Z) : 1.0;
  return f * table_factor(t, t.PMULT, Z);
}

double YMULAT(const Kerlan& k, double Z) {
  const PYMOD& t = k.pymod;
  if (t.NPYM == 0) return 1.0;
  return table_factor(t, t.YMULT, Z);
}

}  // namespace kerlan
