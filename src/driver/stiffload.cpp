// The stiffness-and-load table: the rigidity of the wall sections, the load records, the
// restraint records and the tie backs placed on the stations, with their echo, the couples
// of the load records and the support levels; and the check that nothing lies beyond the
// end of the wall.
#include "driver/stiffload.h"

#include <array>
#include <vector>

#include "driver/phases.h"
#include "shared/messages.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr i32 kSingle = 1, kContinued = 2;

// The six columns of the table, in the order of the echo row, and the node arrays that
// receive them.
enum Col { cEI, cQ, cS, cT, cR, cP, kCols };
using Row = std::array<double, kCols>;
using Cols = std::array<bool, kCols>;
Vec1<double, kNodes> NODES::*const kNodeArray[kCols] = {&NODES::EI, &NODES::Q, &NODES::S,
                                                        &NODES::T,  &NODES::R, &NODES::P};
constexpr Cols kWallCols = {true, false, false, false, false, false};
constexpr Cols kLoadCols = {false, true, false, true, false, true};
constexpr Cols kRestraintCols = {false, true, true, true, true, true};

// The echo row of a record, by its place in the transition: the layout and whether it
// shows the FROM and the TO station.
struct RowLayout {
  const char* layout;
  bool from, to;
};
constexpr RowLayout kSingleAfterSingle = {R"(TR5,2I4,I3,TR1,1P,6E10.3)", true, true};
constexpr RowLayout kContinuedAfterSingle = {R"(TR5,I4,TR4,I3,TR1,1P,6E10.3)", true, false};
constexpr RowLayout kAfterContinued = {R"(TR9,I4,I3,TR1,1P,6E10.3)", false, true};

// One record of a list: its code and range, the values its echo row shows and those it
// distributes.
struct Entry {
  i32 code, from, to;
  Row shown, put;
};

// The transition state of one list: the previous record's code and the open segment.
struct List {
  Cols cols;
  i32 prev = kSingle;
  i32 start = 0;
  Row v{};
};

// Adds the values of a range to the node arrays: linear from station a to station b, the
// end stations with half their value.
Flow spread(Kerlan& k, const Cols& cols, i32 a, const Row& va, i32 b, const Row& vb) {
  if (b < a) return not_in_order(k);
  for (int c = 0; c < kCols; ++c) {
    if (!cols[static_cast<std::size_t>(c)]) continue;
    Vec1<double, kNodes>& arr = k.nodes.*kNodeArray[c];
    const double x = va[static_cast<std::size_t>(c)], y = vb[static_cast<std::size_t>(c)];
    if (b == a) {
      arr(a + 4) += x;
      continue;
    }
    for (i32 s = a; s <= b; ++s)
      arr(s + 4) += x + static_cast<double>(s - a) / static_cast<double>(b - a) * (y - x);
    arr(a + 4) += -x / 2;
    arr(b + 4) += -y / 2;
  }
  return Flow::Go;
}

// The code of a record and the stations it uses must fit the table: the FROM station
// always (its rigidity is shown), the TO station unless the record only opens a segment.
Flow check(Kerlan& k, const List& l, i32 code, i32 from, i32 to) {
  if (code != kSingle && code != kContinued) return too_much_data(k);
  const bool opens_only = l.prev == kSingle && code == kContinued;
  if (!on_nodes(from) || (!opens_only && !on_nodes(to))) return too_much_data(k);
  return Flow::Go;
}

// The echo row and the distribution of a checked record.
Flow place(Kerlan& k, List& l, const Entry& e) {
  const RowLayout& rl = l.prev == kContinued ? kAfterContinued
                        : e.code == kSingle  ? kSingleAfterSingle
                                             : kContinuedAfterSingle;
  std::vector<Val> row;
  if (rl.from) row.emplace_back(e.from);
  if (rl.to) row.emplace_back(e.to);
  row.emplace_back(e.code - 1);
  for (double v : e.shown) row.emplace_back(v);
  write_layout(k.files.out, rl.layout, row);

  Flow f = Flow::Go;
  if (l.prev == kSingle) {
    if (e.code == kSingle) {
      f = spread(k, l.cols, e.from, e.put, e.to, e.put);
    } else {
      l.start = e.from;
      l.v = e.put;
    }
  } else {
    f = spread(k, l.cols, l.start, l.v, e.to, e.put);
    if (e.code == kContinued) {
      l.start = e.to;
      l.v = e.put;
    }
  }
  l.prev = e.code;
  return f;
}

double ei_at(const Kerlan& k, i32 station) {
  return k.nodes.EI(station + 4);
}

// Two pseudo-records per wall section: its top continued, its bottom single, so that the
// rigidity runs linearly over the section.
Flow wall_sections(Kerlan& k) {
  const XSEC& x = k.xsec;
  const WSEC& w = k.wsec;
  const double h = k.runcom.HINC;
  const bool english = k.ctrl.IUNIT == 1;
  List l{kWallCols};
  for (int i = 1; i <= k.ctrl.NWS; ++i) {
    const int j = w.WSXS(i);
    const struct {
      double depth, ei;
      i32 code;
    } ends[] = {{w.WSTOP(i), x.XSIT(j) * x.XSET(j), kContinued},
                {w.WSBOT(i), x.XSIB(j) * x.XSEB(j), kSingle}};
    for (const auto& end : ends) {
      i32 s = 0;
      if (!nearest_station(english ? end.depth * 12 / h : end.depth / h, s))
        return too_much_data(k);
      const Row v = {end.ei, 0, 0, 0, 0, 0};
      if (const Flow f = place(k, l, {end.code, s, s, v, v}); f != Flow::Go) return f;
    }
  }
  return Flow::Go;
}

Flow load_records(Kerlan& k) {
  STIFF& st = k.stiff;
  STIFF::REC& r = st.rec;
  EPWORK& ep = k.epwork;
  const double h = k.runcom.HINC;
  TextIn& in = k.files.inp;
  read_free(in, {fi(st.NLCNT)});
  const i32 n = st.NLCNT;
  if (n > kMaxLoads) return too_much_data(k);
  st.NLOAD = n > 0 ? n : 0;
  List l{kLoadCols};
  for (int i = 1; i <= n; ++i) {
    read_free(in, {fi(r.CONTD), fi(r.FROM), fi(r.TO), fr(r.Q), fr(r.T), fr(r.P)});
    if (const Flow f = check(k, l, r.CONTD, r.FROM, r.TO); f != Flow::Go) return f;
    st.TCSTA(i) = r.FROM;
    st.TCVAL(i) = r.T == 0.0 ? 0.0 : r.T / (2 * h);
    if (r.FROM == r.TO) {
      if (i == 1) ep.ZSUP1 = r.FROM * h;
      if (i == n) ep.ZSUPN = r.FROM * h;
    }
    const Row shown = {ei_at(k, r.FROM), r.Q, 0, r.T, 0, r.P};
    const Row put = {0, r.Q, 0, r.T, 0, -r.P};
    if (const Flow f = place(k, l, {r.CONTD, r.FROM, r.TO, shown, put}); f != Flow::Go) return f;
  }
  return Flow::Go;
}

// The restraint records, then the tie backs as single-station entries of the same list.
Flow restraint_records(Kerlan& k) {
  STIFF& st = k.stiff;
  STIFF::REC& r = st.rec;
  EPWORK& ep = k.epwork;
  const double h = k.runcom.HINC;
  TextIn& in = k.files.inp;
  r.Q = r.T = r.P = 0.0;
  read_free(in, {fi(st.NREST)});
  const i32 m = st.NREST, t = k.ctrl.NTIEB;
  if (!in_range(m, 0, kMaxRestr) || !in_range(t, 0, kMaxTieBacks)) return too_much_data(k);
  ep.NSUPP = m + t;
  List l{kRestraintCols};
  for (int j = 1; j <= m + t; ++j) {
    if (j <= m) {
      read_free(in, {fi(r.FROM), fi(r.TO), fi(r.CONTD), fr(r.S), fr(r.R)});
      if (const Flow f = check(k, l, r.CONTD, r.FROM, r.TO); f != Flow::Go) return f;
      // The restraint results show every station from FROM to TO, for a record that only
      // opens a segment too.
      if (!on_nodes(r.TO)) return too_much_data(k);
      st.RSFROM(j) = r.FROM;
      st.RSTO(j) = r.TO;
      st.RSK(j) = r.S;
      st.RSKR(j) = r.R;
    } else {
      const int i = j - m;
      if (const Flow f = RDTIEB(k, i); f != Flow::Go) return f;
      r.CONTD = kSingle;
      r.FROM = r.TO = k.tieb.TBSTA(i);
      r.S = k.tieb.TBK(i);
      r.Q = k.tieb.TBQH(i);
      r.T = r.R = r.P = 0.0;
    }
    if (r.FROM == r.TO) {
      if (j == 1) ep.ZSUP1 = r.FROM * h;
      if (j == m) ep.ZSUPN = r.FROM * h;
      if (j == m + t) ep.ZSUPN = r.FROM * h;
    }
    const Row v = {ei_at(k, r.FROM), r.Q, r.S, r.T, r.R, r.P};
    if (const Flow f = place(k, l, {r.CONTD, r.FROM, r.TO, v, v}); f != Flow::Go) return f;
  }
  return Flow::Go;
}

}  // namespace

Flow STFLOD(Kerlan& k) {
  TextOut& out = k.files.out;
  const ULABELS& u = k.runcom.ULABEL;
  write_layout(
      out,
      R"(///TR6,"**************************************************"/TR6,"*        STIFFNESS AND LOAD DATA                 *"/TR6,"**************************************************"//TR6,"EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,"/TR6,"S - STIFFNESS OF TRANSVERSE RESISTANCE,"/TR6,"T - TORQUE,              P - AXIAL LOAD,"/TR6,"R - STIFFNESS OF TORSIONAL RESISTANCE."///"     FROM TO CONTD     EI         Q        S","        T         R         P")");
  write_layout(out, R"(TR18,A4,A1,A2,A2,A1,TR4,A4,TR4,A4,A1,A2,TR3,A3,A1,A3,TR2,A3,A1,A3,TR4,A4)",
               {u.UFOR4, u.UDASH, u.ULEN2, u.UPOW, u.USQ, u.UFOR4, u.UFOR4, u.USLSH, u.ULEN2,
                u.ULEN3, u.UDASH, u.UFOR3, u.ULEN3, u.UDASH, u.UFOR3, u.UFOR4});
  Flow f;
  if ((f = wall_sections(k)) != Flow::Go) return f;
  if ((f = load_records(k)) != Flow::Go) return f;
  return restraint_records(k);
}

Flow TBLCHK(Kerlan& k) {
  const NODES& nd = k.nodes;
  const int a = k.runcom.NINC + 5, b = k.runcom.NINC + 6;  // stations NINC+1, NINC+2
  const double sum = nd.EI(a) + nd.Q(a) + nd.S(a) + nd.T(a) + nd.R(a) + nd.P(a) + nd.EI(b) +
                     nd.T(b) + nd.R(b) + nd.P(b);
  if (sum == 0.0) return Flow::Go;
  write_layout(k.files.out, R"(//"     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END")");
  return Flow::Finish;
}

}  // namespace kerlan
