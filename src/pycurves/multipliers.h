// The p- and y-multipliers of a generated p-y curve at the depth Z of its station below the
// top of the wall: the reduction for closely spaced wall elements (from the spacing ratio
// s/b = WA/WP) and the factors of the p-y modification table.
#pragma once

#include "shared/state.h"

namespace kerlan {

// The p-multiplier. Stores the unraised ratio WA/WP in SOVB whenever it forms the spacing
// factor: always without a table, with one only when its switch KSPAC is 1.
double PMULAT(Kerlan& k, double Z);
// The y-multiplier: the table's Y-FACTOR, 1.0 without a table.
double YMULAT(const Kerlan& k, double Z);

}  // namespace kerlan
