// The shared records of the analysis. Each lives for as long as the library is loaded
// (one process-wide instance) and is never reset between problems or calls beyond what the
// phases themselves write. Array entries are numbered from 1, node arrays by node
// (station + 4).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/arrays.h"

namespace kerlan {

using i32 = std::int32_t;

inline constexpr int kNodes = 416;       // node arrays: stations -3 .. NINC+3
inline constexpr int kMaxNinc = 409;     // largest NINC the node arrays hold
inline constexpr int kPlotRows = 2000;   // per-station plot arrays
inline constexpr int kMaxCurves = 200;   // solver's p-y curve table
inline constexpr int kMaxCurvePts = 34;  // points per curve
inline constexpr int kMaxUserCurves = 263;
inline constexpr int kMaxSpec = 20;  // specified deflections and slopes
inline constexpr int kMaxWallSect = 20;
inline constexpr int kMaxXsec = 100;  // cross sections (descriptive tables)
inline constexpr int kMaxElasticXsec = 20;
inline constexpr int kMaxRebar = 100;  // rebar rows, strand rows, first one-value list
inline constexpr int kMaxList2 = 200;  // second one-value list
inline constexpr int kMaxUei = 20;     // user-defined EI sets
inline constexpr int kMaxUeiPts = 100;
inline constexpr int kMaxMcSets = 100;  // moment-curvature sets per cross section
inline constexpr int kMaxMcPts = 200;
inline constexpr int kMaxLoads = 52;
inline constexpr int kMaxRestr = 20;
inline constexpr int kMaxTieBacks = 20;
inline constexpr int kMaxPyMod = 51;
inline constexpr int kMaxSurch = 20;
inline constexpr int kMaxLayers = 20;
inline constexpr int kMaxWorkLayers = 21;

// The fifteen unit labels (fixed-length texts).
struct ULABELS {
  std::string ULEN3, UFOR4, ULEN2, UFOR3, USLSH, UDASH, UPOW, USQ, UCUB, UQUAD, URAD, ULENL, ULENS,
      UDEFL, UFOR3B;
};

// Run-wide values of all three subsystems.
struct RUNCOM {
  i32 IUNIT = 0;
  i32 IUNITL = 0;
  i32 NINC = 0;
  double HINC = 0.0;
  i32 KLOAD = 0;
  double CYCLES = 0.0;
  i32 ICUR = 0;
  ULABELS ULABEL;
  Vec1<double, 10> XBGRID;
  double PI = 0.0;
  double YMIN = 0.0;
  double TOLZ6 = 0.0;
  double WCUR = 0.0;  // width of the wall element in use for the pressures
};

// Wall, water, surface-pressure and soil-layer input.
struct EPINP {
  double HFREE = 0, WA = 0, WP = 0, DWTB = 0, DWTE = 0, EPMOD = 0;
  i32 KWAT = 0;
  double SLOPEB = 0, SLOPEE = 0;
  double QSURF = 0, SXH0 = 0, SQP0 = 0, SQL0 = 0, SQS0 = 0, SBW0 = 0;
  i32 NLAYER = 0;
  Vec1<i32, kMaxLayers> IDSOIL;
  Vec1<double, kMaxLayers> THICK, GAMT, GAMB, STRT, STRB, PHIT, PHIB, E50T, E50B, KSUBT, KSUBB,
      KOPTT, KOPTB;
};

// Surcharge loads.
struct SURLD {
  i32 NSUR = 0;
  Vec1<i32, kMaxSurch> KSUR;
  Vec1<double, kMaxSurch> SQ, SXH, SBW, SYV, SFAC;
};

// Working record of the earth-pressure generation: the working layers (entries 1..NL, with
// a terminator entry NL+1), their coefficients and forces, and its scalars. Lengths in
// inches (English) or metres (SI). The driver sets WLEN, ZSUP1, ZSUPN, NSUPP, KEPOP, EPH,
// NROW and, for a pressure table, HFREW, and reads QPRE and NROW.
struct EPWORK {
  using Layers = Vec1<double, kMaxWorkLayers>;
  Layers THK, ZTOP, COH, PHI, GAM, KOPT, AMOD;
  Vec1<bool, kMaxWorkLayers> LDRAIN, LSUB;
  Vec1<i32, kMaxWorkLayers> IDSOIW;  // soil code of the input layer a working layer is cut from
  Layers SIGVP, KA, SQKA, KP, SQKP, K0;
  Layers PA1, PA2, PA3, PA4, Z1, Z2, Z3, PW1, PW2;

  i32 NL = 0, LP = 0, LW = 0;
  bool LOVER = false;
  double HFREW = 0.0, DWTBW = 0.0, DWTEW = 0.0, QUNIF = 0.0, GAMW = 0.0;
  i32 KWATW = 0;
  // The current surcharge of the layer forces.
  double XH = 0.0, QPOINT = 0.0, QLINE = 0.0, QSTRIP = 0.0, BSTRIP = 0.0;
  double QPRE = 0.0;

  double WLEN = 0.0;
  double ZSUP1 = 0.0, ZSUPN = 0.0;
  i32 NSUPP = 0;
  i32 KEPOP = 0;  // control item 6
  double EPH = 0.0;
  i32 NROW = 0;
};

// The lateral pressure distribution: seventeen vectors of one length, taken at run time.
struct EPDIAG {
  std::vector<double> PYQ, PLOAD, ZP, PTOT, PENV, PWAT, PSOIL, PSUR, PUNIF, PSCR, PREST, PPASS,
      PSURU, PACT, PNET, ZCOPY, ZST;
  // Allocation state of each vector, in the order above.
  bool allocated[17] = {};
};

// Paths of the p-y curve file and of the pressure distribution file.
struct SCRFN {
  std::string name[2];  // SCRFN(1), SCRFN(2)
};

// User-specified p-y curves handed to the p-y generation.
struct UPYTAB {
  i32 NUPY = 0;  // control item 8
  Vec1<i32, kMaxUserCurves> IDUPY, NPUPY;
  Mat1<double, kMaxUserCurves, kMaxCurvePts> YUPY, PUPY;
};

// p- and y-multipliers and the p-y scalars.
struct PYMOD {
  Vec1<double, kMaxPyMod> ZPYM, PMULT, YMULT;
  i32 NPYM = 0, NPYME = 0, KSPAC = 0;
  double SOVB = 0.0, BREF = 0.0;
  i32 KCONT = 0;
  double PYH = 0.0;
  i32 NPD = 0;  // rows of the pressure distribution in use
};

// Room of the soil-layer model of the p-y generation: a model layer per input layer, two
// points per input layer and two more on each depth curve, five stations per layer.
inline constexpr int kMaxPyLayers = kMaxLayers;
inline constexpr int kMaxDepthPts = 2 * kMaxLayers + 2;
inline constexpr int kMaxPyStations = 5 * kMaxPyLayers;

// Soil-layer model of the p-y generation, with the per-layer integrals and equivalent
// depths of the curve generators (the driver reads and writes HEXC only). Depths are below
// the excavation level, but HEXC, below the top of the wall.
struct SOILPR {
  double HEXC = 0.0;
  i32 NLPY = 0;  // model layers
  Vec1<double, kMaxPyLayers> ZTOPPY, ZBOTPY, KSUBPY;
  Vec1<i32, kMaxPyLayers> IDSOIM;
  double XSURF = 0.0;  // excavation-side ground surface
  // Unit-weight curve: depth, effective unit weight.
  i32 NGAM = 0;
  Vec1<double, kMaxDepthPts> ZGAM, GAMZ;
  // Strength curve: depth, strength, friction angle (radians), E50, subgrade modulus, the
  // sixth layer value.
  i32 NSTR = 0;
  Vec1<double, kMaxDepthPts> ZSTR, STRZ, PHIZ, E50Z, KPYZ, RQDZ;
  // Curve stations and the first and last station of each model layer (ISTA1 0: none).
  i32 NSTPY = 0;
  Vec1<double, kMaxPyStations> XSTA;
  Vec1<i32, kMaxPyLayers> ISTA1, ISTA2;
  // Integrated resistance of each layer along its stations, and its equivalent depth.
  Vec1<double, kMaxPyLayers> SUMPU, XEQ;
};

// The station a curve generator works on, as the equivalent depth reads it.
struct EQCUR {
  double BEQ = 0, CEQ = 0, CAEQ = 0, GAMEQ = 0, ZEQ = 0;
  double PHIEQ = 0, ALFEQ = 0, BETEQ = 0, K0EQ = 0, KAEQ = 0, KPEQ = 0;
};

}  // namespace kerlan
