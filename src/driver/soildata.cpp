#include "driver/phases.h"

namespace kerlan {

Flow RDSOIL(Kerlan&) { return Flow::Go; }

}  // namespace kerlan
