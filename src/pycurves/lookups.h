// The soil values of the p-y generation at any depth, from the depth curves of the soil-layer
// model (strength, friction angle, E50, sixth layer value, unit weight) and from the input
// layers (overburden stress). Depths X are below the excavation level; the depths Z of
// OVBAT, WIDAT and QTABAT are below the top of the wall.
//
// A depth beyond the strength curve stops the run in STRGAT (two console warnings, stop
// code 1) and in PHIAT (the same warnings, plain stop); beyond the unit-weight curve in
// GAVGAT (stop code 4); below the last input layer in OVBAT (warning in the output file,
// stop code 4). CAVGAT beyond the strength curve warns in the output file and goes on.
#pragma once

#include <initializer_list>
#include <string_view>

#include "shared/state.h"
#include "textio/value.h"

namespace kerlan {

double STRGAT(Kerlan& k, double X);
double PHIAT(Kerlan& k, double X);
double E50AT(Kerlan& k, double X);
double GAMAT(Kerlan& k, double X);  // the sixth layer value (RQD of weak rock)
// Average effective unit weight between XSURF and X.
double GAVGAT(Kerlan& k, double X);
// Average strength of model layer L between its top and X.
double CAVGAT(Kerlan& k, double X, i32 L);
// Vertical overburden stress at Z, from the input layers.
double OVBAT(Kerlan& k, double Z);
// Stops the run, with the unit-weight warning in the output file and stop code 4, when Z
// lies below the bottom of the last input layer (deeper than 0 when there is none).
void below_layers_stop(Kerlan& k, double Z);
// Width of the wall element of section K at Z: WP at every depth.
double WIDAT(const Kerlan& k, i32 K, double Z);
// p offset of a curve at Z: the pressure distribution carries none.
double QTABAT(const Kerlan& k, double Z);

// Writes the lines of a layout to the console.
void console_layout(Kerlan& k, std::string_view layout, std::initializer_list<Val> values);

}  // namespace kerlan
