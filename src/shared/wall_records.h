// Records of the wall analysis driver: control and wall records, the wall and cross
// sections, the rigidity tables, the stiffness-and-load table, tie backs, the node arrays
// of the solver, its p-y curve table and the results.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/records.h"

namespace kerlan {

// Control record items that no shared record keeps (KEPOP lives in EPWORK, NUPY in UPYTAB).
struct CTRL {
  i32 IUNIT = 0;   // item 1, as read
  i32 NSPEC = 0;   // item 2
  i32 NWS = 0;     // item 3
  i32 NXS = 0;     // item 4, as read (XSEC::NXS is the count of the tables)
  i32 NPYM = 0;    // item 5, as read
  i32 KPYOP = 0;   // item 7
  i32 KSTAGE = 0;  // item 9
  i32 NUEI = 0;    // item 10
  i32 NTIEB = 0;   // item 11
  i32 KHINGE = 0;  // item 12
};

// Wall record items that no shared record keeps (NINC, HINC in RUNCOM, HEXC in SOILPR).
struct WALLREC {
  double DEFMAX = 0.0, DEFTOL = 0.0, BWALL = 0.0, HWALL = 0.0;
  i32 ITMAX = 0;
  i32 IDUM1 = 0, IDUM2 = 0;  // items 9 and 10, read and not used
};

// Node arrays (node = station + 4) of the finite-difference model and its iteration.
struct NODES {
  Vec1<double, kNodes> Y, EI, Q, S, T, P, R;
  Vec1<double, kNodes> RCA, RCB, RCC;
  Vec1<i32, kNodes> KODE;
  Vec1<double, kNodes> QW, SW, SOILR;
  Vec1<double, kNodes> YM1, YM2, YM3;
  Vec1<double, kNodes> YMON;  // element i: station i
  Vec1<double, kNodes> SLP;   // slope, by node
};

// Specified deflections and slopes.
struct SPECPT {
  i32 CASE = 0;  // kind of the point last read
  Vec1<i32, kMaxSpec> ISPEC;
  Vec1<double, kMaxSpec> YSPEC, SSPEC;
};

// Wall sections.
struct WSEC {
  Vec1<double, kMaxWallSect> WSTOP, WSBOT;
  Vec1<i32, kMaxWallSect> WSXS;
};

// Cross sections. The nonlinear fields: R(j,n) = Rn of the nonlinear records for
// n = 1..36 (R31, R32 the unused doubles of N7), R(j,37..38) the two doubles of N8,
// R(j,39..40) those of N10; K(j,n) = Kn for n = 1..36 (K1 = XSNLT, K29 = XSEIX).
struct XSEC {
  i32 NXS = 0;
  Vec1<i32, kMaxXsec> XSTYP, XSNLF, XSTAP, XSFAM, XSEXD;
  Vec1<std::string, kMaxXsec> XSNAME, XSCAT, XSSTN;
  Mat1<double, kMaxXsec, 8> XSDIM, XSDIMB;
  Mat1<double, kMaxXsec, 10> XSPRP, XSPRPB;
  Vec1<double, kMaxXsec> XSE2U, XSE4U;  // the unused double of records E2 and E4
  Mat1<i32, kMaxXsec, 2> XSE5U;         // the unused integers of record E5
  Vec1<double, kMaxXsec> XSTHK;
  Mat1<double, kMaxXsec, 9> XSN1;  // the unused items of record N1
  Mat1<double, kMaxXsec, 40> R;
  Mat1<i32, kMaxXsec, 36> K;
  Mat1<i32, kMaxXsec, 2> XSC1U;  // items 1 and 2 of record C1
  // Rebar and strand rows (5 values each) and the two one-value lists, per section.
  std::array<Mat1<double, kMaxRebar, 5>, kMaxXsec> REBAR, STRAND;
  Mat1<double, kMaxXsec, kMaxRebar> LIST1;
  Mat1<double, kMaxXsec, kMaxList2> LIST2;
  // Rigidity tables (0 for nonlinear sections).
  Vec1<double, kMaxXsec> XSIT, XSET, XSIB, XSEB;

  i32 XSNLT(int j) const { return K(j, 1); }
  i32 XSEIX(int j) const { return K(j, 29); }
};

// Counts of cross-section kinds, determined by the properties table.
struct XSCNT {
  i32 NELAS = 0;   // XSNLF = 0
  i32 NNONL = 0;   // XSNLF != 0
  i32 NTYP10 = 0;  // nonlinear, type 10
  i32 NOTHER = 0;  // nonlinear, other types
};

// User-defined nonlinear EI sets.
struct UEISET {
  i32 NREAD = 0;  // the highest set number read since the library was loaded
  Vec1<double, kMaxUei> UEIAX;
  Vec1<i32, kMaxUei> NUEIP;
  Mat1<double, kMaxUeiPts, kMaxUei> UEIM, UEIPH;  // (m, n): point m of set n
};

// One set (thrust level) of a moment-curvature table.
struct MCSET {
  double MCAX = 0.0, MCV2 = 0.0;
  i32 NMCPT = 0;
  Vec1<double, kMaxMcPts> MCM, MCPHI;
};

// Moment-curvature tables per cross section. Sets are kept as they are read (up to
// kMaxMcSets per section); a set not yet read is absent.
struct MCTAB {
  Vec1<i32, kMaxXsec> NMCSET;
  std::array<std::vector<MCSET>, kMaxXsec> sets;

  MCSET& set(int j, int l) {
    auto& v = sets[static_cast<std::size_t>(j - 1)];
    if (static_cast<int>(v.size()) < l) v.resize(static_cast<std::size_t>(l));
    return v[static_cast<std::size_t>(l - 1)];
  }
};

// Stiffness-and-load table: couples of the load records, restraint records, support levels
// (NSUPP, ZSUP1, ZSUPN live in EPWORK).
struct STIFF {
  // The record last read (load, restraint or tie back); a record cut short by "/" keeps
  // what the one before it left here.
  struct REC {
    i32 CONTD = 0, FROM = 0, TO = 0;
    double Q = 0.0, S = 0.0, T = 0.0, R = 0.0, P = 0.0;
  } rec;
  i32 NLCNT = 0;  // load records as read
  i32 NLOAD = 0;
  Vec1<i32, kMaxLoads> TCSTA;
  Vec1<double, kMaxLoads> TCVAL;
  i32 NREST = 0;  // restraint records of the problem (m)
  Vec1<i32, kMaxRestr> RSFROM, RSTO;
  Vec1<double, kMaxRestr> RSK, RSKR;
};

// Tie backs.
struct TIEB {
  Vec1<double, kMaxTieBacks> TBZ, TBA, TBE, TBL, TBANG, TBSP, TBPS;
  Vec1<i32, kMaxTieBacks> TBSTA;
  Vec1<double, kMaxTieBacks> TBK, TBQH;
  Vec1<double, kMaxTieBacks> TBHF, TBFS, TBFT;
};

// The solver's p-y curve table.
struct PYTAB {
  i32 NCURV = 0;
  Vec1<i32, kMaxCurves> NPCV, ICONTD, NDCV;
  // 1: a curve of the p-y generation, which holds its end values beyond its end points;
  // 0 (user-specified and pressure-derived curves): the end segments are extended.
  Vec1<i32, kMaxCurves> IGENCV;
  Mat1<double, kMaxCurves, kMaxCurvePts> YCV, PCV;
  Vec1<double, 36> YTMP, PTMP;
  double PM = 1.0, YM = 1.0;  // multipliers of user-specified curves
};

// Outcome of the iteration of a problem.
enum class Outcome { Converged, DeflectionFailure, IterationLimit, SingleSolve };

// Iteration state of a problem.
struct ITERST {
  i32 ITER = 0, NTEXC = 0, NDEXC = 0, NRELAX = 0, ITLIM = 0;
  double DYMAX = 0.0;
  Outcome outcome = Outcome::Converged;
  i32 reported = 0;  // number of iterations reported
  // Wall sections in the table the rigidity rule reads: the count of the last problem that
  // read the table (a problem without wall sections uses that table), 0 before any.
  i32 NWSEI = 0;
};

// Per-station results kept for the plot output file (element s+1: station s).
struct PLOTAR {
  Vec1<double, kPlotRows> XPL, YPL, BMPL, SHPL, FNPL, EIPL, SRPL;
};

}  // namespace kerlan
