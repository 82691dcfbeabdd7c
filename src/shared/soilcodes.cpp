/*
 * Finds a soil code's meaning by a linear search of the seven-row table; a code with no row gets
 * one of two fallback meanings, chosen by which side of the table it lies on.
 */
#include "shared/soilcodes.h"

#include <iterator>

namespace kerlan {

namespace {

struct Row {
  i32 code;
  SoilCode meaning;
};

using enum PyModel;

// clang-format off
constexpr Row kSoilCodes[] = {
  //       echo                                               model         cyclic drained rock  water  slope  envelope
  {1, {"THE SOIL IS A SOFT CLAY",                          SoftClay,     true,  false, false, false, false, true}},
  {2, {"THE SOIL IS A STIFF CLAY WITH FREE WATER      ",   StiffClayWet, true,  false, false, false, false, false}},
  {3, {"THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ",   StiffClayDry, true,  false, false, false, false, false}},
  {4, {"THE SOIL IS A SAND",                               Sand,         true,  true,  false, true,  true,  false}},
  {5, {"THE SOIL IS A SILT",                               Silt,         true,  true,  false, false, false, false}},
  {6, {"THE LAYER IS ROCK",                                Rock,         false, true,  true,  false, false, false}},
  {7, {"THE LAYER IS WEAK ROCK",                           WeakRock,     false, true,  true,  false, false, false}},
};
// Codes below 1 (0 or negative): soft-clay model, no echo line, undrained, echoed as cyclic.
constexpr SoilCode kBelowTable = {nullptr,                 SoftClay,     true,  false, false, false, false, false};
constexpr SoilCode kAboveTable = {nullptr,                 SoftClay,     false, true,  false, false, false, false};
// clang-format on

}  // namespace

const SoilCode& soil_code(i32 code) {
  for (const Row& r : kSoilCodes)
    if (r.code == code) return r.meaning;
  // Only the first row's code decides the side: 0 gives kBelowTable and 9 gives kAboveTable;
  // either reference lives in static storage.
  return code < std::begin(kSoilCodes)->code ? kBelowTable : kAboveTable;
}

}  // namespace kerlan
