// The stations of the earth-pressure loads when KEPOP is 4: above the excavation level the
// pressures become p-y curves instead of loads.
#pragma once

#include "shared/state.h"

namespace kerlan {

// Station s of the station loads, at depth z: true when it takes its load.
bool PYEP4(Kerlan& k, i32 s, double z);

}  // namespace kerlan
