// The station work vectors: allocation and release with their status codes, the order in
// which they are taken and given back, and the all-or-nothing allocation.
#include "shared/workvec.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace kerlan::test {
namespace {

// The vectors in their fixed order (index 0 PYQ ... index 16 ZST).
std::vector<std::vector<double>*> in_order(EPDIAG& d) {
  return {&d.PYQ,  &d.PLOAD, &d.ZP,    &d.PTOT,  &d.PENV, &d.PWAT, &d.PSOIL, &d.PSUR, &d.PUNIF,
          &d.PSCR, &d.PREST, &d.PPASS, &d.PSURU, &d.PACT, &d.PNET, &d.ZCOPY, &d.ZST};
}

int count_allocated(const EPDIAG& d) {
  int n = 0;
  for (bool a : d.allocated) n += a ? 1 : 0;
  return n;
}

TEST(StationWorkVectors, AllocationGivesZeroFilledRowsOfOneLength) {
  struct Case {
    i32 n;
    std::size_t rows;
  } cases[] = {{2000, 2000}, {1, 1}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EPDIAG d;
    i32 status = -1;
    STALOC(d, c.n, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count_allocated(d), 17);
    EXPECT_TRUE(stavec_allocated(d));
    for (std::vector<double>* v : in_order(d)) {
      EXPECT_EQ(v->size(), c.rows);
      for (double x : *v) EXPECT_EQ(x, 0.0);
    }
    STAFRE(d, status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(stavec_allocated(d));
    for (std::vector<double>* v : in_order(d)) EXPECT_TRUE(v->empty());
  }
}

// A second allocation without a release fails at ZST and changes nothing; a release of
// nothing fails at ZST and changes nothing.
TEST(StationWorkVectors, AllocationTwiceAndReleaseOfNothingFailChangingNothing) {
  EPDIAG d;
  i32 status = -1;
  STALOC(d, 3, status);
  ASSERT_EQ(status, 0);
  d.ZST[2] = 7.0;
  d.PYQ[0] = 5.0;
  STALOC(d, 10, status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(count_allocated(d), 17);
  EXPECT_EQ(d.ZST.size(), 3u);
  EXPECT_EQ(d.ZST[2], 7.0);
  EXPECT_EQ(d.PYQ[0], 5.0);

  STAFRE(d, status);
  ASSERT_EQ(status, 0);
  STAFRE(d, status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(count_allocated(d), 0);
}

// A failure part-way gives back what that call took, so that a later allocation in the
// same process can succeed; a vector taken before the call stays as it was.
TEST(StationWorkVectors, FailedAllocationGivesBackWhatItTook) {
  EPDIAG d;
  d.allocated[13] = true;  // PACT
  d.PACT.assign(4, 1.5);
  i32 status = 0;
  STALOC(d, 100, status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(count_allocated(d), 1);
  EXPECT_TRUE(d.allocated[13]);
  EXPECT_EQ(d.PACT, std::vector<double>(4, 1.5));
  for (int i : {14, 15, 16}) EXPECT_TRUE(in_order(d)[static_cast<std::size_t>(i)]->empty());

  // Memory exhausted at the first vector: nothing is left allocated, and the next
  // allocation succeeds.
  EPDIAG e;
  STALOC(e, INT_MAX, status);
  EXPECT_NE(status, 0);
  EXPECT_FALSE(stavec_allocated(e));
  STALOC(e, 2000, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(e.ZP.size(), 2000u);
}

// The vectors have room for 100,000 rows (8,333 ft of soil at a row per inch): one more
// row is memory exhausted, however much memory there is.
TEST(StationWorkVectors, RoomOfTheVectors) {
  for (const i32 rows : {100000, 100001}) {
    SCOPED_TRACE(rows);
    EPDIAG d;
    i32 status = -1;
    STALOC(d, rows, status);
    EXPECT_EQ(status, rows <= 100000 ? 0 : kStalocNoMemory);
    EXPECT_EQ(d.ZST.size(), rows <= 100000 ? 100000u : 0u);
  }
}

// The release runs from ZST back to PYQ and stops at the first vector that is not
// allocated, leaving the earlier ones in the order allocated.
TEST(StationWorkVectors, ReleaseStopsAtTheFirstVectorNotAllocated) {
  EPDIAG d;
  for (int i = 0; i < 17; ++i) d.allocated[i] = i != 9;  // all but PSCR
  i32 status = 0;
  STAFRE(d, status);
  EXPECT_NE(status, 0);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(d.allocated[i], i < 9) << i;

  EPDIAG only_pyq;
  only_pyq.allocated[0] = true;
  STAFRE(only_pyq, status);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(only_pyq.allocated[0]);
}

}  // namespace
}  // namespace kerlan::test
