// The phases of a problem, in the order RWMAIN runs them, grouped by the file that holds
// them. A phase that can end the run returns a Flow.
#pragma once

#include "report/report.h"
#include "shared/flow.h"
#include "shared/state.h"
#include "solver/solver.h"

namespace kerlan {

// Start of a call, continuation, end of the run (rwmain.cpp, names.cpp).
void RDNAMS(Kerlan& k);
void RUNINI(Kerlan& k);
void RWMAIN(Kerlan& k);
Flow NXSTAG(Kerlan& k);
void FINISH(Kerlan& k);

// Problem header, control record and wall record (header.cpp, wallrec.cpp). A tie-back
// count beyond the tables ends the run where the control record is read.
Flow RDCTRL(Kerlan& k);
void BANNER(Kerlan& k);
void DATHDR(Kerlan& k);
void TITLES(Kerlan& k);
void ECHCTL(Kerlan& k);
Flow RDWALL(Kerlan& k);

// Specified deflections and slopes (specpoints.cpp).
Flow RDSPEC(Kerlan& k);
void NODCLR(Kerlan& k);

// Wall sections and cross sections (wallsections.cpp); their echo, ECHWS, ECHXSC and
// XSPROP, is the report's (report/report.h).
Flow RDWSEC(Kerlan& k);
Flow RDXSEC(Kerlan& k);

// Nonlinear flexural rigidity tables (eitables.cpp).
Flow RDUEI(Kerlan& k);
void ECHUEI(Kerlan& k);
Flow RDMPHI(Kerlan& k);
void ECHGEI(Kerlan& k);
Flow EITABS(Kerlan& k);

// Stiffness-and-load table with the tie-back records (stiffload.cpp), tie-back echo and
// p-y modification factors (tiebacks.cpp).
Flow STFLOD(Kerlan& k);
// End-of-table check: nothing of the table may lie beyond the last station.
Flow TBLCHK(Kerlan& k);
void TIEBCK(Kerlan& k);
Flow RDPYF(Kerlan& k);

// Soil data records (soildata.cpp), earth-pressure loads (eploads.cpp).
Flow RDSOIL(Kerlan& k);
Flow EPDIST(Kerlan& k);
Flow EPSURC(Kerlan& k);  // surcharge pressures added to a pressure table
Flow PRSLOD(Kerlan& k);

// p-y curve intake (pyintake.cpp).
Flow PYINTK(Kerlan& k);  // the source of the curves: PYUSER, PYGENR, PYMIXR or none
Flow PYUSER(Kerlan& k);
Flow PYGENR(Kerlan& k);
Flow PYMIXR(Kerlan& k);
// The read-back of the p-y curve file that PYGEN wrote into the curve table, with its p-y
// block: the generated curves alone (PYGENR), or behind the user-specified ones (mixed).
Flow PYREAD(Kerlan& k, bool mixed);

// Iteration (solver/solver.h): ITINIT, then ITERAT with PYLIN, FDSOLV, CONVRG and EIUPD.
// Results (report/report.h): RESSTA, then RESTAB and REACTS unless the problem failed.
// Plot output file (report/report.h): PLTNOE, PLTPRS and PLTRES.

}  // namespace kerlan
