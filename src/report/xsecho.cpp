#include "driver/phases.h"

namespace kerlan {

void ECHWS(Kerlan&) {}

void ECHXSC(Kerlan&) {}

void XSPROP(Kerlan&) {}

}  // namespace kerlan
