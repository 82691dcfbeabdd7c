// The stations of the earth-pressure loads when KEPOP is 4: from the top of the wall down
// to the excavation level the pressures become p-y curves instead of loads.
#pragma once

#include "shared/flow.h"
#include "shared/state.h"

namespace kerlan {

// Station s of the station loads, at depth z. Stations 1..sx (sx the station nearest to the
// excavation depth) take no load and get a six-point curve from the passive, at-rest and
// active pressures at their depth, in the solver's curve table and in UPYTAB; station sx+1
// takes no load; `load` tells whether station s takes its load. Ends the run when the curves
// cannot reach the solver: a p-y option other than 2, or more curves than the table holds.
Flow PYEP4(Kerlan& k, i32 s, double z, bool& load);

// The station of the excavation level, sx; -1 for any station above the top of the wall,
// one past the table's room for one beyond it.
i32 pyep4_station(const Kerlan& k);

}  // namespace kerlan
