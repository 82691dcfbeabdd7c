// p-y curve generation, called by the driver: the soil layers below the excavation level
// become the soil-layer model (SOILPR), echoed in the output file; the user-specified and
// the generated curves go into the p-y curve file.
#pragma once

#include "shared/state.h"

namespace kerlan {

// Writes the user-specified and the generated p-y curves into the p-y curve file.
void PYGEN(Kerlan& k);
// Runs the generator of every model layer that has stations of its own, in layer order,
// with the station depths of wall section K.
void PYDISP(Kerlan& k, i32 K);

// The parts of PYGEN (soillayers.cpp, soilecho.cpp).
// The model layers with their depth curves and five stations each.
void build_soil_model(Kerlan& k);
// The first and the last station of every model layer (ISTA1, ISTA2).
void map_stations(Kerlan& k);
// The echo of the model, written before the curve file gets its count record.
void echo_soil_data(Kerlan& k);
// The reduction factors and the heading of the curves, written after it.
void echo_curve_heading(Kerlan& k);

}  // namespace kerlan
