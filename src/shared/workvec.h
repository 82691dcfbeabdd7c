// The station work vectors EPDIAG: allocated at most once per problem, released when the
// problem ends and at the end of the run.
#pragma once

#include <cassert>
#include <vector>

#include "shared/records.h"

namespace kerlan {

// STATUS of an allocation for which the memory or the row count is exhausted.
inline constexpr i32 kStalocNoMemory = 41;

// Allocates the seventeen vectors from ZST back to PYQ with max(N, 0) rows each.
// STATUS 0 on success; otherwise non-zero, and nothing is left allocated by this call.
void STALOC(EPDIAG& d, i32 N, i32& STATUS);
// Releases the seventeen vectors from ZST back to PYQ; STATUS non-zero at the first one
// that is not allocated (the later ones are left as they are).
void STAFRE(EPDIAG& d, i32& STATUS);
// True when any vector is allocated.
bool stavec_allocated(const EPDIAG& d);

// Row i (from 1) of a work vector.
inline double& row(std::vector<double>& v, i32 i) {
  assert(i >= 1 && static_cast<std::size_t>(i) <= v.size());
  return v[static_cast<std::size_t>(i - 1)];
}

// The row thinning that the echo of a distribution and the plot output file share: calls
// f(i) for the rows 1, 1+step, 1+2*step, ... up to npd, then once more for row npd
// when the last row visited was not npd; returns the number of calls.
template <class F>
i32 each_thinned_row(i32 npd, i32 step, F&& f) {
  i32 n = 0, last = 0;
  for (i32 i = 1; i <= npd; i += step, ++n) f(last = i);
  if (npd >= 1 && last != npd) {
    f(npd);
    ++n;
  }
  return n;
}

}  // namespace kerlan
