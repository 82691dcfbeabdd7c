// The earth-pressure loads on a state filled directly: the pressure table and its echo,
// the read-back of hand-written pressure distribution files with the width switch and the
// thinned echo, the station loads, and the allocation handshake with the problem loop.
#include "driver/eploads.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/phases.h"
#include "earthpressure/ep_state.h"
#include "shared/workvec.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

// A problem with wall sections in English or SI units, files in memory.
std::unique_ptr<Kerlan> load_state(i32 iunit, double h, i32 kepop) {
  auto k = problem_state(iunit);
  k->runcom.HINC = h;
  k->runcom.NINC = 40;
  k->epwork.KEPOP = kepop;
  k->files.plt.open_memory(unit::kPlot);
  return k;
}

std::vector<std::string> lines(const TextOut& f) {
  return crlf_lines(f.text());
}

// Loads of stations 0..n (node arrays: station + 4).
std::vector<double> station_q(const Kerlan& k, int n) {
  std::vector<double> q;
  for (int s = 0; s <= n; ++s) q.push_back(k.nodes.Q(s + 4));
  return q;
}

TEST(PressureTable, EchoPlotBlockAndLoadsOfTwoRows) {
  auto k = load_state(1, 12.0, 1);
  k->runcom.NINC = 10;
  k->files.inp.open_text("2\n0.0 0.0\n120.0 100.0\n");
  ASSERT_EQ(EPDIST(*k), Flow::Go);
  EXPECT_TRUE(k->prob.ALLOC);
  EXPECT_EQ(k->epdiag.ZP.size(), 2000u);
  EXPECT_EQ(
      lines(k->files.out),
      (std::vector<std::string>{
          "", "", kStars, "      *        SPECIFIED ACTIVE EARTH PRESSURE         *", kStars, "",
          "", "", "         DEPTH         ACTIVE EARTH PRESSURE",
          "          IN                  LBS/IN", "        --------       ------------------------",
          "      0.00000E+00         0.00000E+00", "      1.20000E+02         1.00000E+02"}));
  EXPECT_EQ(k->pymod.NPD, 2);
  EXPECT_EQ(k->call.NPLOT, 2);
  EXPECT_EQ(k->call.NSTEP, 1);
  EXPECT_EQ(row(k->epdiag.PACT, 2), 100.0);    // the pressure as read
  EXPECT_EQ(row(k->epdiag.PLOAD, 2), 1200.0);  // times h

  k->nodes.Q(5) = 1.0;  // a load of the stiffness-and-load table at station 1
  ASSERT_EQ(PRSLOD(*k), Flow::Go);
  // Stations 1..10 get 10h, 20h, ..., 100h; station 0 and station 11 nothing.
  std::vector<double> want = {0.0, 121.0};
  for (int s = 2; s <= 10; ++s) want.push_back(120.0 * s);
  want.push_back(0.0);
  EXPECT_EQ(station_q(*k, 11), want);

  const std::string zero = "   0.00000E+00";
  EXPECT_EQ(lines(k->files.plt),
            (std::vector<std::string>{
                "            2", zero + zero + zero + zero + zero + zero + zero + zero,
                "   0.12000E+03   0.10000E+03   0.10000E+03" + zero + zero + zero + zero + zero}));
  // The block leaves an active pressure of 0 at the single-precision 1e-7 and the total
  // pressure at the load per unit length.
  EXPECT_EQ(row(k->epdiag.PACT, 1), 1.0000000116860974e-07);
  EXPECT_EQ(row(k->epdiag.PTOT, 2), 100.0);
  for (i32 i = 1; i <= 2; ++i) EXPECT_EQ(row(k->epdiag.PYQ, i), 0.0);
}

// SI labels in the column heading.
TEST(PressureTable, SiColumnHeading) {
  auto k = load_state(2, 0.5, 1);
  k->files.inp.open_text("0\n");
  ASSERT_EQ(EPDIST(*k), Flow::Go);
  const std::vector<std::string> l = lines(k->files.out);
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[9], "           M                   KN/ M");
  EXPECT_EQ(k->pymod.NPD, 0);
}

// Loads interpolated between rows (h = 0.5 m, depths in metres): stations above the first
// row take the first row's value; below the last row a station keeps the value of the one
// above (station 1, which has none, the last row's).
TEST(PressureTable, StationLoadsByInterpolation) {
  struct Case {
    const char* name;
    const char* table;
    std::vector<double> pressure;  // expected p at stations 0..n (load = p h)
  } cases[] = {
      {"corners on stations",
       "5\n0 5\n1 25\n1.5 10\n3.5 50\n5 20\n",
       {0, 15, 25, 10, 20, 30, 40, 50, 40, 30, 20, 0}},
      {"first row below the top", "2\n1.25 50\n2.5 100\n", {0, 50, 50, 60, 80, 100, 0}},
      {"last row between stations", "2\n0 0\n2.3 46\n", {0, 10, 20, 30, 40, 40, 0}},
      {"last row within the first increment", "2\n0 0\n0.4 80\n", {0, 80, 0}},
      {"one row", "1\n0.5 7\n", {0, 7, 0}},
      {"no row", "0\n", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto k = load_state(2, 0.5, 1);
    k->files.inp.open_text(c.table);
    ASSERT_EQ(EPTABL(*k), Flow::Go);
    ASSERT_EQ(EPLOAD(*k), Flow::Go);
    const std::vector<double> q = station_q(*k, static_cast<int>(c.pressure.size()) - 1);
    for (std::size_t s = 0; s < q.size(); ++s)
      EXPECT_DOUBLE_EQ(q[s], c.pressure[s] * 0.5) << "station " << s;
  }
}

// By equilibrium: with the corners of a piecewise-linear pressure on stations, the loads
// sum to its integral plus h/2 (p_end - p_0).
TEST(PressureTable, LoadSumIsTheIntegralPlusHalfAnIncrementOfTheEnds) {
  auto k = load_state(2, 0.5, 1);
  k->files.inp.open_text("5\n0 5\n1 25\n1.5 10\n3.5 50\n5 20\n");
  ASSERT_EQ(EPTABL(*k), Flow::Go);
  ASSERT_EQ(EPLOAD(*k), Flow::Go);
  double sum = 0.0;
  for (int s = 0; s <= 11; ++s) sum += k->nodes.Q(s + 4);
  const double integral =
      (5 + 25) / 2.0 * 1 + (25 + 10) / 2.0 * 0.5 + (10 + 50) / 2.0 * 2 + (50 + 20) / 2.0 * 1.5;
  EXPECT_DOUBLE_EQ(sum, integral + 0.5 / 2 * (20 - 5));
}

// A table longer than its 2000 rows, or loads beyond the node arrays, end the run.
TEST(PressureTable, StorageLimitsEndTheRun) {
  {
    auto k = load_state(1, 12.0, 1);
    k->pymod.NPD = 7;
    k->files.inp.open_text("2001\n");
    EXPECT_EQ(EPDIST(*k), Flow::Finish);
    EXPECT_EQ(lines(k->files.out).end()[-3], kTooMuch);
    EXPECT_EQ(k->pymod.NPD, 7);
    EXPECT_TRUE(k->prob.ALLOC);  // released by the end of the run
  }
  struct Case {
    const char* last;  // depth of the last row, h = 1
    Flow flow;
  } cases[] = {{"412.49", Flow::Go}, {"412.5", Flow::Finish}, {"1e300", Flow::Finish}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    auto k = load_state(1, 1.0, 1);
    k->files.inp.open_text(std::string("2\n0 1\n") + c.last + " 1\n");
    ASSERT_EQ(EPDIST(*k), Flow::Go);
    EXPECT_EQ(EPLOAD(*k), c.flow);
    if (c.flow == Flow::Go) {
      EXPECT_EQ(k->nodes.Q(416), 1.0);  // station 412, the last node
    } else {
      EXPECT_EQ(lines(k->files.out).end()[-3], kTooMuch);
      EXPECT_EQ(k->nodes.Q(5), 0.0);
    }
  }
}

// The surcharge step adds the surcharge pressure times the width in use to each row, with
// the free height of the soil data. A point load of 1000 lbs 12 in behind a wall of 120 in
// (grid depths every 0.6 in) under a free height of 60 in: nothing at the top; at 120 in
// the grid depth 119.4 in, n = 1.99, 0.28 Q n^2 / H^2 / (0.16 + n^2)^3 = 0.0044039098.
TEST(PressureTable, SurchargeStepAddsTheSurchargePressure) {
  auto k = load_state(1, 12.0, 1);
  k->files.inp.open_text("2\n0 3\n120 100\n");
  ASSERT_EQ(EPTABL(*k), Flow::Go);
  k->epinp.HFREE = 60.0;
  k->epwork.WLEN = 120.0;
  k->runcom.WCUR = 2.0;
  one_surcharge(*k, 1, 1000.0, 12.0);
  ASSERT_EQ(EPSURC(*k), Flow::Go);
  EXPECT_EQ(k->epwork.HFREW, 60.0);
  EXPECT_EQ(row(k->epdiag.PSURU, 1), 0.0);
  EXPECT_EQ(row(k->epdiag.PLOAD, 1), 36.0);
  EXPECT_NEAR(row(k->epdiag.PSURU, 2), 2 * 0.0044039098, 1e-10);
  EXPECT_NEAR(row(k->epdiag.PLOAD, 2), (100 + 2 * 0.0044039098) * 12, 1e-8);
  EXPECT_EQ(row(k->epdiag.PACT, 2), 100.0);  // the pressure as read
}

// The pressure distribution file, read back into vectors as the earth-pressure
// generation leaves them.
struct ReadBack {
  TempDir dir;
  std::unique_ptr<Kerlan> k;
  ReadBack(i32 iunit, double h, const std::string& file, i32 rows = 2000) {
    k = load_state(iunit, h, 2);
    k->scrfn.name[1] = dir.file("ep.tmp");
    write_file(k->scrfn.name[1], file);
    i32 status = -1;
    STALOC(k->epdiag, rows, status);
    EXPECT_EQ(status, 0);
  }
};

// Rows of one unit of depth each (depth in inches: a foot per row), total pressure 1.
std::string unit_rows(i32 n, double dz) {
  std::string f = " ";
  f += std::to_string(n);
  f += "\n";
  for (i32 i = 1; i <= n; ++i) {
    f += ' ';
    f += std::to_string((i - 1) * dz);
    f += " 0 0 0 0 0 0 0 0 0 0 1.0\n";
  }
  return f;
}

TEST(PressureReadBack, ColumnsInFileOrderTimesTheWidth) {
  ReadBack r(2, 0.5,
             "           3\n"
             "  0.00000E+00  0.99000E+02  0.30000E+01  0.40000E+01  0.50000E+01  0.60000E+01"
             "  0.70000E+01  0.80000E+01  0.90000E+01  0.10000E+02  0.11000E+02  0.12000E+02\n"
             " 2.0 99 3 4 5 6 7 8 9 10 11 12\n"
             " 0.5,99,3,4,5,6,7,8,9,10,11,12\n"
             " 9.0 1 1 1 1 1 1 1 1 1 1 1\n");
  Kerlan& k = *r.k;
  k.soilpr.HEXC = 1.0;
  k.epinp.WA = 2.0;
  k.epinp.WP = 3.0;
  k.runcom.WCUR = 2.0;
  ASSERT_EQ(EPREAD(k), Flow::Go);
  ASSERT_EQ(k.pymod.NPD, 3);  // the fourth row is not read
  const EPDIAG& d = k.epdiag;
  // Row 1 at the top takes WA; row 2 below HEXC turns the width to WP, and row 3 above
  // HEXC keeps it.
  const double w[] = {2.0, 3.0, 3.0};
  const double zp[] = {0.0, 2.0, 0.5};
  for (i32 i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const double wi = w[i - 1];
    EXPECT_EQ(d.ZP[i - 1], zp[i - 1]);
    const std::vector<double>* cols[] = {&d.PACT, &d.PSURU, &d.PPASS, &d.PREST, &d.PSOIL,
                                         &d.PWAT, &d.PUNIF, &d.PSUR,  &d.PENV,  &d.PTOT};
    for (int c = 0; c < 10; ++c) EXPECT_EQ((*cols[c])[i - 1], (c + 3) * wi) << c;
    EXPECT_EQ(d.PLOAD[i - 1], 12.0 * wi * 0.5);
  }
  EXPECT_EQ(k.runcom.WCUR, 3.0);
  EXPECT_EQ(k.call.NSTEP, 1);
  EXPECT_EQ(k.call.NPLOT, 3);
  // Depths in metres as read; the load per unit length of the first row.
  const std::vector<std::string> l = lines(k.files.out);
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[3], "          M                    KN/ M");  // ULENS cut to 3
  EXPECT_EQ(l[5], "      0.00000E+00         2.40000E+01");
  EXPECT_EQ(l[6], "      2.00000E+00         3.60000E+01");
}

// The thinned echo: every sixth row in English units, every fourth in SI units, over
// fifty rows, and the last row once more when the step passes it.
TEST(PressureReadBack, ThinnedEchoAndItsCount) {
  struct Case {
    i32 iunit, npd;
    double dz;
    i32 nstep, nplot;
    std::vector<std::string> some;  // first, second and last echo lines
  } cases[] = {
      {1,
       51,
       12.0,
       6,
       10,
       {"      0.00000E+00         2.00000E+00", "      6.00000E+00         2.00000E+00",
        "      5.00000E+01         3.00000E+00"}},
      {1,
       50,
       12.0,
       1,
       50,
       {"      0.00000E+00         2.00000E+00", "      1.00000E+00         2.00000E+00",
        "      4.90000E+01         3.00000E+00"}},
      {2,
       61,
       0.25,
       4,
       16,
       {"      0.00000E+00         2.00000E+00", "      1.00000E+00         2.00000E+00",
        "      1.50000E+01         3.00000E+00"}},
      {2,
       51,
       0.25,
       4,
       14,
       {"      0.00000E+00         2.00000E+00", "      1.00000E+00         2.00000E+00",
        "      1.25000E+01         3.00000E+00"}},
      {1, 0, 12.0, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.iunit) + " " + std::to_string(c.npd));
    ReadBack r(c.iunit, 12.0, unit_rows(c.npd, c.dz));
    Kerlan& k = *r.k;
    k.soilpr.HEXC = 24 * c.dz;  // rows 1..25 at or above the excavation
    k.epinp.WA = 2.0;
    k.epinp.WP = 3.0;
    k.runcom.WCUR = 2.0;
    ASSERT_EQ(EPREAD(k), Flow::Go);
    EXPECT_EQ(k.call.NSTEP, c.nstep);
    EXPECT_EQ(k.call.NPLOT, c.nplot);
    const std::vector<std::string> l = lines(k.files.out);
    ASSERT_EQ(l.size(), 5u + static_cast<std::size_t>(c.nplot));
    if (c.nplot > 0) {
      EXPECT_EQ(l[5], c.some[0]);
      EXPECT_EQ(l[6], c.some[1]);
      EXPECT_EQ(l.back(), c.some[2]);
    }
    if (c.iunit == 1) {
      EXPECT_EQ(l[3], "         FT                   LBS/IN");
    }
    if (c.iunit == 1 && c.nplot == 10) {
      // Rows 1, 7, ..., 49, then 51: the load switches to WP after row 25 (depth 24 ft).
      std::vector<std::string> depth_load;
      for (std::size_t i = 5; i < l.size(); ++i) depth_load.push_back(l[i].substr(6, 11));
      EXPECT_EQ(depth_load,
                (std::vector<std::string>{
                    "0.00000E+00", "6.00000E+00", "1.20000E+01", "1.80000E+01", "2.40000E+01",
                    "3.00000E+01", "3.60000E+01", "4.20000E+01", "4.80000E+01", "5.00000E+01"}));
      EXPECT_EQ(l[9].substr(26), "2.00000E+00");
      EXPECT_EQ(l[10].substr(26), "3.00000E+00");
    }
    // The loads per station: the total pressure times the width times h.
    if (c.npd > 0) {
      EXPECT_EQ(row(k.epdiag.PLOAD, c.npd), 3.0 * 12.0);
    }
  }
}

// The plot block repeats the rows of the echo: its count is the echo's.
TEST(PressureReadBack, PlotBlockHasTheRowsOfTheEcho) {
  for (i32 npd : {121, 120}) {
    SCOPED_TRACE(npd);
    ReadBack r(1, 12.0, unit_rows(npd, 1.0));
    Kerlan& k = *r.k;
    k.soilpr.HEXC = 1000.0;
    k.runcom.WCUR = 1.0;
    ASSERT_EQ(EPREAD(k), Flow::Go);
    ASSERT_EQ(k.call.NPLOT, 21);
    PLTPRS(k);
    const std::vector<std::string> l = lines(k.files.plt);
    ASSERT_EQ(l.size(), 22u);
    EXPECT_EQ(l[0], "           21");
    // Row 7: depth 6, the load per unit length and the total both 1 (unit width).
    EXPECT_EQ(l[2].substr(0, 42), "   0.60000E+01   0.10000E+01   0.10000E+01");
  }
}

TEST(PressureReadBack, CountBeyondTheAllocatedRowsEndsTheRun) {
  ReadBack r(1, 12.0, unit_rows(11, 1.0), 10);
  r.k->pymod.NPD = 4;
  EXPECT_EQ(EPREAD(*r.k), Flow::Finish);
  EXPECT_EQ(lines(r.k->files.out).end()[-3], kTooMuch);
  EXPECT_EQ(r.k->pymod.NPD, 4);
}

// A generated-pressure problem the earth-pressure generation can work with: one sand
// layer 0..300 in, the excavation at 120 in.
std::unique_ptr<Kerlan> sand_problem() {
  auto k = load_state(1, 12.0, 2);
  k->epinp.HFREE = 120.0;
  k->soilpr.HEXC = 120.0;
  k->epinp.DWTB = k->epinp.DWTE = 1000.0;
  k->epinp.WA = k->epinp.WP = 12.0;
  k->epinp.EPMOD = 1.0;
  k->epinp.NLAYER = 1;
  k->epinp.IDSOIL(1) = 4;
  k->epinp.THICK(1) = 300.0;
  k->epinp.GAMT(1) = 0.06;
  k->epinp.PHIT(1) = 30.0;
  k->epwork.WLEN = 120.0;
  k->files.mon.open_memory();
  return k;
}

// EPRESS takes the work vectors itself. When they are still taken its allocation fails:
// the storage message follows the echo of the working layers and the run ends, as for a
// pressure table; the file, which keeps an earlier problem's distribution, is not read.
TEST(PressureReadBack, FailedAllocationEndsTheRunWithTheStorageMessage) {
  TempDir dir;
  auto k = sand_problem();
  k->scrfn.name[1] = dir.file("ep.tmp");
  write_file(k->scrfn.name[1], unit_rows(3, 1.0));
  i32 status = -1;
  STALOC(k->epdiag, 5, status);
  k->pymod.NPD = 9;
  EXPECT_EQ(EPDIST(*k), Flow::Finish);
  EXPECT_EQ(k->pymod.NPD, 9);
  EXPECT_FALSE(k->prob.ALLOC);
  EXPECT_EQ(k->epdiag.ZP.size(), 5u);  // left to the end of the run to release
  // The soil row of the lower working layer, 120..300 in, then the message; no table.
  const std::vector<std::string> l = lines(k->files.out);
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(
      std::vector<std::string>(l.end() - 6, l.end()),
      (std::vector<std::string>{"         2     15.0       0.0      30.0    0.060     T     10.00",
                                "", "", kTooMuch, "", ""}));
}

// A generated option writes its pressure distribution file and reads it back: one row per
// inch from 0 to the bottom of the wall at 120 in.
TEST(PressureReadBack, GeneratedOptionReadsItsFileBack) {
  TempDir dir;
  auto k = sand_problem();
  k->scrfn.name[1] = dir.file("ep.tmp");
  EXPECT_EQ(EPDIST(*k), Flow::Go);
  EXPECT_TRUE(k->prob.ALLOC);  // released by the end of the problem
  EXPECT_EQ(k->epdiag.ZP.size(), 2000u);
  EXPECT_EQ(k->pymod.NPD, 121);
  EXPECT_EQ(row(k->epdiag.ZP, 121), 120.0);
  EXPECT_EQ(k->call.NSTEP, 6);
}

// In every generated option the station loads are the total pressures of the rows read
// back from the file, as written there (five digits), times the width in use (12 in down
// to the excavation at 120 in, 6 in below) and h, interpolated to the stations; with KEPOP 4
// the stations down to one below the excavation take none. Sand with water at 60 in, a
// strip surcharge, one support at 36 in, a wall of 480 in.
TEST(PressureReadBack, GeneratedLoadsAreTheRowsOfTheFile) {
  for (i32 kepop : {2, 3, 4, 5}) {
    SCOPED_TRACE(kepop);
    TempDir dir;
    auto k = sand_problem();
    k->scrfn.name[1] = dir.file("ep.tmp");
    k->epwork.KEPOP = kepop;
    k->ctrl.KPYOP = 2;
    k->epwork.WLEN = 480.0;
    k->epinp.THICK(1) = 600.0;
    k->epinp.KOPTT(1) = 0.4;
    k->epinp.DWTB = 60.0;
    k->epinp.KWAT = 1;
    k->epinp.WP = 6.0;
    k->runcom.WCUR = 12.0;
    k->epwork.NSUPP = 1;
    k->epwork.ZSUP1 = 36.0;
    one_surcharge(*k, 3, 2.0, 36.0, 24.0);
    ASSERT_EQ(EPDIST(*k), Flow::Go);
    ASSERT_EQ(PRSLOD(*k), Flow::Go);

    // The file as text: its count, then depth and total pressure of each row.
    std::istringstream f(read_file(dir.file("ep.tmp")));
    int n = 0;
    f >> n;
    ASSERT_EQ(n, 481);
    std::vector<double> z, p;
    double w = 12.0;
    for (int i = 0; i < n; ++i) {
      double v[12];
      for (double& x : v) f >> x;
      if (v[0] > 120.0) w = 6.0;
      z.push_back(v[0]);
      p.push_back(v[11] * w * 12.0);
    }
    for (int st = 1; st <= 40; ++st) {
      SCOPED_TRACE(st);
      const double zs = st * 12.0;
      std::size_t j = 1;
      while (z[j] < zs) ++j;
      const double want = p[j - 1] + (p[j] - p[j - 1]) * (zs - z[j - 1]) / (z[j] - z[j - 1]);
      EXPECT_DOUBLE_EQ(k->nodes.Q(st + 4), kepop == 4 && st <= 11 ? 0.0 : want);
    }
    EXPECT_EQ(k->nodes.Q(45), 0.0);
  }
}

// A distribution whose last row lies 0.6 h below the tip of a wall of four increments
// (h = 10 in): rows (0, 0), (20, 20), (46, 46) in pressure per unit length, so the last
// loaded station sL is 5. Stations 1..4 take the load 10 z of their depth z; station 5,
// beyond the last row, keeps the value 400 of station 4. A generated distribution loads no
// station past the wall; a pressure table does, and the end-of-table check ends the run.
TEST(EarthPressureLoads, LastRowBelowTheTip) {
  const std::string rows[] = {"0 0", "20 20", "46 46"};
  struct Case {
    i32 kepop;
    std::vector<double> q;  // stations 0..5
    Flow flow;
  } cases[] = {
      {1, {0, 100, 200, 300, 400, 400}, Flow::Finish},
      {2, {0, 100, 200, 300, 400, 0}, Flow::Go},
      {3, {0, 100, 200, 300, 400, 0}, Flow::Go},
      {4, {0, 0, 200, 300, 400, 0}, Flow::Go},  // excavation at the top: no load at station 1
      {5, {0, 100, 200, 300, 400, 0}, Flow::Go},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kepop);
    TempDir dir;
    auto k = load_state(1, 10.0, c.kepop);
    k->runcom.NINC = 4;
    if (c.kepop == 1) {
      std::string table = "3\n";
      for (const std::string& r : rows) table += r + "\n";
      k->files.inp.open_text(table);
      ASSERT_EQ(EPTABL(*k), Flow::Go);
    } else {
      std::string file = " 3\n";
      for (const std::string& r : rows) {
        const std::string depth = r.substr(0, r.find(' ')), p = r.substr(r.find(' ') + 1);
        file += " " + depth + " 0 0 0 0 0 0 0 0 0 0 " + p + "\n";
      }
      k->scrfn.name[1] = dir.file("ep.tmp");
      write_file(k->scrfn.name[1], file);
      i32 status = -1;
      STALOC(k->epdiag, 2000, status);
      k->ctrl.KPYOP = 2;
      k->epinp.WA = k->epinp.WP = k->runcom.WCUR = 1.0;
      ASSERT_EQ(EPREAD(*k), Flow::Go);
    }
    EXPECT_EQ(PRSLOD(*k), c.flow);
    EXPECT_EQ(station_q(*k, 5), c.q);
    EXPECT_EQ(lines(k->files.out).back() == "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END",
              c.flow == Flow::Finish);
  }
}

// No earth pressure: no distribution, no load, no pressure block.
TEST(EarthPressureLoads, NoEarthPressure) {
  auto k = load_state(1, 12.0, 0);
  EXPECT_EQ(EPDIST(*k), Flow::Go);
  EXPECT_EQ(PRSLOD(*k), Flow::Go);
  EXPECT_EQ(k->files.plt.text(), "");
  EXPECT_EQ(k->files.out.text(), "");
  EXPECT_EQ(station_q(*k, 40), std::vector<double>(41, 0.0));
  EXPECT_FALSE(stavec_allocated(k->epdiag));
}

// The vectors a problem allocates are released before the next one and at the end of the
// run; a problem without earth pressure releases nothing.
TEST(EarthPressureLoads, AllocationPerProblemAndRelease) {
  auto k = load_state(1, 12.0, 1);
  k->ctrl.KSTAGE = 1;
  k->files.mon.open_memory();
  k->files.inp.open_text("1\n0 1\n5\n5\n1\n0 1\n0\n");
  ASSERT_EQ(EPDIST(*k), Flow::Go);
  EXPECT_TRUE(k->prob.ALLOC);
  EXPECT_EQ(NXSTAG(*k), Flow::Go);  // continuation 5: released
  EXPECT_FALSE(k->prob.ALLOC);
  EXPECT_FALSE(stavec_allocated(k->epdiag));

  k->epwork.KEPOP = 0;  // second problem
  ASSERT_EQ(EPDIST(*k), Flow::Go);
  EXPECT_EQ(NXSTAG(*k), Flow::Go);
  EXPECT_FALSE(stavec_allocated(k->epdiag));

  k->epwork.KEPOP = 1;  // third problem: allocated anew, released by the end of the run
  ASSERT_EQ(EPDIST(*k), Flow::Go);
  EXPECT_TRUE(stavec_allocated(k->epdiag));
  EXPECT_EQ(NXSTAG(*k), Flow::Finish);
  FINISH(*k);
  EXPECT_FALSE(stavec_allocated(k->epdiag));
  EXPECT_FALSE(k->prob.ALLOC);
}

// The table's allocation fails when the vectors are still taken: the storage message, before
// any heading, and the end of the run.
TEST(EarthPressureLoads, FailedTableAllocationEndsTheRunWithTheStorageMessage) {
  auto k = load_state(1, 12.0, 1);
  i32 status = -1;
  STALOC(k->epdiag, 5, status);
  k->files.inp.open_text("1\n0 1\n");
  EXPECT_EQ(EPDIST(*k), Flow::Finish);
  EXPECT_FALSE(k->prob.ALLOC);
  EXPECT_EQ(lines(k->files.out), (std::vector<std::string>{"", "", kTooMuch, "", ""}));
  EXPECT_EQ(k->epdiag.ZP.size(), 5u);
}

}  // namespace
}  // namespace kerlan::test
