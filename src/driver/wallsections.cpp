#include "driver/phases.h"

namespace kerlan {

Flow RDWSEC(Kerlan&) { return Flow::Go; }

Flow RDXSEC(Kerlan&) { return Flow::Go; }

}  // namespace kerlan
