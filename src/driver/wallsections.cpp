// Wall sections and cross-section records, and the rigidity tables derived from them.
#include <cmath>
#include <vector>

#include "driver/phases.h"
#include "shared/messages.h"
#include "textio/freeform.h"

namespace kerlan {

namespace {

// The single-precision value of 1e12: SI moments of inertia are read in mm^4.
constexpr double kMm4PerM4 = 999999995904.0;

// n doubles of a row of a table, from column 1.
template <int N, int M>
std::vector<FItem> reals(Mat1<double, N, M>& t, int j, int n) {
  std::vector<FItem> items;
  for (int c = 1; c <= n; ++c) items.push_back(fr(t(j, c)));
  return items;
}

// The rebar or strand rows of a nonlinear section, one record each.
template <int N, int M>
void read_rows(TextIn& in, Mat1<double, N, M>& rows, int count) {
  for (int i = 1; i <= count; ++i) read_free(in, reals(rows, i, M));
}

void read_elastic(Kerlan& k, int j) {
  XSEC& x = k.xsec;
  TextIn& in = k.files.inp;
  read_free(in, reals(x.XSDIM, j, 8));
  std::vector<FItem> e2 = reals(x.XSPRP, j, 10);
  e2.push_back(fr(x.XSE2U(j)));
  e2.push_back(fi(x.XSTAP(j)));
  read_free(in, e2);
  const auto inertia = [&](double mi) { return k.ctrl.IUNIT == 2 ? mi / kMm4PerM4 : mi; };
  x.XSIT(j) = inertia(x.XSPRP(j, 4));
  x.XSET(j) = x.XSPRP(j, 9);
  x.XSIB(j) = x.XSIT(j);
  x.XSEB(j) = x.XSET(j);
  if (x.XSTAP(j) > 0) {
    read_free(in, reals(x.XSDIMB, j, 8));
    std::vector<FItem> e4 = reals(x.XSPRPB, j, 10);
    e4.push_back(fr(x.XSE4U(j)));
    read_free(in, e4);
    x.XSIB(j) = inertia(x.XSPRPB(j, 4));
    x.XSEB(j) = x.XSPRPB(j, 9);
  } else {
    for (int c = 1; c <= 8; ++c) x.XSDIMB(j, c) = x.XSDIM(j, c);
    for (int c = 1; c <= 10; ++c) x.XSPRPB(j, c) = x.XSPRP(j, c);
    x.XSE4U(j) = x.XSE2U(j);
  }
  read_free(in,
            {fi(x.XSFAM(j)), fi(x.XSE5U(j, 1)), fr(x.XSTHK(j)), fi(x.XSEXD(j)), fi(x.XSE5U(j, 2))});
  read_free(in, {ft(x.XSCAT(j), 80)});
}

// A nonlinear section. The row lists follow the counts in the records; a count beyond
// the room of its list ends the run before any of its rows is read.
Flow read_nonlinear(Kerlan& k, int j) {
  XSEC& x = k.xsec;
  TextIn& in = k.files.inp;
  const auto R = [&](int n) { return fr(x.R(j, n)); };
  const auto K = [&](int n) { return fi(x.K(j, n)); };
  read_free(in, {fr(x.XSDIM(j, 1)), fr(x.XSN1(j, 2)), fr(x.XSN1(j, 3)), fr(x.XSPRP(j, 3)),
                 fr(x.XSN1(j, 5)), fr(x.XSN1(j, 6)), fr(x.XSN1(j, 7)), fr(x.XSN1(j, 8)),
                 fr(x.XSPRP(j, 9))});
  read_free(in, {K(1), R(1), R(2), R(3), R(4), R(5), R(6), R(7), R(8), R(9), R(10)});
  read_free(in, {R(11), R(12), R(13), R(14), R(15), R(16), K(2), K(3), K(4), K(5)});
  read_free(in, {ft(x.XSSTN(j), 80)});
  read_free(in, {K(6), K(7), K(8), K(9), K(10), R(17), R(18), R(19), R(20), R(21), K(11)});
  if (x.K(j, 10) > kMaxRebar) return too_much_data(k);
  read_rows(in, x.REBAR[static_cast<std::size_t>(j - 1)], x.K(j, 10));
  read_free(in, {K(12), K(13), K(14), K(15), K(16), K(17), R(22), R(23), R(24), R(25)});
  read_free(in,
            {K(18), K(19), K(20), K(21), K(22), R(26), R(27), R(28), R(29), R(30), R(31), R(32)});
  if (x.K(j, 22) > kMaxRebar) return too_much_data(k);
  read_rows(in, x.STRAND[static_cast<std::size_t>(j - 1)], x.K(j, 22));
  read_free(in, {K(23), K(24), K(25), R(37), R(38)});
  if (x.K(j, 23) > kMaxRebar) return too_much_data(k);
  for (int i = 1; i <= x.K(j, 23); ++i) read_free(in, {fr(x.LIST1(j, i))});
  read_free(in, {K(26), K(27), K(28), K(29), K(30), K(31), K(32), R(33), R(34), R(35), R(36)});
  read_free(in, {K(33), K(34), K(35), K(36), R(39), R(40)});
  if (x.K(j, 35) > 0 && x.K(j, 36) > 0) {
    if (x.K(j, 35) > kMaxList2) return too_much_data(k);
    for (int i = 1; i <= x.K(j, 35); ++i) read_free(in, {fr(x.LIST2(j, i))});
  }
  // Nonlinear sections take their rigidity from the moment-curvature tables; zeros here
  // keep an earlier problem's section from showing through.
  x.XSIT(j) = x.XSET(j) = x.XSIB(j) = x.XSEB(j) = 0.0;
  return Flow::Go;
}

// Clears the rows of a rebar or strand table. Most tables are still in the zero pages the
// state started with; only rows that hold something are written, so those pages are read
// and never written.
template <int N, int M>
void clear_rows(Mat1<double, N, M>& rows) {
  for (double& v : rows.a)
    if (v != 0.0 || std::signbit(v)) v = 0.0;
}

// What a problem clears of cross section j before its records are read.
void clear_section(XSEC& x, int j) {
  for (int c = 1; c <= 8; ++c) x.XSDIM(j, c) = x.XSDIMB(j, c) = 0.0;
  for (int c = 1; c <= 10; ++c) x.XSPRP(j, c) = x.XSPRPB(j, c) = 0.0;
  x.XSTHK(j) = 0.0;
  for (int c = 1; c <= 38; ++c) x.R(j, c) = 0.0;
  clear_rows(x.REBAR[static_cast<std::size_t>(j - 1)]);
  clear_rows(x.STRAND[static_cast<std::size_t>(j - 1)]);
  for (int i = 1; i <= kMaxRebar; ++i) x.LIST1(j, i) = 0.0;
}

}  // namespace

Flow RDWSEC(Kerlan& k) {
  const i32 n = k.ctrl.NWS;
  if (n > kMaxWallSect) return too_much_data(k);
  WSEC& w = k.wsec;
  for (int i = 1; i <= n; ++i) {
    read_free(k.files.inp, {fr(w.WSTOP(i)), fr(w.WSBOT(i)), fi(w.WSXS(i))});
    if (!in_range(w.WSXS(i), 1, k.ctrl.NXS)) return too_much_data(k);
  }
  ECHWS(k);
  return Flow::Go;
}

Flow RDXSEC(Kerlan& k) {
  XSEC& x = k.xsec;
  if (k.ctrl.NXS > kMaxXsec) return too_much_data(k);
  x.NXS = k.ctrl.NXS;
  for (int j = 1; j <= x.NXS; ++j) clear_section(x, j);
  TextIn& in = k.files.inp;
  for (int j = 1; j <= x.NXS; ++j) {
    read_free(in, {fi(x.XSC1U(j, 1)), fi(x.XSC1U(j, 2)), fi(x.XSTYP(j)), fi(x.XSNLF(j))});
    // Elastic sections have room among the first kMaxElasticXsec cross sections only.
    if (x.XSNLF(j) == 0 && j > kMaxElasticXsec) return too_much_data(k);
    read_free(in, {ft(x.XSNAME(j), 80)});
    if (x.XSNLF(j) == 0) {
      read_elastic(k, j);
    } else if (const Flow f = read_nonlinear(k, j); f != Flow::Go) {
      return f;
    }
  }
  return Flow::Go;
}

}  // namespace kerlan
