#include "driver/phases.h"

namespace kerlan {

void RESSTA(Kerlan&) {}

void RESTAB(Kerlan&) {}

void REACTS(Kerlan&) {}

}  // namespace kerlan
