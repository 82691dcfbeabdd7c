#include "shared/workvec.h"

#include <array>
#include <new>
#include <stdexcept>
#include <vector>

namespace kerlan {

namespace {

constexpr int kVectors = 17;
constexpr i32 kAlreadyAllocated = 151;  // status of an allocation that finds a vector taken
constexpr i32 kNotAllocated = 153;      // status of a release of a vector not allocated

// The room of the vectors. A generated distribution takes a row per inch or per 1/20 m of
// soil, so 100,000 rows reach 8,333 ft or 5 km down, deeper than any soil profile of a
// wall; a longer row count is memory exhausted. Without this room a single depth of the
// soil data would ask for minutes of work, gigabytes of vectors and of pressure
// distribution file, of which the loads read only the rows down to the wall.
constexpr std::size_t kMaxRows = 100000;

// The vectors in their fixed order (allocation and release run from the last to the first).
std::array<std::vector<double>*, kVectors> vectors(EPDIAG& d) {
  return {&d.PYQ,  &d.PLOAD, &d.ZP,    &d.PTOT,  &d.PENV, &d.PWAT, &d.PSOIL, &d.PSUR, &d.PUNIF,
          &d.PSCR, &d.PREST, &d.PPASS, &d.PSURU, &d.PACT, &d.PNET, &d.ZCOPY, &d.ZST};
}

}  // namespace

void STALOC(EPDIAG& d, i32 N, i32& STATUS) {
  STATUS = 0;
  auto v = vectors(d);
  const std::size_t rows = N > 0 ? static_cast<std::size_t>(N) : 0;
  for (int i = kVectors - 1; i >= 0; --i) {
    if (d.allocated[i]) {
      STATUS = kAlreadyAllocated;
    } else if (rows > kMaxRows) {
      STATUS = kStalocNoMemory;
    } else {
      try {
        v[i]->assign(rows, 0.0);
        d.allocated[i] = true;
        continue;
      } catch (const std::bad_alloc&) {
        STATUS = kStalocNoMemory;
      } catch (const std::length_error&) {
        STATUS = kStalocNoMemory;
      }
    }
    // All or nothing: give back what this call took, so a later allocation can succeed.
    for (int j = i + 1; j < kVectors; ++j) {
      std::vector<double>().swap(*v[j]);
      d.allocated[j] = false;
    }
    return;
  }
}

void STAFRE(EPDIAG& d, i32& STATUS) {
  STATUS = 0;
  auto v = vectors(d);
  for (int i = kVectors - 1; i >= 0; --i) {
    if (!d.allocated[i]) {
      STATUS = kNotAllocated;
      return;
    }
    std::vector<double>().swap(*v[i]);
    d.allocated[i] = false;
  }
}

bool stavec_allocated(const EPDIAG& d) {
  for (bool a : d.allocated)
    if (a) return true;
  return false;
}

}  // namespace kerlan
