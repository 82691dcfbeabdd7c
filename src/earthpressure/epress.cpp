#include "earthpressure/epress.h"

namespace kerlan {

// The generation of the earth pressure is not part of this library yet: it writes no
// pressure distribution file.
void EPRESS(Kerlan&) {}

void SURCHP(Kerlan& k, double) {
  k.epwork.QPRE = 0.0;
}

}  // namespace kerlan
