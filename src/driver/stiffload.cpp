#include "driver/phases.h"

namespace kerlan {

Flow STFLOD(Kerlan&) { return Flow::Go; }

Flow TBLCHK(Kerlan&) { return Flow::Go; }

}  // namespace kerlan
