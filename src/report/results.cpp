// Results of a problem on the output file: the heading with the number of iterations or the
// failure lines, the table per station (kept for the plot output file too) and the
// restraint, tie-back and node reactions.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "report/report.h"
#include "shared/constants.h"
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

// The station table of the deflections of the last solve: stations 0..NINC+1 (index s),
// the deflection of station NINC+2 extended linearly and the slope of station -1.
struct StationTable {
  double y_below = 0.0;
  double slope_top = 0.0;
  std::vector<double> y, slope, moment, shear, net;
};

StationTable station_table(const Kerlan& k) {
  const NODES& nd = k.nodes;
  const STIFF& st = k.stiff;
  const int ninc = k.runcom.NINC;
  const double h = k.runcom.HINC;
  StationTable r;
  r.y_below = 2.0 * nd.Y(ninc + 5) - nd.Y(ninc + 4);
  auto y = [&](int s) { return s == ninc + 2 ? r.y_below : nd.Y(s + 4); };
  r.slope_top = (y(0) - y(-1)) / h;

  // Moments of stations -1..NINC+2, element s+1.
  std::array<double, kNodes> mom{};
  auto M = [&mom](int s) -> double& { return mom[static_cast<std::size_t>(s + 1)]; };
  M(-1) = 0.0;
  for (int s = 0; s <= ninc + 2; ++s)
    M(s) = nd.EI(s + 4) * (y(s - 1) - 2.0 * y(s) + y(s + 1)) / (h * h);

  for (int s = 0; s <= ninc + 1; ++s) {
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
    r.y.push_back(y(s));
    r.slope.push_back((y(s + 1) - y(s - 1)) / (2.0 * h));
    r.moment.push_back(M(s));
    r.shear.push_back(v);
    r.net.push_back(net);
  }
  return r;
}

// The rows of the three reaction sections.
struct Reactions {
  struct Restraint {
    int s;
    double force, moment;
  };
  struct Tie {
    double hf, fs, ft;
  };
  std::vector<Restraint> restraints;  // in the order of the table
  std::vector<Tie> ties;              // tie back i at index i-1
  std::vector<double> node_force;     // specified point i at index i-1
};

// The reactions from the deflection, slope and net force at a station, as the station
// table leaves them in the node and plot arrays.
template <class Y, class Slope, class Net>
Reactions reactions(const Kerlan& k, Y y_at, Slope slope_at, Net net_at) {
  const STIFF& st = k.stiff;
  const TIEB& tb = k.tieb;
  Reactions r;
  for (int i = 1; i <= std::min<int>(st.NREST, kMaxRestr); ++i)
    for (int s = st.RSFROM(i); s <= st.RSTO(i); ++s)
      r.restraints.push_back({s, st.RSK(i) * y_at(s), st.RSKR(i) * slope_at(s)});
  const bool english = k.ctrl.IUNIT == 1;
  for (int i = 1; i <= std::min<int>(k.ctrl.NTIEB, kMaxTieBacks); ++i) {
    Reactions::Tie t;
    t.hf = tb.TBQH(i) - tb.TBK(i) * y_at(tb.TBSTA(i));
    t.fs = t.hf / std::cos(tb.TBANG(i) * kPi / 180.0);
    t.ft = english ? t.fs * 12.0 * tb.TBSP(i) / k.wall.BWALL : t.fs * tb.TBSP(i) / k.wall.BWALL;
    r.ties.push_back(t);
  }
  for (int i = 1; i <= std::min<int>(k.ctrl.NSPEC, kMaxSpec); ++i)
    r.node_force.push_back(net_at(k.specpt.ISPEC(i)));
  return r;
}

// The net force kept for station s (from station 0 on; a point above the wall has none).
double kept_net(const Kerlan& k, int s) {
  return in_range(s + 1, 1, kPlotRows) ? k.plot.FNPL(s + 1) : 0.0;
}

// Every number the result tables would show, worked out before any of them is written.
bool results_finite(const Kerlan& k) {
  auto finite = [](const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
  };
  const StationTable t = station_table(k);
  if (!finite(t.y) || !finite(t.slope) || !finite(t.moment) || !finite(t.shear) || !finite(t.net))
    return false;
  const int last = k.runcom.NINC + 1;
  for (int s = 0; s <= last; ++s)
    if (!std::isfinite(k.nodes.SOILR(s + 4))) return false;
  // The reactions see what the station table is about to store.
  auto on_table = [&](int s) { return s >= 0 && s <= last; };
  const Reactions r = reactions(
      k,
      [&](int s) {
        if (s == last + 1) return t.y_below;
        return on_table(s) ? t.y[static_cast<std::size_t>(s)] : at_station(k.nodes.Y, s);
      },
      [&](int s) {
        if (s == -1) return t.slope_top;
        return on_table(s) ? t.slope[static_cast<std::size_t>(s)] : at_station(k.nodes.SLP, s);
      },
      [&](int s) { return on_table(s) ? t.net[static_cast<std::size_t>(s)] : kept_net(k, s); });
  if (!finite(r.node_force)) return false;
  for (const Reactions::Restraint& rs : r.restraints)
    if (!std::isfinite(rs.force) || !std::isfinite(rs.moment)) return false;
  for (const Reactions::Tie& tie : r.ties)
    if (!std::isfinite(tie.hf) || !std::isfinite(tie.fs) || !std::isfinite(tie.ft)) return false;
  return true;
}

}  // namespace

bool problem_failed(const ITERST& it) {
  return it.outcome == Outcome::DeflectionFailure || it.outcome == Outcome::NotFinite ||
         (it.outcome == Outcome::IterationLimit && it.NTEXC > 0);
}

void RESSTA(Kerlan& k) {
  ITERST& it = k.iter;
  write_layout(k.files.out, R"(//"     RESULTS"/"     -------"/"     NUMBER OF ITERATIONS : ",I3)",
               {it.reported});
  // Results that are not all numbers fail the problem, with one solve or after an
  // iteration that closed: nothing would be left of them but NaN and Infinity.
  if (!problem_failed(it) && !results_finite(k)) it.outcome = Outcome::NotFinite;
  if (it.outcome == Outcome::SingleSolve) return;
  for (TextOut* f : {&k.files.out, &k.files.mon}) {
    if (it.outcome == Outcome::NotFinite)
      write_layout(*f, R"(/"     ***** RESULTS NOT FINITE: CHECK THE INPUT DATA *****")");
    else if (it.NDEXC > 0)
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
  const ULABELS& u = k.runcom.ULABEL;
  TextOut& out = k.files.out;
  const int ninc = k.runcom.NINC;
  const double h = k.runcom.HINC;
  const StationTable r = station_table(k);

  nd.Y(ninc + 6) = r.y_below;
  nd.SLP(3) = r.slope_top;

  write_layout(
      out,
      R"(/"   STA I      X         DEFL.       SLOPE     "," MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ","   EI")");
  write_layout(
      out,
      R"(TR12,A3,TR9,A3,TR10,"RAD",TR6,A3,A1,A2,TR7,A4,TR3,TR4,A3,"/",A2,TR7,A4,TR6,A3,A1,A2,A2,A1/"   ------    ----        ----       -----     "," ------      ------    ---------   ---------   ","---------")",
      {first3(u.ULENL), u.ULEN3, u.UFOR3, u.UDASH, u.ULEN2, u.UFOR4, u.UFOR3, u.ULEN2, u.UFOR4,
       u.UFOR3, u.UDASH, u.ULEN2, u.UPOW, u.USQ});

  for (int s = 0; s <= ninc + 1; ++s) {
    const auto e = static_cast<std::size_t>(s);
    nd.SLP(s + 4) = r.slope[e];
    static const Layout kRow("TR2,I4,TR2,1P,E10.3,1P,7E12.3");
    if (s <= ninc)
      write_layout(out, kRow,
                   {s, station_x(k, s), r.y[e], r.slope[e], r.moment[e], r.shear[e],
                    nd.SOILR(s + 4), r.net[e], nd.EI(s + 4)});
    const int row = s + 1;
    pl.XPL(row) = s * h;
    pl.YPL(row) = r.y[e];
    pl.BMPL(row) = r.moment[e];
    pl.SHPL(row) = r.shear[e];
    pl.FNPL(row) = r.net[e];
    pl.EIPL(row) = nd.EI(s + 4);
    pl.SRPL(row) = nd.SOILR(s + 4);
    k.epwork.NROW = s;
  }
}

void REACTS(Kerlan& k) {
  const NODES& nd = k.nodes;
  const STIFF& st = k.stiff;
  TIEB& tb = k.tieb;
  const ULABELS& u = k.runcom.ULABEL;
  TextOut& out = k.files.out;
  const Reactions r = reactions(
      k, [&](int s) { return at_station(nd.Y, s); }, [&](int s) { return at_station(nd.SLP, s); },
      [&](int s) { return kept_net(k, s); });

  if (std::min<int>(st.NREST, kMaxRestr) > 0) {
    write_layout(
        out,
        R"(//"     LATERAL AND ROTATIONAL RESTRAINT RESULTS"/"     ----------------------------------------"//"     STA         X             FORCE           MOMENT"/"               ",A3,TR14,A3,TR11,A3,"-",A3/"    -----    ---------       ---------       ---------")",
        {first3(u.ULENL), u.UFOR3, u.UFOR3, u.ULEN3});
    static const Layout kRow("TR3,I5,TR2,1P,E12.3,3(TR2,1P,E15.4)");
    for (const Reactions::Restraint& rs : r.restraints)
      write_layout(out, kRow, {rs.s, station_x(k, rs.s), rs.force, rs.moment});
  }

  if (!r.ties.empty()) {
    write_layout(
        out,
        R"(//"     TIE BACK RESULTS"/"     ----------------"//"     N     STA         X       "," HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK"/"                     ",A3,TR12,A3,TR15,A3,TR15,A3/"   -----  -----    --------    "," --------------   --------------   --------------")",
        {first3(u.ULENL), u.UFOR3, u.UFOR3, u.UFOR3});
    for (int i = 1; i <= static_cast<int>(r.ties.size()); ++i) {
      const Reactions::Tie& t = r.ties[static_cast<std::size_t>(i - 1)];
      tb.TBHF(i) = t.hf;
      tb.TBFS(i) = t.fs;
      tb.TBFT(i) = t.ft;
      write_layout(out, "TR1,I5,TR2,I5,TR2,1P,E12.3,8(TR2,1P,E15.4)",
                   {i, tb.TBSTA(i), tb.TBZ(i), t.hf, t.fs, t.ft});
    }
  }

  if (!r.node_force.empty()) {
    write_layout(
        out,
        R"(//"     NODE REACTIONS"/"     --------------"//"     N     STA         X            FORCE    "/"                     ",A3,TR12,A3/"   -----  -----    --------    --------------")",
        {first3(u.ULENL), u.UFOR3});
    for (int i = 1; i <= static_cast<int>(r.node_force.size()); ++i) {
      const int s = k.specpt.ISPEC(i);
      write_layout(out, "TR1,I5,TR2,I5,TR2,1P,E12.3,8(TR2,1P,E15.4)",
                   {i, s, station_x(k, s), r.node_force[static_cast<std::size_t>(i - 1)]});
    }
  }
}

}  // namespace kerlan
