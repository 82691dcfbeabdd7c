// The curve generators of the soil models, one per soil code, and the table that maps a soil
// code to its generator (generators.cpp). A generator runs the frame (frame.h) with a fresh
// object of its model for one model layer:
//   void SOFTPY(Kerlan& k, i32 K, i32 L) { SoftClay m; generate(k, K, L, m); }
// Each generator lies in the file of its model (softclay.cpp, stiffclay_wet.cpp,
// stiffclay_dry.cpp, sand.cpp, silt.cpp, rock.cpp, weakrock.cpp); every code outside 1..7
// runs the soft-clay model.
#pragma once

#include "shared/state.h"

namespace kerlan {

void SOFTPY(Kerlan& k, i32 K, i32 L);  // 1 soft clay (and every code outside 1..7)
void STFWPY(Kerlan& k, i32 K, i32 L);  // 2 stiff clay with free water
void STFNPY(Kerlan& k, i32 K, i32 L);  // 3 stiff clay without free water
void SANDPY(Kerlan& k, i32 K, i32 L);  // 4 sand
void SILTPY(Kerlan& k, i32 K, i32 L);  // 5 silt
void ROCKPY(Kerlan& k, i32 K, i32 L);  // 6 rock
void WROKPY(Kerlan& k, i32 K, i32 L);  // 7 weak rock

using Generator = void (*)(Kerlan& k, i32 K, i32 L);

// The generator of a soil code.
Generator generator_for(i32 code);

}  // namespace kerlan
