#include "pycurves/pygen.h"

#include <algorithm>

#include "pycurves/generators.h"
#include "pycurves/pyfile.h"
#include "report/writers.h"

namespace kerlan {

void PYGEN(Kerlan& k) {
  RUNCOM& rc = k.runcom;
  SOILPR& m = k.soilpr;
  open_curve_file(k);
  rc.PI = double(3.14159f);
  rc.TOLZ6 = 1e-6;
  rc.YMIN = 1e-14;
  k.console.write(" READ SOIL DATA....\n");
  UNITLB(rc.ULABEL, rc.IUNITL == 2 ? -1 : 1);
  if (rc.KLOAD == 0 && rc.CYCLES < 1e-6) rc.CYCLES = 100;
  m.HEXC = k.epinp.HFREE;
  // No layer may hand an integral of an earlier problem or call to the layers below it.
  m.SUMPU.fill(0.0);

  build_soil_model(k);
  echo_soil_data(k);
  write_user_curves(k);
  echo_curve_heading(k);

  PYMOD& pm = k.pymod;
  if (k.epinp.WP > 0) pm.SOVB = k.epinp.WA / k.epinp.WP;
  pm.SOVB = std::max(1.0, pm.SOVB);
  map_stations(k);

  PYDISP(k, 1);
  close_curve_file(k);
}

void PYDISP(Kerlan& k, i32 K) {
  SOILPR& m = k.soilpr;
  m.XSURF = m.ZTOPPY(1);
  for (i32 L = 1; L <= m.NLPY; ++L) {
    // A layer without a station of its own has no curves.
    const i32 before = L > 1 ? m.ISTA2(L - 1) : 0;
    if (m.ISTA1(L) == 0 || m.ISTA2(L) == before) continue;
    generator_for(m.IDSOIM(L))(k, K, L);
  }
}

}  // namespace kerlan
