// Results of a problem on the output file: the heading with the number of iterations or the
// failure lines, the table per station (kept for the plot output file too) and the
// restraint, tie-back and node reactions.
#include <algorithm>
#include <array>
#include <cmath>

#include "driver/phases.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

// Station depth as the tables show it: in feet in English units.
double station_x(const Kerlan& k, int s) {
  const double sh = s * k.runcom.HINC;
  return k.ctrl.IUNIT == 1 ? sh / 12.0 : sh;
}

// Value of a node array at station s; a station beyond the arrays has none.
double at_station(const Vec1<double, kNodes>& v, int s) {
  return in_range(s + 4, 1, kNodes) ? v(s + 4) : 0.0;
}

std::string first3(const std::string& s) {
  return s.substr(0, 3);
}

}  // namespace

void RESSTA(Kerlan& k) {
  const ITERST& it = k.iter;
  write_layout(k.files.out, R"(//"     RESULTS"/"     -------"/"     NUMBER OF ITERATIONS : ",I3)",
               {it.reported});
  if (it.outcome == Outcome::SingleSolve) return;
  for (TextOut* f : {&k.files.out, &k.files.mon}) {
    if (it.NDEXC > 0)
      write_layout(
          *f, R"(/"     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***",I4,"  *** STATIONS *****")",
          {it.NDEXC});
    else if (it.NTEXC > 0)
      write_layout(
          *f,
          R"(/"     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****"/"     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED"," TOLERANCE *****")");
  }
}

void RESTAB(Kerlan& k) {
  NODES& nd = k.nodes;
  PLOTAR& pl = k.plot;
  const STIFF& st = k.stiff;
  const ULABELS& u = k.runcom.ULABEL;
  TextOut& out = k.files.out;
  const int ninc = k.runcom.NINC;
  const double h = k.runcom.HINC;
  auto y = [&nd](int s) -> double& { return nd.Y(s + 4); };

  y(ninc + 2) = 2.0 * y(ninc + 1) - y(ninc);
  nd.SLP(3) = (y(0) - y(-1)) / h;

  write_layout(
      out,
      R"(/"   STA I      X         DEFL.       SLOPE     "," MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ","   EI")");
  write_layout(
      out,
      R"(TR12,A3,TR9,A3,TR10,"RAD",TR6,A3,A1,A2,TR7,A4,TR3,TR4,A3,"/",A2,TR7,A4,TR6,A3,A1,A2,A2,A1/"   ------    ----        ----       -----     "," ------      ------    ---------   ---------   ","---------")",
      {first3(u.ULENL), u.ULEN3, u.UFOR3, u.UDASH, u.ULEN2, u.UFOR4, u.UFOR3, u.ULEN2, u.UFOR4,
       u.UFOR3, u.UDASH, u.ULEN2, u.UPOW, u.USQ});

  // Moments of stations -1..NINC+2, element s+1.
  std::array<double, kNodes> mom{};
  auto M = [&mom](int s) -> double& { return mom[static_cast<std::size_t>(s + 1)]; };
  M(-1) = 0.0;
  for (int s = 0; s <= ninc + 2; ++s)
    M(s) = nd.EI(s + 4) * (y(s - 1) - 2.0 * y(s) + y(s + 1)) / (h * h);

  for (int s = 0; s <= ninc + 1; ++s) {
    const double slope = (y(s + 1) - y(s - 1)) / (2.0 * h);
    nd.SLP(s + 4) = slope;
    double v = s <= 0 ? (M(s + 1) - M(s)) / h : (M(s + 1) - M(s - 1)) / (2.0 * h);
    double net = (M(s - 1) - 2.0 * M(s) + M(s + 1)) / h;
    // An applied couple is spread over the stations next to it: take it out again.
    for (int i = 1; i <= std::min<int>(st.NLOAD, kMaxLoads); ++i) {
      const double c = st.TCVAL(i);
      const int at = st.TCSTA(i);
      if (at == s) v -= c;
      if (at == s - 1 || at == s + 1) v -= 0.5 * c;
      if (at == s - 1) net += c;
      if (at == s + 1) net -= c;
    }
    static const Layout kRow("TR2,I4,TR2,1P,E10.3,1P,7E12.3");
    if (s <= ninc)
      write_layout(out, kRow,
                   {s, station_x(k, s), y(s), slope, M(s), v, nd.SOILR(s + 4), net, nd.EI(s + 4)});
    const int r = s + 1;
    pl.XPL(r) = s * h;
    pl.YPL(r) = y(s);
    pl.BMPL(r) = M(s);
    pl.SHPL(r) = v;
    pl.FNPL(r) = net;
    pl.EIPL(r) = nd.EI(s + 4);
    pl.SRPL(r) = nd.SOILR(s + 4);
    k.epwork.NROW = s;
  }
}

void REACTS(Kerlan& k) {
  const NODES& nd = k.nodes;
  const STIFF& st = k.stiff;
  TIEB& tb = k.tieb;
  const ULABELS& u = k.runcom.ULABEL;
  TextOut& out = k.files.out;
  const bool english = k.ctrl.IUNIT == 1;

  const int nrest = std::min<int>(st.NREST, kMaxRestr);
  if (nrest > 0) {
    write_layout(
        out,
        R"(//"     LATERAL AND ROTATIONAL RESTRAINT RESULTS"/"     ----------------------------------------"//"     STA         X             FORCE           MOMENT"/"               ",A3,TR14,A3,TR11,A3,"-",A3/"    -----    ---------       ---------       ---------")",
        {first3(u.ULENL), u.UFOR3, u.UFOR3, u.ULEN3});
    for (int i = 1; i <= nrest; ++i)
      for (int s = st.RSFROM(i); s <= st.RSTO(i); ++s) {
        static const Layout kRow("TR3,I5,TR2,1P,E12.3,3(TR2,1P,E15.4)");
        write_layout(out, kRow,
                     {s, station_x(k, s), st.RSK(i) * at_station(nd.Y, s),
                      st.RSKR(i) * at_station(nd.SLP, s)});
      }
  }

  const int ntieb = std::min<int>(k.ctrl.NTIEB, kMaxTieBacks);
  if (ntieb > 0) {
    write_layout(
        out,
        R"(//"     TIE BACK RESULTS"/"     ----------------"//"     N     STA         X       "," HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK"/"                     ",A3,TR12,A3,TR15,A3,TR15,A3/"   -----  -----    --------    "," --------------   --------------   --------------")",
        {first3(u.ULENL), u.UFOR3, u.UFOR3, u.UFOR3});
    for (int i = 1; i <= ntieb; ++i) {
      tb.TBHF(i) = tb.TBQH(i) - tb.TBK(i) * at_station(nd.Y, tb.TBSTA(i));
      tb.TBFS(i) = tb.TBHF(i) / std::cos(tb.TBANG(i) * double(3.1416f) / 180.0);
      tb.TBFT(i) = english ? tb.TBFS(i) * 12.0 * tb.TBSP(i) / k.wall.BWALL
                           : tb.TBFS(i) * tb.TBSP(i) / k.wall.BWALL;
      write_layout(out, "TR1,I5,TR2,I5,TR2,1P,E12.3,8(TR2,1P,E15.4)",
                   {i, tb.TBSTA(i), tb.TBZ(i), tb.TBHF(i), tb.TBFS(i), tb.TBFT(i)});
    }
  }

  const int nspec = std::min<int>(k.ctrl.NSPEC, kMaxSpec);
  if (nspec > 0) {
    write_layout(
        out,
        R"(//"     NODE REACTIONS"/"     --------------"//"     N     STA         X            FORCE    "/"                     ",A3,TR12,A3/"   -----  -----    --------    --------------")",
        {first3(u.ULENL), u.UFOR3});
    for (int i = 1; i <= nspec; ++i) {
      const int s = k.specpt.ISPEC(i);
      // The net forces are kept for stations 0 on; a point above the wall has none.
      const double force = in_range(s + 1, 1, kPlotRows) ? k.plot.FNPL(s + 1) : 0.0;
      write_layout(out, "TR1,I5,TR2,I5,TR2,1P,E12.3,8(TR2,1P,E15.4)",
                   {i, s, station_x(k, s), force});
    }
  }
}

}  // namespace kerlan
