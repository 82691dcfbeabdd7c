// The problem loop: every phase of a problem in its order and under its condition, the
// continuation code and the end of the run.
#include "driver/phases.h"
#include "shared/workvec.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

// A problem without wall sections leaves this mark before its p-y curves.
constexpr const char* kEmptyMark = R"(/"                    ")";

// Steps 7 to 18: the records of a problem with wall sections.
Flow wall_section_phases(Kerlan& k) {
  const i32 kepop = k.epwork.KEPOP;
  Flow f;
  if ((f = RDWSEC(k)) != Flow::Go) return f;
  if ((f = RDXSEC(k)) != Flow::Go) return f;
  ECHXSC(k);
  XSPROP(k);
  if (k.ctrl.NUEI > 0) {
    if ((f = RDUEI(k)) != Flow::Go) return f;
    ECHUEI(k);
  }
  if ((f = RDMPHI(k)) != Flow::Go) return f;
  ECHGEI(k);
  if ((f = EITABS(k)) != Flow::Go) return f;
  if ((f = STFLOD(k)) != Flow::Go) return f;
  if (k.ctrl.NTIEB > 0) TIEBCK(k);
  if ((f = RDPYF(k)) != Flow::Go) return f;
  if (kepop == 0) PLTNOE(k);
  if (kepop == 1)
    if ((f = EPDIST(k)) != Flow::Go) return f;
  if (kepop >= 2 || k.ctrl.KPYOP == 2)
    if ((f = RDSOIL(k)) != Flow::Go) return f;
  if (kepop >= 2) {
    if ((f = EPDIST(k)) != Flow::Go) return f;
  } else if (kepop == 1 && k.surld.NSUR > 0 && k.pymod.NPD > 0) {
    if ((f = EPSURC(k)) != Flow::Go) return f;
  }
  return PRSLOD(k);
}

// Steps 1 to 22 of one problem.
Flow problem_phases(Kerlan& k) {
  Flow f;
  if ((f = RDCTRL(k)) != Flow::Go) return f;
  BANNER(k);
  DATHDR(k);
  TITLES(k);
  ECHCTL(k);
  if ((f = RDWALL(k)) != Flow::Go) return f;
  if ((f = RDSPEC(k)) != Flow::Go) return f;
  NODCLR(k);
  if (k.ctrl.NWS < 0) return Flow::Finish;
  if (k.ctrl.NWS == 0) {
    write_layout(k.files.out, kEmptyMark);
  } else if ((f = wall_section_phases(k)) != Flow::Go) {
    return f;
  }
  if ((f = PYINTK(k)) != Flow::Go) return f;
  ITINIT(k);
  if ((f = ITERAT(k)) != Flow::Go) return f;
  RESSTA(k);
  if (problem_failed(k.iter)) {
    k.call.KFAIL = 1;
    ++k.call.no_results;
  } else {
    RESTAB(k);
    REACTS(k);
    k.call.KFAIL = 0;
  }
  k.prob.RESULT = true;
  return NXSTAG(k);
}

// One problem. It counts as one without results when the run ends before them, and so does
// a run that cannot go on to the further problem it was asked for.
Flow run_problem(Kerlan& k) {
  k.prob.RESULT = false;
  const Flow f = problem_phases(k);
  if (f == Flow::Return || (f == Flow::Finish && !k.prob.RESULT)) ++k.call.no_results;
  return f;
}

}  // namespace

Flow NXSTAG(Kerlan& k) {
  read_free(k.files.inp, {fi(k.prob.KCONT)});
  if (k.prob.KCONT == k.ctrl.KSTAGE || k.prob.KCONT == 0) return Flow::Finish;
  PLTRES(k, true, k.prob.KCONT);
  if (k.prob.ALLOC) {
    i32 status = 0;
    STAFRE(k.epdiag, status);
    k.prob.ALLOC = false;
    if (status != 0) return Flow::Return;
  }
  return Flow::Go;
}

void FINISH(Kerlan& k) {
  for (TextOut* f : {&k.files.out, &k.files.mon})
    write_layout(*f, R"(//"     END OF ANALYSIS                             ")");
  PLTRES(k, false, k.prob.KCONT);
  k.files.out.close();
  k.files.inp.close();
  k.files.plt.close();
  if (k.files.names.is_open()) k.files.names.close();
  k.files.mon.close();
  if (stavec_allocated(k.epdiag)) {
    i32 status = 0;
    STAFRE(k.epdiag, status);
  }
  k.prob.ALLOC = false;
}

void RWMAIN(Kerlan& k) {
  RDNAMS(k);
  RUNINI(k);
  for (;;) {
    switch (run_problem(k)) {
      case Flow::Go:
        continue;
      case Flow::Finish:
        FINISH(k);
        return;
      case Flow::Return:
        // The files stay open, but nothing written so far may be lost when the host
        // ends without another call.
        for (TextOut* f : {&k.files.out, &k.files.plt, &k.files.mon}) f->flush();
        return;
    }
  }
}

}  // namespace kerlan
