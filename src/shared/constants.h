// Constants that several phases share, each the single-precision value that the formulas
// take, widened to double.
#pragma once

#include "shared/records.h"

namespace kerlan {

// Pi, as angles in degrees are turned into radians and back, the surcharge pressures and the
// sand model take it.
inline constexpr double kPi = double(3.1416f);
// Degrees per radian of the slopes of the ground.
inline constexpr double kDegPerRad = double(57.2958f);

// The unit weight of water: in SI units (IUNIT 2) in kN/m^3, else in lb/in^3.
inline constexpr double water_unit_weight(i32 iunit) {
  return iunit == 2 ? double(9.81f) : double(0.036f);
}

}  // namespace kerlan
