// The steps of BULK: the depth rows of the pressure distribution, the apparent-pressure
// envelopes over the free height, and the pressure distribution file.
#pragma once

#include "shared/state.h"

namespace kerlan {

// What the rows leave for the envelopes and the file: the net active force F and the soil
// force FS over the rows above the excavation level, the excavation-level row e (the last
// row above it, row 1 without a free height) and the last row.
struct EPSUMS {
  double F = 0.0, FS = 0.0;
  i32 e = 1, last = 1;
};

// Rows 1..last of the EPDIAG vectors: depth and the twelve columns of each depth point, row
// 1 at depth 0, then NINT(THK f) rows per working layer down to its bottom. Sets NROW.
EPSUMS PRROWS(Kerlan& k);
// KEPOP 3 and 5: rows 2..e take the envelope; KEPOP 5 also moves the water of the rows below
// e into their soil column.
void ENVLOP(Kerlan& k, const EPSUMS& s);
// The count record of the file: the rows from depth 0 to the bottom of the wall, at most the
// `written` rows the file holds.
i32 PDCOUNT(const Kerlan& k, i32 written);
// Writes the count record and rows 1..last to the pressure distribution file.
void PDFILE(Kerlan& k, i32 last);

}  // namespace kerlan
