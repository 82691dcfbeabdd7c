// Earth-pressure generation: the driver EPRESS, called by the earth-pressure loads, and its
// steps, each working on the working record EPWORK.
#pragma once

#include <cmath>

#include "shared/constants.h"
#include "shared/state.h"

namespace kerlan {

// How EPRESS ended. STATUS is that of the allocation of the station work vectors (0 when
// they were taken, and then they stay taken for the problem); WRITTEN tells whether the
// pressure distribution file of this problem was written.
struct EPEND {
  i32 STATUS = 0;
  bool WRITTEN = false;
};

// Copies the input into EPWORK, builds and echoes the working layers, allocates the station
// work vectors and runs FRCINI, START, FORCES and BULK. May stop the run (OUTPT).
EPEND EPRESS(Kerlan& k);

// Copies the water, surface-pressure, surcharge and soil-layer input into EPWORK: its
// scalars, the initial current surcharge, the input layers and their terminator.
void EPCOPY(Kerlan& k);
// Cuts the input layers of EPWORK into working layers at the excavation level and at the
// backfill water table (sets THK, ZTOP, COH, PHI, GAM, KOPT, LDRAIN, IDSOIW, AMOD, NL, LP,
// LW, LOVER).
void LAYSUB(Kerlan& k);
// Wall, surcharge and soil information; sets the current surcharge; stop code 1 without a
// layer top at the excavation level, 2 when the working layers overflowed their tables.
void OUTPT(Kerlan& k);
// Rows of the station work vectors for the working layers (at least 2000); -1 when the
// count is beyond what a 32-bit row count holds.
i32 EPROWS(const Kerlan& k);
// Clears the force tables of working layers 1..NL.
void FRCINI(Kerlan& k);
// Overburden stress and earth-pressure coefficients of every working layer, with their
// tables and the backfill-slope warning.
void START(Kerlan& k);
// Active earth and water forces of the layers above the excavation level, with their
// tables; sets KWATW when it writes water rows.
void FORCES(Kerlan& k);
// Pressure distribution at the depth points, with the apparent-pressure envelopes of KEPOP
// 3 and 5, and its file; true when it wrote the file.
bool BULK(Kerlan& k);

// Lateral pressure of all surcharges at depth z, returned in EPWORK::QPRE.
void SURCHP(Kerlan& k, double z);

// Tolerance of the depths of the working layers.
inline constexpr double kLayerTol = double(1e-5f);

// Depth rows per unit of length: one per 1/20 m in SI units, else one per unit (an inch).
// The allocation, the rows, the envelopes and the count of the file all use it.
inline double row_factor(i32 iunit) {
  return iunit == 2 ? 20.0 : 1.0;
}

// Rows of a working layer of thickness thk: NINT(thk f), none when that is 0 or below. The
// allocation has checked that every layer's count fits 32 bits.
inline i32 layer_rows(double thk, double f) {
  const double v = thk * f;
  return v >= 0.5 ? static_cast<i32>(std::lround(v)) : 0;
}

// Number of input layers the working record takes (a negative count means none).
inline i32 input_layers(const Kerlan& k) {
  return k.epinp.NLAYER < 0 ? 0 : (k.epinp.NLAYER > kMaxLayers ? kMaxLayers : k.epinp.NLAYER);
}

// A depth as the earth-pressure tables show it: in feet in English units, else as stored.
inline double shown_depth(i32 iunit, double z) {
  return iunit == 1 ? z / 12.0 : z;
}

}  // namespace kerlan
