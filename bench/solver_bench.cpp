// Timings of the solver: one five-diagonal solve of the largest wall against a plain
// pentadiagonal elimination of the same size, and a whole nonlinear analysis (user p-y
// curves along a wall of 400 increments) in process, with its iteration alone beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/phases.h"
#include "report/writers.h"
#include "solver/solver.h"

namespace kerlan {
namespace {

constexpr int kBenchNinc = kMaxNinc;

// The largest wall: elastic, springs along it, loads; its rigidity set.
std::unique_ptr<Kerlan> largest_wall() {
  auto k = std::make_unique<Kerlan>();
  k->files.out.open_memory();
  k->files.mon.open_memory();
  k->ctrl.IUNIT = 1;
  k->runcom.NINC = kBenchNinc;
  k->runcom.HINC = 12.0;
  k->wall.DEFMAX = 1e3;
  k->wall.DEFTOL = 1e-6;
  k->wall.ITMAX = 0;  // no monitoring line: the solve alone
  k->ctrl.NWS = 1;
  k->wsec.WSBOT(1) = kBenchNinc;
  k->wsec.WSXS(1) = 1;
  k->xsec.XSIT(1) = k->xsec.XSIB(1) = 1e9;
  k->xsec.XSET(1) = k->xsec.XSEB(1) = 1.0;
  for (int j = 1; j <= kBenchNinc + 7; ++j) k->nodes.KODE(j) = 1;
  for (int s = 0; s <= kBenchNinc; ++s) {
    k->nodes.S(s + 4) = 100.0 + s;
    k->nodes.Q(s + 4) = std::sin(0.1 * s);
  }
  ITINIT(*k);
  PYLIN(*k);
  return k;
}

void BM_FdsolvLargestWall(benchmark::State& state) {
  auto k = largest_wall();
  for (auto _ : state) {
    FDSOLV(*k);
    benchmark::DoNotOptimize(k->nodes.Y(200));
  }
  state.counters["unknowns"] = kBenchNinc + 3;
}
BENCHMARK(BM_FdsolvLargestWall);

// The yardstick: the same system written as five diagonals, built from the node arrays on
// every solve as FDSOLV builds its rows, eliminated without pivoting row by row into two
// upper diagonals and back substituted, on plain vectors.
void BM_PlainPentadiagonal(benchmark::State& state) {
  auto k = largest_wall();
  const int n = kBenchNinc + 3;  // nodes 3..NINC+5
  std::vector<double> a(n), b(n), c(n), d(n), e(n), f(n), y(n);
  const double h = k->runcom.HINC;
  const NODES& nd = k->nodes;
  std::vector<double> u(n), v(n), g(n);  // y(i) = g(i) - u(i)·y(i+1) - v(i)·y(i+2)
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const int j = i + 3;
      a[i] = nd.EI(j - 1);
      b[i] = -2.0 * (nd.EI(j - 1) + nd.EI(j));
      c[i] = nd.EI(j - 1) + 4.0 * nd.EI(j) + nd.EI(j + 1) + h * h * h * nd.SW(j);
      d[i] = -2.0 * (nd.EI(j) + nd.EI(j + 1));
      e[i] = nd.EI(j + 1);
      f[i] = h * h * h * nd.QW(j);
    }
    for (int i = 0; i < n; ++i) {
      const double am = i >= 2 ? a[i] : 0.0;
      double bm = i >= 1 ? b[i] : 0.0;
      double cm = c[i], dm = d[i], fm = f[i];
      if (i >= 2) {  // take out y(i-2)
        bm -= am * u[i - 2];
        cm -= am * v[i - 2];
        fm -= am * g[i - 2];
      }
      if (i >= 1) {  // take out y(i-1)
        cm -= bm * u[i - 1];
        dm -= bm * v[i - 1];
        fm -= bm * g[i - 1];
      }
      u[i] = dm / cm;
      v[i] = e[i] / cm;
      g[i] = fm / cm;
    }
    y[n - 1] = g[n - 1];
    y[n - 2] = g[n - 2] - u[n - 2] * y[n - 1];
    for (int i = n - 3; i >= 0; --i) y[i] = g[i] - u[i] * y[i + 1] - v[i] * y[i + 2];
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  // The two solvers agree on the deflections.
  FDSOLV(*k);
  if (std::fabs(y[200 - 3 + 4] - k->nodes.Y(204)) > 1e-9 * std::fabs(y[200 - 3 + 4]) + 1e-15)
    state.SkipWithError("the yardstick does not reproduce the solver");
  state.counters["unknowns"] = n;
}
BENCHMARK(BM_PlainPentadiagonal);

// Input data file of a free pile of 40 ft in 400 increments of 1.2 in, loaded at its head,
// on 200 continued user p-y curves of soft-clay shape spread over all its stations.
std::string nonlinear_input() {
  std::string s =
      "Pile on nonlinear springs\n"
      "1 0 1 1 0 0 0 200 1 0 0 0\n"
      "400 1.2 100.0 1.0E-5 0.0 12.0 480.0 200 0 0\n"
      "0.0 40.0 1\n"
      "0 0 0 0\n'PILE'\n0 0 0 0 0 0 0 0\n0 0 0 500.0 0 0 0 0 29.0E6 0 0 0\n0 0 0.0 0 0\n'C'\n"
      "0 0\n"
      "1\n1 0 0 10000.0 0.0 0.0\n"
      "0\n";
  const double ys[] = {0.05, 0.2, 0.5, 1.6, 5.0};
  char line[80];
  for (int i = 0; i < kMaxCurves; ++i) {
    const int st = i * 400 / (kMaxCurves - 1);
    const double pu = 50.0 + 10.0 * st * 1.2 / 12.0;
    std::snprintf(line, sizeof line, "%d 11 1.0 1.0\n", st);
    s += line;
    std::vector<std::pair<double, double>> pts;
    for (int j = 4; j >= 0; --j)
      pts.push_back({-ys[j], pu * std::min(1.0, 0.5 * std::cbrt(ys[j] / 0.2))});
    pts.push_back({0.0, 0.0});
    for (int j = 0; j < 5; ++j)
      pts.push_back({ys[j], -pu * std::min(1.0, 0.5 * std::cbrt(ys[j] / 0.2))});
    for (auto [y, p] : pts) {
      std::snprintf(line, sizeof line, "%g %.4f\n", y, p);
      s += line;
    }
  }
  return s + "0\n";
}

// A private folder with the input data file and "NAMES.dat", removed at the end.
struct RunFolder {
  std::string dir;
  RunFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "kerlan-bench-XXXXXX").string();
    if (mkdtemp(t.data()) != nullptr) dir = t;
    std::ofstream(dir + "/pile.dat") << nonlinear_input();
    std::ofstream(dir + "/NAMES.dat") << "BENCH\n\n\n\n"
                                      << dir << "/pile.dat\n"
                                      << dir << "/pile.out\n"
                                      << dir << "/pile.plt\n"
                                      << dir << "/pile.mon\n"
                                      << dir << "/py.tmp\n"
                                      << dir << "/ep.tmp\n";
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// RWMAIN in process: files, echo, curves, iteration, results.
void BM_NonlinearAnalysis(benchmark::State& state) {
  RunFolder run;
  char old[4096];
  if (getcwd(old, sizeof old) == nullptr || chdir(run.dir.c_str()) != 0) {
    state.SkipWithError("no work folder");
    return;
  }
  auto k = std::make_unique<Kerlan>();
  for (auto _ : state) RWMAIN(*k);
  if (chdir(old) != 0) state.SkipWithError("cannot return to the folder");
  if (k->iter.outcome != Outcome::Converged) state.SkipWithError("the analysis did not close");
  state.counters["iterations"] = k->iter.reported;
  state.counters["curves"] = k->pytab.NCURV;
}
BENCHMARK(BM_NonlinearAnalysis)->Unit(benchmark::kMillisecond);

// The state the whole analysis leaves (null when it cannot be run).
std::unique_ptr<Kerlan> closed_analysis(benchmark::State& state) {
  RunFolder run;
  char old[4096];
  if (getcwd(old, sizeof old) == nullptr || chdir(run.dir.c_str()) != 0) {
    state.SkipWithError("no work folder");
    return nullptr;
  }
  auto k = std::make_unique<Kerlan>();
  RWMAIN(*k);
  if (chdir(old) != 0) state.SkipWithError("cannot return to the folder");
  return k;
}

// The iteration of the same analysis alone (ITINIT, ITERAT), on the state the analysis
// leaves, with the report files in memory.
void BM_NonlinearIteration(benchmark::State& state) {
  auto k = closed_analysis(state);
  if (!k) return;
  for (auto _ : state) {
    k->files.out.open_memory();
    k->files.mon.open_memory();
    ITINIT(*k);
    ITERAT(*k);
  }
  if (k->iter.outcome != Outcome::Converged) state.SkipWithError("the iteration did not close");
  state.counters["iterations"] = k->iter.reported;
}
BENCHMARK(BM_NonlinearIteration)->Unit(benchmark::kMillisecond);

// One linearisation of the 200 curves at the deflections of the closed analysis.
void BM_PylinTwoHundredCurves(benchmark::State& state) {
  auto k = closed_analysis(state);
  if (!k) return;
  for (auto _ : state) {
    PYLIN(*k);
    benchmark::DoNotOptimize(k->nodes.SW(100));
  }
}
BENCHMARK(BM_PylinTwoHundredCurves);

}  // namespace
}  // namespace kerlan

BENCHMARK_MAIN();
