// Vertical stress at the top of every working layer and its earth-pressure coefficients,
// with the overburden and coefficient tables and the backfill-slope warning.
#include <cmath>
#include <string_view>

#include "earthpressure/epress.h"
#include "shared/soilcodes.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr const char* kOverburdenHeading =
    R"(//TR6,"**************************************************"/TR6,"*            EFFECTIVE OVERBURDEN STRESS         *"/TR6,"**************************************************"//TR6,"          DEPTH                     STRESS       ")";
constexpr const char* kOverburdenUnits = R"(TR16,A3,TR22,A4,A1,A2,A2,A1)";
constexpr const char* kOverburdenRow = R"(TR12,1P,E10.3,TR17,1P,E10.3)";
constexpr const char* kCoefficientHeading =
    R"%(//TR6,"**************************************************"/TR6,"* ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *"/TR6,"**************************************************"//TR6,"  LAYER         ACTIVE EARTH     PASSIVE EARTH(*)","  OPTIONAL EARTH(**)"/TR6,"   NO.          COEFFICIENT       COEFFICIENT    ","   COEFFICIENT  ")%";
constexpr const char* kCoefficientRow = R"(TR10,I2,TR9,1P,E10.3,TR8,1P,E10.3,TR8,1P,E10.3)";
constexpr const char* kNotes =
    R"%(/TR6,"NOTES:"/TR6,"(*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR ","REFERENCE, "/TR6,"     IT IS NOT USED FOR ANALYSIS"/TR6,"(**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE"," ACTIVE PRESSURE "/TR6,"     IF IT IS DIFFERENT THAN ZERO")%";
constexpr const char* kSlopeWarning =
    R"(//"**** WARNING ******"/"THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.")";

// An optional coefficient counts from this value on.
constexpr double kNoOptional = double(1e-7f);

// The water flags, the vertical stresses and the overburden table.
void overburden(Kerlan& k) {
  EPWORK& w = k.epwork;
  const ULABELS& u = k.runcom.ULABEL;
  const i32 nl = w.NL;
  for (i32 L = 1; L <= nl; ++L)
    w.LSUB(L) = std::fabs(w.ZTOP(L) - w.DWTBW) < kLayerTol || w.ZTOP(L) > w.DWTBW;

  w.SIGVP(1) = w.QUNIF;
  for (i32 L = 1; L <= nl - 1; ++L) w.SIGVP(L + 1) = w.SIGVP(L) + w.THK(L) * w.GAM(L);

  write_layout(k.files.out, kOverburdenHeading);
  write_layout(k.files.out, kOverburdenUnits,
               {std::string_view(u.ULENS).substr(0, 3), u.UFOR4, u.USLSH, u.ULEN2, u.UPOW, u.USQ});
  for (i32 L = 1; L <= nl; ++L) {
    if (w.LSUB(L)) w.SIGVP(L) = w.SIGVP(L) - (w.ZTOP(L) - w.DWTBW) * w.GAMW;
    write_layout(k.files.out, kOverburdenRow, {shown_depth(k.runcom.IUNIT, w.ZTOP(L)), w.SIGVP(L)});
  }

  // An undrained layer in the water carries the total stress at its top: one with an
  // optional coefficient, and one above the excavation level, whose active pressure then
  // goes on from the total stress of the layers above it.
  for (i32 L = 1; L <= nl; ++L) {
    const bool total = w.KOPT(L) > kNoOptional || L < w.LP;
    if (total && !w.LDRAIN(L) && w.LSUB(L))
      w.SIGVP(L) = w.SIGVP(L) + (w.ZTOP(L) - w.DWTBW) * w.GAMW;
  }
}

// The coefficients of every layer and their table.
void coefficients(Kerlan& k) {
  EPWORK& w = k.epwork;
  const double beta = k.epinp.SLOPEB;
  const bool sloping = std::fabs(beta) > 0.0;
  const double cb = std::cos(beta / kDegPerRad);
  write_layout(k.files.out, kCoefficientHeading);
  for (i32 L = 1; L <= w.NL; ++L) {
    const double phi = w.PHI(L);
    const double t = std::tan((45.0 - 0.5 * phi) / kDegPerRad);
    if (sloping && phi > std::fabs(beta)) {
      const double cphi = std::cos(phi / kDegPerRad);
      const double r = std::sqrt(cb * cb - cphi * cphi);
      const double ka = cb * (cb - r) / (cb + r);
      w.KA(L) = ka;
      w.SQKA(L) = std::sqrt(ka);
    } else {
      w.KA(L) = t * t;
      w.SQKA(L) = t;
      if (sloping && soil_code(w.IDSOIW(L)).slope_warning && w.HFREW > w.ZTOP(L)) {
        write_layout(k.files.mon, kSlopeWarning);
        write_layout(k.files.out, kSlopeWarning);
      }
    }
    const double tp = std::tan((0.5 * phi + 45.0) / kDegPerRad);
    w.SQKP(L) = tp;
    w.KP(L) = tp * tp;
    w.K0(L) = 1.0 - std::sin(phi / kDegPerRad);
    write_layout(k.files.out, kCoefficientRow, {L, w.KA(L), w.KP(L), w.KOPT(L)});

    if (w.KOPT(L) > kNoOptional) {
      w.KA(L) = w.KOPT(L);
      w.SQKA(L) = 0.0;  // no cohesion term with an optional coefficient
    }
    if (w.KEPOP == 5) w.KA(L) = w.KOPT(L);
  }
  write_layout(k.files.out, kNotes);
}

}  // namespace

void START(Kerlan& k) {
  overburden(k);
  coefficients(k);
}

}  // namespace kerlan
