#include "driver/phases.h"

namespace kerlan {

void PLTRES(Kerlan&, bool, i32) {}

}  // namespace kerlan
