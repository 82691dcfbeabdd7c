#include "driver/phases.h"

namespace kerlan {

Flow PYDISP(Kerlan&) { return Flow::Go; }

Flow PYUSER(Kerlan&) { return Flow::Go; }

Flow PYGENR(Kerlan&) { return Flow::Go; }

Flow PYMIXR(Kerlan&) { return Flow::Go; }

}  // namespace kerlan
