// Rock: until its model lands, its layers run the soft-clay model.
#include "pycurves/generators.h"

namespace kerlan {

void ROCKPY(Kerlan& k, i32 K, i32 L) {
  SOFTPY(k, K, L);
}

}  // namespace kerlan
