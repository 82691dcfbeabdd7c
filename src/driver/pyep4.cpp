#include "driver/pyep4.h"

namespace kerlan {

// The pressure-derived curves are not built yet: every station takes its load.
bool PYEP4(Kerlan&, i32, double) {
  return true;
}

}  // namespace kerlan
