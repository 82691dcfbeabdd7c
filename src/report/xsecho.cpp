#include "driver/phases.h"

namespace kerlan {

void ECHWS(Kerlan&) {}

void ECHXSC(Kerlan&) {}

namespace {

// The kinds of cross sections that the EI echoes ask about.
void count_xsec_kinds(Kerlan& k) {
  XSCNT c;
  for (int j = 1; j <= k.xsec.NXS; ++j) {
    if (k.xsec.XSNLF(j) == 0) {
      ++c.NELAS;
    } else {
      ++c.NNONL;
      if (k.xsec.XSNLT(j) == 10) ++c.NTYP10;
      else ++c.NOTHER;
    }
  }
  k.xscnt = c;
}

}  // namespace

void XSPROP(Kerlan& k) { count_xsec_kinds(k); }

}  // namespace kerlan
