#include "driver/phases.h"

namespace kerlan {

Flow EPDIST(Kerlan&) { return Flow::Go; }

Flow EPSURC(Kerlan&) { return Flow::Go; }

Flow PRSLOD(Kerlan& k) { return TBLCHK(k); }

}  // namespace kerlan
