#include "driver/phases.h"

namespace kerlan {

void PLTNOE(Kerlan&) {}

void PLTPRS(Kerlan&) {}

}  // namespace kerlan
