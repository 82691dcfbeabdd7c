// The library state starts out zero without being written: its pages stay untouched until
// the analysis needs them, and every array is zero all the same, in a fresh state after a
// used one and outside the state.
#include "shared/state.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace kerlan {
namespace {

// Pages of the object that have been touched since its pages were obtained.
std::size_t touched_pages(const void* p, std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
  const std::size_t n = (reinterpret_cast<std::uintptr_t>(p) + size - begin + page - 1) / page;
  std::vector<unsigned char> v(n);
  if (mincore(reinterpret_cast<void*>(begin), n * page, v.data()) != 0) return n;
  std::size_t touched = 0;
  for (unsigned char c : v) touched += c & 1u;
  return touched;
}

TEST(State, AFreshStateIsZeroAndLeavesItsTablesUntouched) {
  {
    // A used state whose memory goes back to the system.
    auto used = std::make_unique<Kerlan>();
    used->nodes.Y(kNodes) = 1.0;
    used->xsec.REBAR[kMaxXsec - 1](kMaxRebar, 5) = 2.0;
    used->plot.SRPL(kPlotRows) = 3.0;
    used->pytab.PCV(kMaxCurves, kMaxCurvePts) = 4.0;
    used->epinp.IDSOIL(1) = 5;
  }
  auto k = std::make_unique<Kerlan>();
  // Building the state writes its strings, files and scalars, a few dozen kilobytes at
  // most of its 1.6 MB.
  EXPECT_LE(touched_pages(k.get(), sizeof(Kerlan)), 24u);
  EXPECT_EQ(k->nodes.Y(kNodes), 0.0);
  EXPECT_EQ(k->xsec.REBAR[kMaxXsec - 1](kMaxRebar, 5), 0.0);
  EXPECT_EQ(k->plot.SRPL(kPlotRows), 0.0);
  EXPECT_EQ(k->pytab.PCV(kMaxCurves, kMaxCurvePts), 0.0);
  EXPECT_EQ(k->epinp.IDSOIL(1), 0);
  EXPECT_EQ(k->runcom.NINC, 0);
  EXPECT_TRUE(k->xsec.XSNAME(kMaxXsec).empty());
}

TEST(State, ArraysOutsideTheStateAreZeroed) {
  // Built over memory that is not zero.
  alignas(double) unsigned char raw[sizeof(Mat1<double, 3, 4>) + sizeof(Vec1<i32, 5>)];
  std::fill(std::begin(raw), std::end(raw), 0xff);
  auto* m = new (raw) Mat1<double, 3, 4>();
  auto* v = new (raw + sizeof(Mat1<double, 3, 4>)) Vec1<i32, 5>();
  EXPECT_EQ((*m)(3, 4), 0.0);
  EXPECT_EQ((*m)(1, 1), 0.0);
  EXPECT_EQ((*v)(5), 0);
  const NODES local;
  EXPECT_EQ(local.SLP(kNodes), 0.0);
}

}  // namespace
}  // namespace kerlan
