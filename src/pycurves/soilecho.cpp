// The echo of the soil-layer model in the output file: the excavation level, the layers and
// their soil codes, the distributions of unit weight and strength, the reduction factors
// for closely spaced wall elements and the heading of the curves.
#include "pycurves/pygen.h"
#include "shared/constants.h"
#include "shared/soilcodes.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr const char* kBanner =
    R"(//TR6,"**************************************************"/TR6,"*        SOIL LAYERS AND STRENGTH DATA           *"/TR6,"**************************************************"/)";
constexpr const char* kSurface = R"(/TR9,"X AT THE SURFACE OF EXCAVATION SIDE     = ",F10.2,A3)";
constexpr const char* kLayerCount = R"(/TR9,I1," LAYER(S) OF SOIL")";
constexpr const char* kLayer = R"(/TR9,"LAYER",I3)";
constexpr const char* kSoil = R"(TR9,A)";  // the soil code's line
constexpr const char* kCyclic = R"(TR9,"              CYCLIC MODEL")";
constexpr const char* kUnitWeights =
    R"(//TR9,"DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH"/TR27,I2," POINTS"//TR16,"X,",A2,TR3,"WEIGHT,",A3,A1,A2,A2,A1)";
constexpr const char* kUnitWeightRow = R"(TR5,F15.4,1P,E15.4)";
constexpr const char* kStrengths =
    R"(//TR9,"DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH"/TR27,I2," POINTS"//TR16,"X,",A2,TR5,"S,",A3,A1,A2,A2,A1,TR6,"PHI,DEGREE ",TR6,"E50",TR3,TR3,"KPY,",A3,A1,A2,A2,A1,TR2)";
constexpr const char* kStrengthRow = R"(TR5,F15.2,TR2,1P,E13.4,TR2,0P,F13.3,1P,E15.4,TR2,1P,E13.4)";
constexpr const char* kStrengthRowNoE50 =
    R"(TR5,F15.2,TR2,1P,E13.4,TR2,0P,F13.3,TR7,"-----",TR3,TR2,1P,E13.4)";
constexpr const char* kReduction =
    R"(/TR9,"REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS"/TR7,"                                 "/TR7,"      DEPTH     P-FACTOR     Y-FACTOR        "/)";
constexpr const char* kReductionRow = R"(TR12,F7.2,TR4,F6.2,TR6,F6.2)";
constexpr const char* kCurves = R"(//TR8,"P-Y CURVES DATA"/)";

}  // namespace

// Writes the soil echo from the layer model already in k.soilpr: banner, excavation-level depth,
// one block per layer, then the unit-weight table and the strength table, in that fixed order.
void echo_soil_data(Kerlan& k) {
  TextOut& out = k.files.out;
  const SOILPR& m = k.soilpr;
  const ULABELS& u = k.runcom.ULABEL;
  const double hfree = k.epinp.HFREE;
  // Depths below the top of the wall, in feet in English units.
  auto depth = [&](double z) { return k.runcom.IUNIT == 1 ? (z + hfree) / 12 : z + hfree; };

  write_layout(out, kBanner);
  // The excavation surface is model depth 0, so this prints HFREE itself; with IUNIT 1 and HFREE
  // 120 it prints 10.00.
  write_layout(out, kSurface, {depth(0.0), u.ULENL});
  write_layout(out, kLayerCount, {m.NLPY});
  for (int L = 1; L <= m.NLPY; ++L) {
    write_layout(out, kLayer, {L});
    const SoilCode& soil = soil_code(m.IDSOIM(L));
    // A soil code with no echo text leaves its layer with only the "LAYER n" line.
    if (soil.echo != nullptr) write_layout(out, kSoil, {soil.echo});
    // The cyclic line appears only under cyclic loading (KLOAD 0) and only for codes that ask for
    // it.
    if (k.runcom.KLOAD == 0 && soil.cyclic_echo) write_layout(out, kCyclic);
  }

  // The row loop reads ZGAM and GAMZ from 1 to NGAM, so the count printed here matches the rows
  // below it.
  write_layout(out, kUnitWeights, {m.NGAM, u.ULENS, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW, u.UCUB});
  for (int j = 1; j <= m.NGAM; ++j)
    write_layout(out, kUnitWeightRow, {depth(m.ZGAM(j)), m.GAMZ(j)});

  write_layout(out, kStrengths,
               {m.NSTR, u.ULENS, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW, u.USQ, u.UFOR3, u.USLSH,
                u.ULEN2, u.UPOW, u.UCUB});
  for (int j = 1; j <= m.NSTR; ++j) {
    // PHIZ is held in radians, so it is turned back to degrees for the table.
    const double phi = m.PHIZ(j) * 180 / kPi;
    // An E50 at or below the single-precision 1e-6 prints dashes; that row takes four values
    // instead of five, to fit its own layout.
    if (m.E50Z(j) > double(1e-6f))
      write_layout(out, kStrengthRow, {depth(m.ZSTR(j)), m.STRZ(j), phi, m.E50Z(j), m.KPYZ(j)});
    else
      write_layout(out, kStrengthRowNoE50, {depth(m.ZSTR(j)), m.STRZ(j), phi, m.KPYZ(j)});
  }
}

// The reduction-factor table, with its heading, appears only when NPYME is nonzero; the curve-data
// heading is written either way.
void echo_curve_heading(Kerlan& k) {
  TextOut& out = k.files.out;
  const PYMOD& t = k.pymod;
  if (t.NPYME != 0) {
    write_layout(out, kReduction);
    // Each row gives one depth with its p-factor and y-factor, read from index 1 to NPYME.
    for (int i = 1; i <= t.NPYME; ++i)
      write_layout(out, kReductionRow, {t.ZPYM(i), t.PMULT(i), t.YMULT(i)});
  }
  write_layout(out, kCurves);
}

}  // namespace kerlan
