// The echo of the earth-pressure input: wall and water, surface pressure and surcharges,
// the working soil layers; then the two stops on unusable working layers.
#include <string_view>

#include "earthpressure/epress.h"
#include "textio/layout.h"
#include "textio/rterror.h"

namespace kerlan {

namespace {

constexpr const char* kWallHeading =
    R"(///TR6,"**************************************************"/TR6,"*                WALL INFORMATION                *"/TR6,"**************************************************"/)";
// Each value is followed by its unit-label fields, and the value list in wall_section must match
// these descriptors one for one. The water unit weight takes five label pieces (A4,A1,A2,A2,A1).
// The two slopes and the modification print with no unit.
constexpr const char* kWallBlock =
    R"(/TR6,"FREE HEIGHT OF WALL                    = ",1P,E10.3,A3/TR6,"WIDTH FOR EARTH PRESSURE, WA           = ",1P,E10.3,A3/TR6,"WIDTH FOR SOIL RESISTANCE, WP          = ",1P,E10.3,A3/TR6,"DEPTH TO THE WATER TABLE AT BACKFILL   = ",1P,E10.3,A3/TR6,"DEPTH TO THE WATER TABLE AT EXCAVATION = ",1P,E10.3,A3/TR6,"UNIT WEIGHT OF WATER                   = ",1P,E10.3,A4,A1,A2,A2,A1/TR6,"SLOPE OF THE BACKFILL (deg.)           = ",1P,E10.3/TR6,"SLOPE OF THE EXCAVATION GROUND (deg.)  = ",1P,E10.3/TR6,"MODIFICATION FOR ACTIVE EARTH PRESSURE = ",1P,E10.3/)";
constexpr const char* kSurchargeHeading =
    R"(//TR6,"**************************************************"/TR6,"*              SURCHARGE INFORMATION             *"/TR6,"**************************************************"/)";
// One value and five label pieces, which the six-item list in surcharge_section fills in that
// order.
constexpr const char* kSurfacePressure =
    R"(/TR6,"UNIFORM SURFACE PRESSURE     =",1P,E10.3,A4,A1,A2,A2,A1)";
// The load carries only the A4 force label, while both distances carry the A3 length label; the
// list at the default case follows this order.
constexpr const char* kPointBlock =
    R"(/TR6,"SURCHARGE LOADING NO.        = ",I10/TR6,"POINT LOAD                   = ",E10.3,A4/TR6,"HORIZONTAL DISTANCE BETWEEN  = ",E10.3,A3/TR6,"THE WALL AND SURCHARGE         "/TR6,"VERTICAL DISTANCE BETWEEN    = ",E10.3,A3/TR6,"THE WALL AND SURCHARGE         "/TR6,"FACTOR FOR SURCHARGE LOAD    = ",E10.3/)";
constexpr const char* kLineBlock =
    R"(/TR6,"SURCHARGE LOADING NO.        = ",I10/TR6,"LINE LOAD                    = ",E10.3,A4,A1,A2/TR6,"HORIZONTAL DISTANCE BETWEEN  = ",E10.3,A3/TR6,"THE WALL AND SURCHARGE         "/TR6,"VERTICAL DISTANCE BETWEEN    = ",E10.3,A3/TR6,"THE WALL AND SURCHARGE         "/TR6,"FACTOR FOR SURCHARGE LOAD    = ",E10.3/)";
// The strip load takes five label pieces, like the surface pressure, and adds the strip width
// before the two distances.
constexpr const char* kStripBlock =
    R"(/TR6,"SURCHARGE LOADING NO.        = ",I10/TR6,"STRIP LOAD                   = ",E10.3,A4,A1,A2,A2,A1/TR6,"WIDTH OF THE STRIP LOAD      = ",E10.3,A3/TR6,"HORIZONTAL DISTANCE BETWEEN  = ",E10.3,A3/TR6,"WALL AND MIDDLE OF STRIP WIDTH          "/TR6,"VERTICAL DISTANCE BETWEEN    = ",E10.3,A3/TR6,"THE WALL AND SURCHARGE         "/TR6,"FACTOR FOR SURCHARGE LOAD    = ",E10.3/)";
constexpr const char* kSoilHeading =
    R"(//TR6,"**************************************************"/TR6,"*                SOIL INFORMATION                *"/TR6,"**************************************************"/)";
// The English and SI headers differ only in their unit labels; soil_section picks one by IUNIT 1
// or 2.
constexpr const char* kSoilTableEnglish =
    R"(/TR7,"         TOTAL   COHESION/       TOTAL UNIT"/TR7,"LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP"/TR7,"NO.",TR6,"FT",TR8,"PSI",TR7,"DEG",TR5,"PCI",TR5,"T OR F",TR3,"FT")";
constexpr const char* kSoilTableSi =
    R"(/TR7,"         TOTAL   COHESION/       TOTAL UNIT"/TR7,"LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP"/TR7,"NO.",TR6," M",TR8,"kPa",TR7,"DEG",TR3,"kN/M^3",TR4,"T OR F",TR3," M")";
// One row per layer; L1 prints the drained flag as a single logical character.
constexpr const char* kSoilRow = R"(TR7,I3,F9.1,F10.1,F10.1,F9.3,TR5,L1,F10.2)";

constexpr i32 kStopNoExcavationLayer = 1;
constexpr i32 kStopTooManyLayers = 2;

// substr from position 0 never throws and clamps n to the size, so a label shorter than n is shown
// whole.
std::string_view first(std::string_view s, std::size_t n) {
  return s.substr(0, n);
}

void wall_section(Kerlan& k) {
  const EPWORK& w = k.epwork;
  const EPINP& e = k.epinp;
  const ULABELS& u = k.runcom.ULABEL;
  // English units show the depths in feet, the widths in inches.
  const i32 iunit = k.runcom.IUNIT;
  // With IUNIT 1 the depth label is the first three characters of ULENL; any other IUNIT uses
  // ULEN3.
  const std::string_view depth = iunit == 1 ? first(u.ULENL, 3) : std::string_view(u.ULEN3);
  // Only the free height and the two water-table depths pass through shown_depth; WA and WP print
  // as stored.
  const auto d = [&](double z) { return shown_depth(iunit, z); };
  write_layout(k.files.out, kWallHeading);
  write_layout(
      k.files.out, kWallBlock,
      {d(w.HFREW), depth, e.WA, u.ULEN3, e.WP, u.ULEN3, d(w.DWTBW), depth, d(e.DWTE), depth, w.GAMW,
       u.UFOR4, u.USLSH, u.ULEN2, u.UPOW, first(u.UCUB, 1), e.SLOPEB, e.SLOPEE, e.EPMOD});
}

// The echo of the surcharges; each point, line or strip load becomes the current
// surcharge. A load of any other code is echoed as the point load that the surcharge
// pressure takes it for, so that no load acts unseen, but leaves the current surcharge as
// it was.
void surcharge_section(Kerlan& k) {
  // Not const, because the loop writes the current surcharge fields.
  EPWORK& w = k.epwork;
  const SURLD& s = k.surld;
  const ULABELS& u = k.runcom.ULABEL;
  TextOut& out = k.files.out;
  write_layout(out, kSurchargeHeading);
  write_layout(out, kSurfacePressure, {w.QUNIF, u.UFOR4, u.USLSH, u.ULEN2, u.UPOW, u.USQ});
  // Loads are numbered from 1. With NSUR <= 0 only the surface pressure is echoed.
  for (i32 i = 1; i <= s.NSUR; ++i) {
    switch (s.KSUR(i)) {
      case 2:
        w.QLINE = s.SQ(i);
        w.XH = s.SXH(i);
        // Zeroing the other two magnitudes leaves one kind of load active. BSTRIP is not reset
        // here or for a point load.
        w.QPOINT = w.QSTRIP = 0.0;
        write_layout(
            out, kLineBlock,
            {i, w.QLINE, u.UFOR4, u.USLSH, u.ULEN2, w.XH, u.ULEN3, s.SYV(i), u.ULEN3, s.SFAC(i)});
        break;
      case 3:
        // For example, with codes 3 then 1, the loop ends with QPOINT = SQ(2), XH = SXH(2) and
        // QSTRIP = 0, while BSTRIP still holds SBW(1).
        w.QSTRIP = s.SQ(i);
        w.BSTRIP = s.SBW(i);
        w.XH = s.SXH(i);
        w.QPOINT = w.QLINE = 0.0;
        write_layout(out, kStripBlock,
                     {i, w.QSTRIP, u.UFOR4, u.USLSH, u.ULEN2, u.UPOW, u.USQ, w.BSTRIP, u.ULEN3,
                      w.XH, u.ULEN3, s.SYV(i), u.ULEN3, s.SFAC(i)});
        break;
      case 1:
        w.QPOINT = s.SQ(i);
        w.XH = s.SXH(i);
        w.QLINE = w.QSTRIP = 0.0;
        // Code 1 shares the echo with unknown codes. That echo reads s, not w, so an unknown code
        // prints its own values without changing w.
        [[fallthrough]];
      default:
        write_layout(out, kPointBlock,
                     {i, s.SQ(i), u.UFOR4, s.SXH(i), u.ULEN3, s.SYV(i), u.ULEN3, s.SFAC(i)});
        break;
    }
  }
}

void soil_section(Kerlan& k) {
  const EPWORK& w = k.epwork;
  TextOut& out = k.files.out;
  write_layout(out, kSoilHeading);
  const i32 iunit = k.runcom.IUNIT;
  // The heading is always written; any IUNIT other than 1 or 2 skips the table and its rows.
  if (iunit != 1 && iunit != 2) return;
  write_layout(out, iunit == 1 ? kSoilTableEnglish : kSoilTableSi);
  // NL < 1 leaves the table header with no rows.
  for (i32 L = 1; L <= w.NL; ++L)
    write_layout(out, kSoilRow,
                 {L, shown_depth(iunit, w.THK(L)), w.COH(L), w.PHI(L), w.GAM(L),
                  Val::logical(w.LDRAIN(L)), shown_depth(iunit, w.ZTOP(L))});
}

}  // namespace

void OUTPT(Kerlan& k) {
  wall_section(k);
  surcharge_section(k);
  soil_section(k);
  // The whole echo is written before either check, so the output shows the input that led to the
  // stop. The LP check comes before the LOVER check.
  if (k.epwork.LP <= 0) stop_code(kStopNoExcavationLayer);
  if (k.epwork.LOVER) stop_code(kStopTooManyLayers);
}

}  // namespace kerlan
