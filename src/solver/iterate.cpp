#include "driver/phases.h"

namespace kerlan {

void ITINIT(Kerlan&) {}

Flow ITERAT(Kerlan& k) {
  k.iter.outcome = Outcome::SingleSolve;
  return Flow::Go;
}

}  // namespace kerlan
