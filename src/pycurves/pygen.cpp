#include "pycurves/pygen.h"

namespace kerlan {

// The generation of p-y curves from soil layers is not part of this library yet.
void PYGEN(Kerlan&) {}

}  // namespace kerlan
