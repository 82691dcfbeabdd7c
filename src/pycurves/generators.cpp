#include "pycurves/generators.h"

#include <iterator>

#include "shared/soilcodes.h"

namespace kerlan {

namespace {

// The generator of each model, in the order of PyModel.
constexpr Generator kGenerators[] = {SOFTPY, STFWPY, STFNPY, SANDPY, SILTPY, ROCKPY, WROKPY};
static_assert(std::size(kGenerators) == kPyModels);

}  // namespace

Generator generator_for(i32 code) {
  return kGenerators[static_cast<int>(soil_code(code).model)];
}

}  // namespace kerlan
