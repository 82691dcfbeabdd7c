// The report's phases of a problem: the echo of the wall and cross sections, the results
// and the records of the plot output file. The problem loop (driver/phases.h) runs them.
#pragma once

#include "shared/state.h"

namespace kerlan {

// Echo of the wall sections and cross sections (xsecho.cpp).
void ECHWS(Kerlan& k);
void ECHXSC(Kerlan& k);
void XSPROP(Kerlan& k);

// Results (results.cpp): heading and failure lines, station table, reactions.
// RESSTA fails a problem whose results would not all be numbers.
void RESSTA(Kerlan& k);
// The problem failed: no result tables, the one-record results block.
bool problem_failed(const ITERST& it);
void RESTAB(Kerlan& k);
void REACTS(Kerlan& k);

// Plot output file (plot_pressure.cpp, plot_results.cpp).
void PLTNOE(Kerlan& k);  // record of no earth pressure
void PLTPRS(Kerlan& k);  // pressure block
// Results block; before_next: called by NXSTAG before a further problem with its code.
void PLTRES(Kerlan& k, bool before_next, i32 kcont);

}  // namespace kerlan
