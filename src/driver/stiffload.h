// Stations of the stiffness-and-load table and the tie backs that enter it.
#pragma once

#include <cmath>

#include "shared/flow.h"
#include "shared/state.h"

namespace kerlan {

// A station whose node (station + 4) lies on the node arrays.
inline bool on_nodes(long long s) {
  return in_range(s + 4, 1, kNodes);
}

// The station nearest to x, halves away from zero; false when it lies off the node arrays
// (or x is not a number).
inline bool nearest_station(double x, i32& s) {
  const double r = std::round(x);
  if (!(r >= 1 - 4 && r <= kNodes - 4)) return false;
  s = static_cast<i32>(r);
  return true;
}

// Reads tie back i and derives its station, spring and prestress load (tiebacks.cpp).
Flow RDTIEB(Kerlan& k, int i);

}  // namespace kerlan
