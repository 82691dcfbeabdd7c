// The rule by which the p-y generation reads a column of a depth table (the strength curve,
// the p-y modification table): depths compare exactly; at a depth held by two points (a
// jump) the caller chooses the value; between points the straight line.
#pragma once

namespace kerlan {

// The value of column V at x over the n depths Z, found on the segment that ends at the
// first point k from 2 on with Z(k) >= x; false when there is none. At x equal to the last
// depth V(k); at x equal to Z(k) with Z(k+1) the same depth, jump(V(k), V(k+1)).
template <class Depths, class Column, class Jump>
bool depth_rule(const Depths& Z, const Column& V, int n, double x, Jump jump, double& v) {
  int k = 2;
  while (k <= n && !(Z(k) >= x)) ++k;
  if (k > n) return false;
  if (x == Z(n)) {
    v = V(k);
  } else if (x == Z(k)) {
    v = Z(k + 1) == Z(k) ? jump(V(k), V(k + 1)) : V(k);
  } else {
    v = V(k - 1) + (V(k) - V(k - 1)) / (Z(k) - Z(k - 1)) * (x - Z(k - 1));
  }
  return true;
}

}  // namespace kerlan
