// The p-y curves of a problem: the choice of their source; the user-specified curves of the
// input data file; the curves read back from the p-y curve file after the generation, alone
// or behind user-specified curves; their echo and their p-y block of the plot output file.
#include <cmath>

#include "driver/phases.h"
#include "pycurves/pyfile.h"
#include "pycurves/pygen.h"
#include "shared/messages.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr const char* kUserBanner =
    R"(//TR6,"**************************************************"/TR6,"*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *"/TR6,"**************************************************"/)";
constexpr const char* kCurveHeading =
    R"(//"     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER","      POINTS     ")";
constexpr const char* kContinuedCurve = "TR9,I4,I3,TR5,1P,2E14.3,(TR10,I3)";
constexpr const char* kPointHeading =
    R"(/TR18,"    Y    ",TR12,"   P    "/TR18,TR2,A3,TR16,A4,A1,A2/TR18,"---------",TR12,"--------")";
constexpr const char* kPointLine = "TR17,1P,E10.3,TR10,1P,E10.3";
constexpr const char* kNoCurves = R"(/"                    ")";
constexpr const char* kGeneratedHeader = "TR1,F10.2,TR1,I5";

constexpr i32 kTablePoints = 33;  // of a generated curve

// A curve's node (station + 4) must lie in the node arrays.
bool station_fits(double s) {
  return s >= 1 - 4 && s <= kNodes - 4;
}

void point_heading(Kerlan& k) {
  const ULABELS& u = k.runcom.ULABEL;
  write_layout(k.files.out, kPointHeading, {u.ULEN3, u.UFOR4, u.USLSH, u.ULEN2});
}

// The station of a generated curve: the nearest whole number to its depth over h.
bool generated_station(double depth, double h, i32& s) {
  const double r = std::round(depth / h);
  if (!station_fits(r)) return false;
  s = static_cast<i32>(r);
  return true;
}

// The 34 point records of a generated curve (excavation side, then backfill side, each from
// its origin outwards) become 33 table points in ascending y: the backfill side negated
// from its far end to its origin, then the excavation side beyond its origin.
void read_generated_points(TextIn& in, PYTAB& t, int i) {
  for (int r = 1; r <= kGeneratedPoints; ++r) {
    i32 j = 0;
    read_point_record(in, j, t.PTMP(r), t.YTMP(r));
  }
  for (int j = 1; j <= 16; ++j) {
    t.YCV(i, j) = -t.YTMP(35 - j);
    t.PCV(i, j) = t.PTMP(35 - j);
  }
  t.YCV(i, 17) = -t.YTMP(18);
  t.PCV(i, 17) = t.PTMP(18);
  for (int j = 18; j <= kTablePoints; ++j) {
    t.YCV(i, j) = t.YTMP(j - 16);
    t.PCV(i, j) = -t.PTMP(j - 16);
  }
}

// The points of curve i go to the plot output file as they stand, then become forces per
// station.
void points_to_plot_and_scale(Kerlan& k, int i, bool plot) {
  PYTAB& t = k.pytab;
  const double h = k.runcom.HINC;
  for (int j = 1; j <= t.NPCV(i); ++j) {
    if (plot) write_free(k.files.plt, {t.YCV(i, j), t.PCV(i, j)});
    t.PCV(i, j) = t.PCV(i, j) * h;
  }
}

// Generated curve i of the p-y curve file: its header (a depth below the top of the wall
// and the count 34) and its 34 point records.
Flow read_generated_curve(Kerlan& k, TextIn& in, int i, bool fixed_plot_header) {
  PYTAB& t = k.pytab;
  double d = 0.0;
  i32 count = 0;
  read_free(in, {fr(d), fi(count)});
  i32 s = 0;
  if (!generated_station(d, k.runcom.HINC, s)) {
    t.NCURV = i - 1;
    return too_much_data(k);
  }
  t.NPCV(i) = kTablePoints;
  t.ICONTD(i) = 1;
  t.NDCV(i) = s + 4;
  t.IGENCV(i) = 1;
  if (fixed_plot_header)
    write_layout(k.files.plt, kGeneratedHeader, {d, kTablePoints});
  else
    write_free(k.files.plt, {d, kTablePoints});
  read_generated_points(in, t, i);
  points_to_plot_and_scale(k, i, true);
  return Flow::Go;
}

// User-specified curve i of the p-y curve file: its header (station, point count) and its
// point records, which the table holds already.
Flow read_user_curve(Kerlan& k, TextIn& in, int i, bool plot) {
  PYTAB& t = k.pytab;
  i32 s = 0, count = 0;
  read_free(in, {fi(s), fi(count)});
  if (!in_range(count, 2, kMaxCurvePts) || !station_fits(s)) {
    t.NCURV = i - 1;
    return too_much_data(k);
  }
  t.NPCV(i) = count;
  t.ICONTD(i) = 1;
  t.NDCV(i) = s + 4;
  t.IGENCV(i) = 0;
  if (plot) write_free(k.files.plt, {s * k.runcom.HINC, count});
  for (int j = 1; j <= count; ++j) {
    i32 number = 0;
    double p = 0.0, y = 0.0;
    read_point_record(in, number, p, y);
  }
  points_to_plot_and_scale(k, i, plot);
  return Flow::Go;
}

// The p-y curve file after the generation: opened for reading, its count N read and shown
// on the console.
i32 open_and_count(Kerlan& k, TextIn& in) {
  in.open(k.scrfn.name[0], unit::kPyCurves);
  i32 n = 0;
  read_free(in, {fi(n)});
  k.console.write(free_record_text({n}) + '\n');
  return n;
}

// The tests of the count read back: more curves than the table holds, a negative count
// (the run ends) or none (the problem has no curves); Go with `more` when curves follow.
Flow check_count(Kerlan& k, i32 n, bool& more) {
  more = false;
  if (n > kMaxCurves) return too_much_data(k);
  if (n < 0) return Flow::Finish;
  k.pytab.NCURV = n;
  if (n == 0) {
    write_layout(k.files.out, kNoCurves);
    return Flow::Go;
  }
  more = true;
  return Flow::Go;
}

}  // namespace

Flow PYINTK(Kerlan& k) {
  const i32 kpyop = k.ctrl.KPYOP;
  const i32 nupy = k.upytab.NUPY;
  if (kpyop == 2) {
    if (nupy == 0) return PYGENR(k);
    if (nupy > 0) return PYMIXR(k);
    return Flow::Go;
  }
  if (kpyop > 2) return Flow::Go;
  if (nupy > 0) return PYUSER(k);
  if (kpyop == 0 && nupy == 0) write_free(k.files.plt, {k.ctrl.IUNIT, nupy});
  return Flow::Go;
}

Flow PYUSER(Kerlan& k) {
  TextIn& in = k.files.inp;
  TextOut& out = k.files.out;
  TextOut& plt = k.files.plt;
  PYTAB& t = k.pytab;
  const i32 nupy = k.upytab.NUPY;
  const double h = k.runcom.HINC;

  write_layout(out, kUserBanner);
  if (nupy > kMaxCurves) return too_much_data(k);
  t.NCURV = nupy;
  write_free(plt, {k.ctrl.IUNIT, nupy});

  i32 s = 0;  // a header cut short keeps the station of the curve before
  int prev = 0;
  for (int i = 1; i <= nupy; ++i) {
    read_free(in, {fi(s), fi(t.NPCV(i)), fr(t.PM), fr(t.YM)});
    const i32 npts = t.NPCV(i);
    // A curve needs a segment, its points must fit the table, its station the node arrays.
    if (!in_range(npts, 2, kMaxCurvePts) || !station_fits(s)) {
      t.NCURV = i - 1;
      return too_much_data(k);
    }
    write_free(plt, {s, npts});
    const int flag = s * h >= k.soilpr.HEXC ? 1 : 0;
    t.ICONTD(i) = flag;
    t.NDCV(i) = s + 4;
    t.IGENCV(i) = 0;

    write_layout(out, kCurveHeading);
    if (prev == 0 && flag == 0)
      write_layout(out, "TR5,2I4,I3,TR5,2E14.3,(TR8,I4)", {s, s, 0, t.PM, t.YM, npts});
    else if (prev == 0)
      write_layout(out, "TR5,I4,TR4,I3,TR5,1P,2E14.3,(TR10,I3)", {s, 1, t.PM, t.YM, npts});
    else
      write_layout(out, kContinuedCurve, {s, flag, t.PM, t.YM, npts});
    point_heading(k);

    for (int j = 1; j <= npts; ++j) {
      read_free(in, {fr(t.YTMP(j)), fr(t.PTMP(j))});
      const double y = t.YM * t.YTMP(j);
      const double p = t.PM * t.PTMP(j);
      write_free(plt, {y, p});
      write_layout(out, kPointLine, {y, p});
    }
    for (int j = 1; j <= npts; ++j) {
      t.PCV(i, j) = t.PTMP(j) * (h * t.PM);
      t.YCV(i, j) = t.YTMP(j) * t.YM;
    }
    prev = flag;
  }
  return Flow::Go;
}

Flow PYGENR(Kerlan& k) {
  PYGEN(k);
  return PYREAD(k, false);
}

Flow PYREAD(Kerlan& k, bool mixed) {
  const i32 nupy = mixed ? k.upytab.NUPY : 0;
  const bool ep4 = mixed && k.epwork.KEPOP == 4;  // the curves of the earth pressures stand in
  TextIn in;
  const i32 n = open_and_count(k, in);
  write_free(k.files.plt, {k.ctrl.IUNIT, ep4 ? n - nupy : n});
  bool more = false;
  Flow f = check_count(k, n, more);
  for (int i = 1; more && f == Flow::Go && i <= n; ++i)
    f = i > nupy ? read_generated_curve(k, in, i, !mixed) : read_user_curve(k, in, i, !ep4);
  in.close();
  return f;
}

// The user-specified curves of the input data file go into the table and, for the
// generation to write them into the p-y curve file, into UPYTAB; then the whole file is
// read back, every curve continued: the user curves first, the generated ones by depth.
Flow PYMIXR(Kerlan& k) {
  UPYTAB& u = k.upytab;
  PYTAB& t = k.pytab;
  const bool ep4 = k.epwork.KEPOP == 4;  // the curves of the earth pressures stand in
  if (!ep4) write_layout(k.files.out, kUserBanner);
  if (u.NUPY > kMaxUserCurves) return too_much_data(k);
  if (!ep4) {
    TextIn& in = k.files.inp;
    TextOut& out = k.files.out;
    i32 s = 0;
    for (int i = 1; i <= u.NUPY; ++i) {
      // Beyond the table's room the count test of the read-back ends the run.
      const bool in_table = i <= kMaxCurves;
      i32 npts = in_table ? t.NPCV(i) : u.NPUPY(i);
      read_free(in, {fi(s), fi(npts), fr(t.PM), fr(t.YM)});
      if (!in_range(npts, 2, kMaxCurvePts) || !station_fits(s)) return too_much_data(k);
      if (in_table) t.NPCV(i) = npts;
      write_layout(out, kCurveHeading);
      write_layout(out, kContinuedCurve, {s, 1, t.PM, t.YM, npts});
      point_heading(k);
      u.IDUPY(i) = s;
      u.NPUPY(i) = npts;
      for (int j = 1; j <= npts; ++j) {
        double y = 0.0, p = 0.0;
        read_free(in, {fr(y), fr(p)});
        write_layout(out, kPointLine, {t.YM * y, t.PM * p});
        u.PUPY(i, j) = t.PM * p;
        u.YUPY(i, j) = t.YM * y;
        if (in_table) {
          t.YCV(i, j) = t.YM * y;
          t.PCV(i, j) = t.PM * p;
        }
      }
    }
  }

  PYGEN(k);
  return PYREAD(k, true);
}

}  // namespace kerlan
