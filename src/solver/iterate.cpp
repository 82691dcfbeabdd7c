// The iteration of a problem: its start, then linearise, solve, test and update the
// rigidity until the deflections close, fail or the iteration limit is reached.
#include <algorithm>

#include "solver/solver.h"
#include "textio/layout.h"

namespace kerlan {

void ITINIT(Kerlan& k) {
  NODES& nd = k.nodes;
  ITERST& it = k.iter;
  const int ninc = k.runcom.NINC;
  if (k.ctrl.NWS > 0) it.NWSEI = std::min<i32>(k.ctrl.NWS, kMaxWallSect);
  // The curvatures of nonlinear sections come from the deflections still held in Y: those
  // of the problem solved last.
  EIRULE(k);
  HINGES(k);
  for (int j = 1; j <= ninc + 7; ++j) nd.Y(j) = 0.0;

  TextOut& out = k.files.out;
  if (k.ctrl.KSTAGE > 1)
    write_layout(out, R"(/TR6,"Stage No :",I2,TR2,A70)", {k.call.NPROB, k.call.TITLE1});
  else if (k.call.NPROB == 1)
    write_layout(out, R"(/TR6,A70)", {k.prob.TITLE});
  else
    write_layout(out, R"(/TR6,"Long Term :",TR2,A70)", {k.call.TITLE1});

  TextOut& mon = k.files.mon;
  write_layout(
      mon,
      R"(//"     ITERATION MONITORING"/"     --------------------"//"    ITER     NODES      MAX. CHANGE     DEF.  ","      DEF.        DEF.        DEF. "/"            EXC. TOL.    DEFLECTION    NODE 0 ","     NODE 1      NODE 2      NODE 3"/"    ----    ---------   -----------    ------ ","     ------      ------      ------")");
  if (k.wall.ITMAX == 0) {
    write_layout(mon, R"(/"                    ")");
    it.ITLIM = 1;
  } else {
    it.ITLIM = k.wall.ITMAX;
    for (int j = 1; j <= ninc + 7; ++j) nd.YM1(j) = nd.Y(j);
  }
  it.ITER = 1;
  it.NRELAX = 0;
}

Flow ITERAT(Kerlan& k) {
  ITERST& it = k.iter;
  for (;;) {
    if (PYLIN(k) != Flow::Go) {
      // The run ends inside the iteration: the results block is written as for a problem
      // whose results were written.
      k.call.KFAIL = 0;
      return Flow::Finish;
    }
    FDSOLV(k);
    if (k.wall.ITMAX == 0) {
      it.outcome = Outcome::SingleSolve;
      it.reported = 0;
      return Flow::Go;
    }
    switch (CONVRG(k)) {
      case Verdict::Failed:
        it.outcome = Outcome::DeflectionFailure;
        it.reported = it.ITER;
        return Flow::Go;
      case Verdict::Converged:
        it.outcome = Outcome::Converged;
        it.reported = it.ITER;
        return Flow::Go;
      case Verdict::GoOn:
        break;
    }
    EIUPD(k);
    // The next iteration would pass the limit (tested before the count is raised, which
    // the largest limit would overflow).
    if (it.ITER >= it.ITLIM) {
      it.outcome = Outcome::IterationLimit;
      it.reported = it.ITLIM;
      return Flow::Go;
    }
    ++it.ITER;
  }
}

}  // namespace kerlan
