// The earth-pressure loads: the pressure distribution of a problem, from a pressure table
// of the input data file or read back from the earth-pressure generation, turned into
// station loads by linear interpolation over depth.
#include "driver/eploads.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "driver/phases.h"
#include "driver/pyep4.h"
#include "earthpressure/epress.h"
#include "shared/messages.h"
#include "shared/workvec.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr i32 kTableRows = 2000;

constexpr const char* kTableHeading =
    R"(//TR6,"**************************************************"/TR6,"*        SPECIFIED ACTIVE EARTH PRESSURE         *"/TR6,"**************************************************"/)";
constexpr const char* kColumnHeading =
    R"(//TR8," DEPTH         ACTIVE EARTH PRESSURE"/TR8,TR1,A3,TR17,A4,A1,A2/TR8,"--------       ------------------------")";
constexpr const char* kEchoRow = R"(TR5,1P,E12.5,TR8,1P,E12.5)";

// Generated distributions longer than this are echoed thinned.
constexpr i32 kFullEcho = 50;

// Row step of the echo of a generated distribution, by unit system.
i32 echo_step(i32 iunit, i32 npd) {
  if (npd <= kFullEcho) return 1;
  if (iunit == 1) return 6;
  if (iunit == 2) return 4;
  return 1;
}

void column_heading(Kerlan& k, std::string_view depth_label) {
  const ULABELS& u = k.runcom.ULABEL;
  write_layout(k.files.out, kColumnHeading, {depth_label, u.UFOR4, u.USLSH, u.ULEN2});
}

// The last station that takes a load (sL), from slast, the last row's depth over h: the
// station nearest to that depth. A generated distribution counts its rows per unit of depth
// while each layer spaces its own, so its last row may lie a fraction of a row below the
// tip: it loads no station past the wall. A table that reaches past the wall is left to the
// end-of-table check. One past the last node when the station has no room in the node arrays.
i32 last_loaded_station(double slast, i32 kepop, i32 ninc) {
  if (kepop >= 2 && slast >= ninc + 0.5) return ninc;
  if (!(slast < kNodes - 4 + 0.5)) return kNodes - 3;
  return slast < -1.0 ? -1 : static_cast<i32>(std::lround(slast));
}

}  // namespace

Flow EPTABL(Kerlan& k) {
  i32 status = 0;
  STALOC(k.epdiag, kTableRows, status);
  if (status != 0) return too_much_data(k);
  k.prob.ALLOC = true;

  write_layout(k.files.out, kTableHeading);
  column_heading(k, k.runcom.ULABEL.ULEN3);
  i32 npd = k.pymod.NPD;
  read_free(k.files.inp, {fi(npd)});
  if (npd > kTableRows) return too_much_data(k);
  k.pymod.NPD = npd;

  EPDIAG& d = k.epdiag;
  const double h = k.runcom.HINC;
  for (i32 i = 1; i <= npd; ++i) {
    read_free(k.files.inp, {fr(row(d.ZP, i)), fr(row(d.PLOAD, i))});
    row(d.PACT, i) = row(d.PLOAD, i);
    write_layout(k.files.out, kEchoRow, {row(d.ZP, i), row(d.PLOAD, i)});
    row(d.PLOAD, i) = row(d.PLOAD, i) * h;
  }
  k.call.NPLOT = npd;
  k.call.NSTEP = 1;
  return Flow::Go;
}

Flow EPSURC(Kerlan& k) {
  EPDIAG& d = k.epdiag;
  const double h = k.runcom.HINC;
  k.epwork.HFREW = k.epinp.HFREE;
  for (i32 i = 1; i <= k.pymod.NPD; ++i) {
    SURCHP(k, row(d.ZP, i));
    row(d.PSURU, i) = k.epwork.QPRE * k.runcom.WCUR;
    row(d.PLOAD, i) = (row(d.PACT, i) + row(d.PSURU, i)) * h;
  }
  return Flow::Go;
}

Flow EPREAD(Kerlan& k) {
  column_heading(k, std::string_view(k.runcom.ULABEL.ULENS).substr(0, 3));
  TextIn f;
  f.open(k.scrfn.name[1], unit::kPressure);
  EPDIAG& d = k.epdiag;
  i32 npd = k.pymod.NPD;
  read_free(f, {fi(npd)});
  if (npd > static_cast<long long>(d.ZP.size())) {
    f.close();
    return too_much_data(k);
  }
  k.pymod.NPD = npd;

  // The file is for a wall of unit width: each row takes the width in use, which turns
  // from the earth-pressure width to the soil-resistance width below the excavation.
  std::vector<double>* const scaled[] = {&d.PTOT,  &d.PACT, &d.PSURU, &d.PPASS, &d.PREST,
                                         &d.PSOIL, &d.PWAT, &d.PUNIF, &d.PSUR,  &d.PENV};
  for (i32 i = 1; i <= npd; ++i) {
    read_free(f, {fr(row(d.ZP, i)), fr(row(d.PLOAD, i)), fr(row(d.PACT, i)), fr(row(d.PSURU, i)),
                  fr(row(d.PPASS, i)), fr(row(d.PREST, i)), fr(row(d.PSOIL, i)), fr(row(d.PWAT, i)),
                  fr(row(d.PUNIF, i)), fr(row(d.PSUR, i)), fr(row(d.PENV, i)), fr(row(d.PTOT, i))});
    if (row(d.ZP, i) > k.soilpr.HEXC) k.runcom.WCUR = k.epinp.WP;
    const double w = k.runcom.WCUR;
    row(d.PLOAD, i) = row(d.PTOT, i) * w;
    for (std::vector<double>* c : scaled) row(*c, i) = row(*c, i) * w;
  }

  const bool english = k.runcom.IUNIT == 1;
  k.call.NSTEP = echo_step(k.runcom.IUNIT, npd);
  k.call.NPLOT = each_thinned_row(npd, k.call.NSTEP, [&](i32 i) {
    const double z = english ? row(d.ZP, i) / 12 : row(d.ZP, i);
    write_layout(k.files.out, kEchoRow, {z, row(d.PLOAD, i)});
  });
  const double h = k.runcom.HINC;
  for (i32 i = 1; i <= npd; ++i) row(d.PLOAD, i) = row(d.PLOAD, i) * h;
  f.close();
  return Flow::Go;
}

Flow EPDIST(Kerlan& k) {
  const i32 kepop = k.epwork.KEPOP;
  if (kepop <= 0) return Flow::Go;
  if (kepop == 1) return EPTABL(k);
  // EPRESS takes the work vectors itself. When it cannot, the run ends with the storage
  // message, as for a pressure table. Its pressure distribution file is read only when this
  // problem wrote it (an earlier problem's may still be there).
  const EPEND end = EPRESS(k);
  if (end.STATUS != 0) return too_much_data(k);
  k.prob.ALLOC = true;
  if (!end.WRITTEN) return too_much_data(k);
  return EPREAD(k);
}

Flow EPLOAD(Kerlan& k) {
  EPDIAG& d = k.epdiag;
  const i32 npd = k.pymod.NPD;
  for (i32 i = 1; i <= npd; ++i) row(d.PYQ, i) = 0.0;
  if (npd < 1) return Flow::Go;  // no rows: no load

  const double h = k.runcom.HINC;
  const i32 sl = last_loaded_station(row(d.ZP, npd) / h, k.epwork.KEPOP, k.runcom.NINC);
  if (sl > kNodes - 4) return too_much_data(k);

  // A station above the first row takes the first row's value; below the last row the
  // value of the station above is kept (station 1, which has none, takes the last row's).
  // With KEPOP 4 the loop reaches every station of a curve, also below the last row.
  const bool ep4 = k.epwork.KEPOP == 4;
  const i32 end = ep4 ? std::max(sl + 1, pyep4_station(k)) : sl + 1;
  double v = row(d.PLOAD, npd);
  for (i32 s = 1; s <= end; ++s) {
    const double zs = s * h;
    if (zs <= row(d.ZP, 1)) {
      v = row(d.PLOAD, 1);
    } else {
      i32 j = 2;
      while (j <= npd && row(d.ZP, j) < zs) ++j;
      if (j <= npd) {
        const double z0 = row(d.ZP, j - 1), p0 = row(d.PLOAD, j - 1);
        v = p0 + (row(d.PLOAD, j) - p0) * (zs - z0) / (row(d.ZP, j) - z0);
      }
    }
    bool takes_load = true;
    if (ep4) {
      const Flow f = PYEP4(k, s, zs, takes_load);
      if (f != Flow::Go) return f;
    }
    if (takes_load && s <= sl) k.nodes.Q(s + 4) += v;
  }
  return Flow::Go;
}

Flow PRSLOD(Kerlan& k) {
  if (k.epwork.KEPOP >= 1) {
    PLTPRS(k);
    const Flow f = EPLOAD(k);
    if (f != Flow::Go) return f;
  }
  return TBLCHK(k);
}

}  // namespace kerlan
