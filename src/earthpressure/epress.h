// Earth-pressure generation, called by the driver.
#pragma once

#include "shared/state.h"

namespace kerlan {

// Generates the pressure distribution of the soil layers into the pressure distribution
// file (allocating the station work vectors).
void EPRESS(Kerlan& k);
// Lateral pressure of all surcharges at depth z, returned in EPWORK::QPRE.
void SURCHP(Kerlan& k, double z);

}  // namespace kerlan
