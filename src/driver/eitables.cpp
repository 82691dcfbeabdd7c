#include "driver/phases.h"

namespace kerlan {

Flow RDUEI(Kerlan&) { return Flow::Go; }

void ECHUEI(Kerlan&) {}

Flow RDMPHI(Kerlan&) { return Flow::Go; }

void ECHGEI(Kerlan&) {}

Flow EITABS(Kerlan&) { return Flow::Go; }

}  // namespace kerlan
