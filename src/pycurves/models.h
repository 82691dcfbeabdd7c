// The soil models of codes 2 to 5 as models of the generation frame (frame.h). Their
// generators run a fresh one per model layer; a test can drive one station and side.
#pragma once

#include <memory>

#include "pycurves/frame.h"

namespace kerlan {

std::unique_ptr<CurveModel> stiff_clay_wet_model();  // 2 stiff clay with free water
std::unique_ptr<CurveModel> stiff_clay_dry_model();  // 3 stiff clay without free water
std::unique_ptr<CurveModel> sand_model();            // 4 sand
std::unique_ptr<CurveModel> silt_model();            // 5 silt

}  // namespace kerlan
