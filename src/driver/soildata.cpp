// The soil data records: free height, widths, water tables, slopes, surface pressure,
// surcharges and soil layers. They are read here without an echo; the earth-pressure and
// p-y generations echo what they use.
#include "driver/phases.h"
#include "shared/messages.h"
#include "textio/freeform.h"

namespace kerlan {

namespace {

// SI input gives the surcharge distances in millimetres.
constexpr double kMmPerM = 1000.0;

void read_surcharges(Kerlan& k) {
  SURLD& s = k.surld;
  const bool si = k.runcom.IUNIT == 2;
  for (int i = 1; i <= s.NSUR; ++i) {
    read_free(k.files.inp, {fi(s.KSUR(i)), fr(s.SQ(i)), fr(s.SXH(i)), fr(s.SBW(i)), fr(s.SYV(i)),
                            fr(s.SFAC(i))});
    if (si) {
      s.SXH(i) = s.SXH(i) / kMmPerM;
      s.SBW(i) = s.SBW(i) / kMmPerM;
      s.SYV(i) = s.SYV(i) / kMmPerM;
    }
  }
}

// Each layer: its code and bottom depth, its six top values, its six bottom values. The
// thickness is taken from the bottom depths.
void read_layers(Kerlan& k) {
  EPINP& e = k.epinp;
  double zprev = 0.0;
  for (int i = 1; i <= e.NLAYER; ++i) {
    double zbot = zprev;
    read_free(k.files.inp, {fi(e.IDSOIL(i)), fr(zbot)});
    read_free(k.files.inp, {fr(e.GAMT(i)), fr(e.STRT(i)), fr(e.PHIT(i)), fr(e.E50T(i)),
                            fr(e.KSUBT(i)), fr(e.KOPTT(i))});
    read_free(k.files.inp, {fr(e.GAMB(i)), fr(e.STRB(i)), fr(e.PHIB(i)), fr(e.E50B(i)),
                            fr(e.KSUBB(i)), fr(e.KOPTB(i))});
    e.THICK(i) = zbot - zprev;
    zprev = zbot;
  }
}

}  // namespace

Flow RDSOIL(Kerlan& k) {
  EPINP& e = k.epinp;
  TextIn& in = k.files.inp;
  read_free(in, {fr(e.HFREE), fr(e.WA), fr(e.WP), fr(e.DWTB), fr(e.DWTE), fr(e.EPMOD), fi(e.KWAT),
                 fr(e.SLOPEB), fr(e.SLOPEE)});
  k.runcom.WCUR = e.WA;
  k.pymod.KCONT = 1;
  k.pymod.BREF = k.runcom.IUNIT == 2 ? double(0.0254f) * 12.0 : 12.0;

  read_free(in, {fr(e.QSURF), fr(e.SXH0), fr(e.SQP0), fr(e.SQL0), fr(e.SQS0), fr(e.SBW0)});
  // The counts are stored only once they fit their tables: later problems and calls work
  // with what is stored.
  i32 nsur = k.surld.NSUR;
  read_free(in, {fi(nsur)});
  if (nsur > kMaxSurch) return too_much_data(k);
  k.surld.NSUR = nsur;
  read_surcharges(k);

  i32 nlayer = e.NLAYER;
  read_free(in, {fi(nlayer), fi(k.runcom.KLOAD), fr(k.runcom.CYCLES)});
  if (nlayer > kMaxLayers) return too_much_data(k);
  e.NLAYER = nlayer;
  read_layers(k);
  return Flow::Go;
}

}  // namespace kerlan
