#include "driver/phases.h"

namespace kerlan {

void TIEBCK(Kerlan&) {}

Flow RDPYF(Kerlan&) { return Flow::Go; }

}  // namespace kerlan
