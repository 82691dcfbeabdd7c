// p-y curve generation, called by the driver.
#pragma once

#include "shared/state.h"

namespace kerlan {

// Writes the user-specified and the generated p-y curves into the p-y curve file.
void PYGEN(Kerlan& k);

}  // namespace kerlan
