// The soil codes of the layers (IDSOIL of the input layers, IDSOIM of the layers of the p-y
// model, IDSOIW of the working layers of the earth pressure): what each code means, for
// every place that asks. soilcodes.cpp holds the one table; a soil model is added as the
// file of its generator (pycurves) and a row there.
#pragma once

#include "shared/records.h"

namespace kerlan {

// The model that generates the p-y curves of a code (pycurves/generators.cpp gives each its
// generator, in this order).
enum class PyModel { SoftClay, StiffClayWet, StiffClayDry, Sand, Silt, Rock, WeakRock };
inline constexpr int kPyModels = 7;

struct SoilCode {
  const char* echo;  // the line of the layer in the soil echo (nullptr: none)
  PyModel model;
  bool cyclic_echo;      // echoed as "CYCLIC MODEL" under cyclic loading
  bool drained;          // the earth pressure takes the water apart (LDRAIN)
  bool rock;             // takes no optional earth-pressure coefficient, and counts to the
                         // depth in the rock mass of a weak-rock layer below it
  bool water_in_stress;  // takes the water below the backfill water table out of the
                         // overburden stress of the p-y generation
  bool slope_warning;    // a backfill slope above its friction angle is warned of when its
                         // top lies above the excavation level
  bool envelope_to_top;  // as the first layer, holds the apparent pressure of option 5 at
                         // its full value from a quarter of the free height down to the
                         // excavation level
};

// The meaning of a soil code. A code outside the table takes the soft-clay model and has no
// line in the echo; one below the table counts as undrained and is echoed as cyclic, one
// above it counts as drained and is not.
const SoilCode& soil_code(i32 code);

}  // namespace kerlan
