// Report-row writers and unit labels.
#include "report/writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kerlan {
namespace {

// Drives the fixed-column report writers into an in-memory TextOut and compares the text they
// leave. The helper below writes one real with WREAL, closes the row with WEOL and cuts the
// trailing three characters, so each case checks only the field at its width. The row test shows
// that writers keep appending to one line until WEOL ends it with a blank and CR LF. The UNITLB
// test shows that each call rewrites the label fields.
std::string wreal(int w, int n, double x) {
  TextOut f;
  f.open_memory();
  WREAL(f, w, n, x);
  WEOL(f);
  std::string s = f.text();
  return s.substr(0, s.size() - 3);  // drop the blank of WEOL and the line end
}

TEST(Wreal, ChoosesDecimalsBySizeOrTheExponentLayout) {
  struct Case {
    double x;
    const char* want;
  } cases[] = {
      {0.0, "      0.00000"},
      {-0.0, "      0.00000"},
      {1e-60, "      0.00000"},
      {-1e-60, "      0.00000"},
      {123.456, "      123.456"},
      {0.05, "    0.0500000"},
      {0.1, "    0.1000000"},
      {0.2, "      0.20000"},
      {0.005, "  5.00000E-03"},
      {0.01, "  1.00000E-02"},
      {99999.5, "      99999.5"},
      {100000.0, "  1.00000E+05"},
      {-0.5, "     -0.50000"},
      {9.999999747378752e-05, "  1.00000E-04"},
      {1.0e-4, "  1.00000E-04"},
      {10.0, "      10.0000"},
      {-1234.5678, "     -1234.57"},
      {2.5e120, "  2.50000+120"},
      {std::numeric_limits<double>::infinity(), "     Infinity"},
      {std::nan(""), "          NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(wreal(13, 5, c.x), c.want) << c.x;
  // One more column only adds a leading blank; 12345.678 still keeps six significant digits,
  // 12345.7.
  EXPECT_EQ(wreal(14, 5, 12345.678), "       12345.7");
}

TEST(Writers, RowIsOneLineEndingWithABlank) {
  TextOut f;
  f.open_memory();
  // WBLANK with a zero or negative count writes nothing, so only the single blank of WBLANK(f, 1)
  // separates the integer field from the 14-wide real. WTX2 keeps only the first two characters of
  // ABC.
  WBLANK(f, 5);
  WINT(f, 5, 3);
  WBLANK(f, 0);
  WBLANK(f, -2);
  WBLANK(f, 1);
  WREAL(f, 14, 5, 1.5);
  WTX1(f, "/");
  WTX2(f, "IN");
  WTX3(f, "TOP");
  WTX2(f, "ABC");
  WEOL(f);
  WINT(f, 13, -42);
  WEOL(f);
  EXPECT_EQ(f.text(),
            "         3        1.50000/INTOPAB \r\n"
            "          -42 \r\n");
}

// 1 gives the English labels, -7 the SI ones and 0 the generic L and F letters; each call
// overwrites every field checked, so the -1 of the first call leaves no trace.
TEST(Unitlb, SetsTheThreeColumnsAndTheLastCallWins) {
  ULABELS u;
  UNITLB(u, -1);
  UNITLB(u, 1);
  EXPECT_EQ(u.ULEN3, " IN");
  EXPECT_EQ(u.UFOR4, " LBS");
  EXPECT_EQ(u.ULENL, " FT     ");
  EXPECT_EQ(u.UDEFL, "IN");
  EXPECT_EQ(u.UCUB, "3  ");
  UNITLB(u, -7);
  EXPECT_EQ(u.ULEN3, "  M");
  EXPECT_EQ(u.UFOR4, "  KN");
  EXPECT_EQ(u.ULEN2, " M");
  EXPECT_EQ(u.UFOR3, " KN");
  EXPECT_EQ(u.ULENL, "  M     ");
  EXPECT_EQ(u.ULENS, " M      ");
  EXPECT_EQ(u.UDEFL, "MM");
  EXPECT_EQ(u.UFOR3B, " KN");
  UNITLB(u, 0);
  EXPECT_EQ(u.ULEN3, "  L");
  EXPECT_EQ(u.UFOR4, "   F");
  EXPECT_EQ(u.ULEN2, " L");
  EXPECT_EQ(u.UFOR3, "  F");
  EXPECT_EQ(u.ULENL, "  L     ");
  EXPECT_EQ(u.ULENS, " L      ");
  EXPECT_EQ(u.UDEFL, " L");
  EXPECT_EQ(u.USLSH, "/");
  EXPECT_EQ(u.UPOW, "**");
  EXPECT_EQ(u.URAD, "RAD");
}

}  // namespace
}  // namespace kerlan
