#include "pycurves/generators.h"

namespace kerlan {

namespace {

// Soil code 1..7 -> generator; every other code takes the soft-clay generator.
constexpr Generator kGenerators[] = {SOFTPY, STFWPY, STFNPY, SANDPY, SILTPY, ROCKPY, WROKPY};

}  // namespace

Generator generator_for(i32 code) {
  constexpr i32 n = sizeof kGenerators / sizeof kGenerators[0];
  return code >= 1 && code <= n ? kGenerators[code - 1] : SOFTPY;
}

}  // namespace kerlan
