#include "driver/phases.h"

namespace kerlan {

Flow RDSPEC(Kerlan&) { return Flow::Go; }

void NODCLR(Kerlan&) {}

}  // namespace kerlan
