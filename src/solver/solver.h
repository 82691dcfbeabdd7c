// The finite-difference model of the wall and its iteration: the rigidity of the stations,
// the linearisation of the p-y curves, the five-diagonal solver and the convergence test,
// which ITINIT and ITERAT run in order.
#pragma once

#include "shared/flow.h"
#include "shared/state.h"

namespace kerlan {

// The iteration of a problem (iterate.cpp): its start, then linearise, solve, test and
// update the rigidity until the deflections close, fail or the iteration limit is reached.
void ITINIT(Kerlan& k);
Flow ITERAT(Kerlan& k);

// Station rigidity rule: EI of stations 0..NINC from the wall sections, with the curvature
// of the current Y for nonlinear sections.
void EIRULE(Kerlan& k);
// Zero rigidity at every tie back but the first (hinge option).
void HINGES(Kerlan& k);
// Rigidity update after a solve: the rule, then the hinges.
void EIUPD(Kerlan& k);

// QW, SW and SOILR from Q, S and the curve table at the current Y. Curves out of station
// order end the run.
Flow PYLIN(Kerlan& k);

// Forward elimination (RCA, RCB, RCC of nodes 3..NINC+5) and back substitution (new Y, the
// counts NTEXC and NDEXC, DYMAX and the monitoring line).
void FDELIM(Kerlan& k);
void FDBACK(Kerlan& k);
void FDSOLV(Kerlan& k);

// Verdict of the convergence test after a solve.
enum class Verdict { Failed, Converged, GoOn };
Verdict CONVRG(Kerlan& k);
// Weight of the relaxation with count a (0 for the first one of a problem).
double RELAXW(i32 a);

}  // namespace kerlan
