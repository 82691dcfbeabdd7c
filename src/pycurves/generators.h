// The curve generators of the soil models, one per model, and the generator of a soil code:
// that of the model the soil-code table (shared/soilcodes.h) gives the code. A generator
// runs the frame (frame.h) with a fresh object of its model for one model layer:
//   void SOFTPY(Kerlan& k, i32 K, i32 L) { SoftClay m; generate(k, K, L, m); }
// Each generator lies in the file of its model (softclay.cpp, stiffclay_wet.cpp,
// stiffclay_dry.cpp, sand.cpp, silt.cpp, rock.cpp, weakrock.cpp).
#pragma once

#include "shared/state.h"

namespace kerlan {

void SOFTPY(Kerlan& k, i32 K, i32 L);  // soft clay
void STFWPY(Kerlan& k, i32 K, i32 L);  // stiff clay with free water
void STFNPY(Kerlan& k, i32 K, i32 L);  // stiff clay without free water
void SANDPY(Kerlan& k, i32 K, i32 L);  // sand
void SILTPY(Kerlan& k, i32 K, i32 L);  // silt
void ROCKPY(Kerlan& k, i32 K, i32 L);  // rock
void WROKPY(Kerlan& k, i32 K, i32 L);  // weak rock

using Generator = void (*)(Kerlan& k, i32 K, i32 L);

// The generator of a soil code.
Generator generator_for(i32 code);

}  // namespace kerlan
