// Nonlinear flexural rigidity: the user-defined EI sets, the moment-curvature table of
// every cross section, their echoes, and the sets given to the user-defined-EI sections.
#include <algorithm>

#include "driver/phases.h"
#include "report/writers.h"
#include "shared/messages.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr i32 kUserEI = 10;  // nonlinear type of a section with a user-defined EI set

// The echo of one set of points (moment, curvature) under its number n.
template <class Moment, class Curvature>
void echo_set(Kerlan& k, i32 n, double thrust, int npts, Moment m, Curvature phi) {
  TextOut& out = k.files.out;
  const ULABELS& u = k.runcom.ULABEL;
  write_layout(out, R"(/TR5,"   SET          =  ",I5)", {n});
  write_layout(out, R"(/TR5,"   AXIAL THRUST =  ",F10.4,TR2,A4)", {thrust, u.UFOR4});
  write_layout(out, R"(/TR5,"   N  ",TR9," CURVATURE ",TR7," MOMENT ",TR7,"   EI   ")");
  write_layout(out, R"(TR5,TR8,TR9,"RAD/",A2,TR9,A4,"-",A2,TR9,A4,"-",A2,"**2")",
               {u.ULEN2, u.UFOR4, u.ULEN2, u.UFOR4, u.ULEN2});
  for (int p = 1; p <= npts; ++p) {
    WBLANK(out, 5);
    WINT(out, 5, p);
    WBLANK(out, 4);
    WREAL(out, 14, 5, phi(p));
    WBLANK(out, 4);
    WREAL(out, 14, 5, m(p));
    WBLANK(out, 4);
    if (phi(p) > 0.0) WREAL(out, 14, 5, m(p) / phi(p));
    WEOL(out);
  }
}

bool user_ei_section(const XSEC& x, int j) {
  return x.XSNLF(j) == 1 && x.XSNLT(j) == kUserEI;
}

}  // namespace

Flow RDUEI(Kerlan& k) {
  const i32 nuei = k.ctrl.NUEI;
  if (nuei <= 0) return Flow::Go;
  if (nuei > kMaxUei) return too_much_data(k);
  UEISET& u = k.uei;
  TextIn& in = k.files.inp;
  i32 unused = 0;
  read_free(in, {fi(unused)});
  for (int n = 1; n <= nuei; ++n) {
    read_free(in, {fr(u.UEIAX(n))});
    // A count beyond the room never enters the table, where a later call would find it.
    i32 npts = u.NUEIP(n);
    read_free(in, {fi(unused), fi(npts)});
    if (npts > kMaxUeiPts) return too_much_data(k);
    u.NUEIP(n) = npts;
    for (int m = 1; m <= u.NUEIP(n); ++m) read_free(in, {fr(u.UEIM(m, n)), fr(u.UEIPH(m, n))});
  }
  u.NREAD = std::max(u.NREAD, nuei);
  return Flow::Go;
}

void ECHUEI(Kerlan& k) {
  if (k.ctrl.NUEI <= 0) return;
  if (k.xscnt.NTYP10 > 0) {
    write_layout(k.files.out, R"(/TR5,"* USER DEFINED NONLINEAR EI *")");
    const UEISET& u = k.uei;
    // Set n is shown when cross section n (the same number) is a user-defined-EI section.
    for (int n = 1; n <= k.ctrl.NUEI; ++n) {
      if (!user_ei_section(k.xsec, n)) continue;
      echo_set(
          k, n, u.UEIAX(n), u.NUEIP(n), [&](int m) { return u.UEIM(m, n); },
          [&](int m) { return u.UEIPH(m, n); });
    }
  }
  WEOL(k.files.out);
}

Flow RDMPHI(Kerlan& k) {
  MCTAB& t = k.mctab;
  TextIn& in = k.files.inp;
  i32 unused = 0;
  for (int j = 1; j <= k.xsec.NXS; ++j) {
    read_free(in, {fi(unused), fi(t.NMCSET(j))});
    if (t.NMCSET(j) > kMaxMcSets) return too_much_data(k);
    for (int l = 1; l <= t.NMCSET(j); ++l) {
      MCSET& s = t.set(j, l);
      read_free(in, {fr(s.MCAX), fr(s.MCV2)});
      i32 npts = s.NMCPT;  // as for the user-defined sets
      read_free(in, {fi(unused), fi(npts)});
      if (npts > kMaxMcPts) return too_much_data(k);
      s.NMCPT = npts;
      for (int p = 1; p <= s.NMCPT; ++p) read_free(in, {fr(s.MCM(p)), fr(s.MCPHI(p))});
    }
  }
  return Flow::Go;
}

void ECHGEI(Kerlan& k) {
  if (k.xsec.NXS <= 0 || k.xscnt.NOTHER <= 0) return;
  write_layout(k.files.out, R"(/TR5,"* INTERNALLY GENERATED NONLINEAR EI *")");
  for (int j = 1; j <= k.xsec.NXS; ++j) {
    if (k.xsec.XSNLF(j) != 1 || k.xsec.XSNLT(j) == kUserEI) continue;
    const MCSET& s = k.mctab.set(j, 1);
    echo_set(
        k, j, s.MCAX, s.NMCPT, [&](int p) { return s.MCM(p); }, [&](int p) { return s.MCPHI(p); });
  }
  WEOL(k.files.out);
}

Flow EITABS(Kerlan& k) {
  const UEISET& u = k.uei;
  for (int j = 1; j <= k.xsec.NXS; ++j) {
    if (!user_ei_section(k.xsec, j)) continue;
    const i32 n = k.xsec.XSEIX(j);
    // The sets persist: a later problem may use a set an earlier one read.
    if (!in_range(n, 1, u.NREAD)) return too_much_data(k);
    k.mctab.NMCSET(j) = 1;
    MCSET& s = k.mctab.set(j, 1);
    s.MCAX = u.UEIAX(n);
    s.MCV2 = 0.0;
    s.NMCPT = u.NUEIP(n);
    for (int p = 1; p <= u.NUEIP(n); ++p) {
      s.MCM(p) = u.UEIM(p, n);
      s.MCPHI(p) = u.UEIPH(p, n);
    }
  }
  return Flow::Go;
}

}  // namespace kerlan
