// Edit descriptors for single values. Every expected field below was worked out by hand
// from the exact binary value of the double (ties away from zero).
#include "textio/numfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kerlan {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

struct ICase {
  int w, m;
  std::int64_t v;
  const char* want;
};

TEST(NumFmt, IntegerFields) {
  const ICase cases[] = {
      {5, -1, 42, "   42"},
      {5, -1, -42, "  -42"},
      {4, -1, 0, "   0"},
      {2, 2, 5, "05"},      // Iw.m: leading zeros up to m digits
      {5, 3, -5, " -005"},  // the sign goes before the zeros
      {5, 0, 0, "     "},   // Iw.0 of zero: blanks only
      {5, 0, 7, "    7"},
      {2, -1, -5, "-5"},
      {2, -1, 100, "**"},  // too wide
      {2, -1, -10, "**"},  // the sign counts
      {2, 2, -5, "**"},
      {1, 2, 3, "*"},  // more digits demanded than columns
      {12, -1, -2147483647 - 1, " -2147483648"},
  };
  for (const ICase& c : cases)
    EXPECT_EQ(fmt_I(c.w, c.m, c.v), c.want) << "I" << c.w << "." << c.m << " of " << c.v;
}

struct FCase {
  int w, d, k;
  double v;
  const char* want;
};

TEST(NumFmt, FixedPointRoundsTheExactValue) {
  const FCase cases[] = {
      // Exact ties go away from zero (round-half-even would give 0.12, 0.62, 2., 12.).
      {5, 2, 0, 0.125, " 0.13"},
      {5, 2, 0, 0.625, " 0.63"},
      {5, 2, 0, -0.125, "-0.13"},
      {3, 0, 0, 2.5, " 3."},
      {3, 0, 0, -2.5, "-3."},
      {3, 0, 0, 0.5, " 1."},
      {4, 1, 0, 0.25, " 0.3"},
      // Decimal-looking halves that are not ties in binary: 1.005 is 1.00499999999999989...,
      // 2.675 is 2.67499999999999982..., 0.145 is 0.14499999999999999...,
      // 0.155 is 0.15499999999999999...
      {5, 2, 0, 1.005, " 1.00"},
      {5, 2, 0, 2.675, " 2.67"},
      {5, 2, 0, 0.145, " 0.14"},
      {5, 2, 0, 0.155, " 0.15"},
      {6, 2, 0, 123.456, "123.46"},
      {5, 2, 0, 123.456, "*****"},
      {10, 2, 0, 1e300, "**********"},
      {9, 3, 0, -1234.5678, "-1234.568"},
  };
  for (const FCase& c : cases)
    EXPECT_EQ(fmt_F(c.w, c.d, c.k, c.v), c.want) << "F" << c.w << "." << c.d << " of " << c.v;
}

TEST(NumFmt, FixedPointLeadingZeroAndSign) {
  const FCase cases[] = {
      {4, 1, 0, 0.5, " 0.5"},
      {3, 1, 0, 0.5, "0.5"},  // the zero stays while it fits
      {2, 1, 0, 0.5, ".5"},   // and goes when the field is too narrow
      {3, 1, 0, -0.5, "-.5"},
      {4, 1, 0, -0.5, "-0.5"},
      {2, 0, 0, 0.0, "0."},
      {2, 0, 0, 0.4, "0."},
      {1, 0, 0, 0.0, "*"},  // a field needs one digit: "." alone is not a number
      {6, 2, 0, 0.0, "  0.00"},
      {6, 2, 0, -0.0, "  0.00"},    // negative zero: no sign
      {6, 2, 0, -0.001, " -0.00"},  // a negative that rounds to zero keeps it
      {13, 5, 0, -0.5, "     -0.50000"},
  };
  for (const FCase& c : cases)
    EXPECT_EQ(fmt_F(c.w, c.d, c.k, c.v), c.want) << "F" << c.w << "." << c.d << " of " << c.v;
}

TEST(NumFmt, FixedPointScaleFactorShiftsTheDigits) {
  const FCase cases[] = {
      {8, 3, 2, 1.23456, " 123.456"},
      {8, 3, -2, 1234.56, "  12.346"},
      // 0.0015 is 0.00150000000000000003...: shown as 0.0150000...03, up to 0.02; the
      // double product 0.0015 * 10 would be 0.01499999... and give 0.01.
      {5, 2, 1, 0.0015, " 0.02"},
      // 0.0065 is 0.00649999999999999970...: 0.6 (the double product 0.065 gives 0.7).
      {5, 1, 2, 0.0065, "  0.6"},
      // Rounding left of the point (d + k < 0).
      {8, 0, -2, 1250.0, "     13."},  // 12.5 exactly: a tie
      {6, 0, -3, 1499.0, "    1."},
      {6, 0, -3, 1500.0, "    2."},
      {5, 0, -2, 49.0, "   0."},
      {5, 0, -2, 50.0, "   1."},
      {8, 0, -2, -1250.0, "    -13."},
  };
  for (const FCase& c : cases)
    EXPECT_EQ(fmt_F(c.w, c.d, c.k, c.v), c.want)
        << c.k << "P,F" << c.w << "." << c.d << " of " << c.v;
}

struct ECase {
  int w, d, e, k;
  double v;
  char letter;
  const char* want;
};

TEST(NumFmt, ExponentFields) {
  const ECase cases[] = {
      {10, 3, 0, 0, 1234.5, 'E', " 0.123E+04"},
      {10, 3, 0, 1, 1234.5, 'E', " 1.235E+03"},  // tie at the fourth digit: up
      {10, 3, 0, 2, 1234.5, 'E', " 12.35E+02"},  // 0 < k < d+2: k digits before the point
      {12, 4, 0, 3, 1234.5678, 'E', "  123.46E+01"},
      {10, 3, 0, -1, 1234.5, 'E', " 0.012E+05"},  // k <= 0: -k zeros, then d+k digits
      {10, 2, 0, 0, 0.125, 'E', "  0.13E+00"},    // tie
      {10, 2, 0, 0, 0.145, 'E', "  0.14E+00"},    // 0.14499999...: no tie
      {8, 1, 0, 1, 125.0, 'E', " 1.3E+02"},       // tie left of the point
      {8, 1, 0, 1, 1.25e15, 'E', " 1.3E+15"},
      {10, 3, 0, 0, -0.5, 'E', "-0.500E+00"},
      {12, 4, 0, 1, 1.5e-20, 'D', "  1.5000D-20"},
      {10, 3, 0, 1, kInf, 'E', "  Infinity"},
  };
  for (const ECase& c : cases)
    EXPECT_EQ(fmt_E(c.w, c.d, c.e, c.k, c.v, c.letter), c.want)
        << c.k << "P," << c.letter << c.w << "." << c.d << "E" << c.e << " of " << c.v;
}

TEST(NumFmt, ExponentOfTheRoundedValue) {
  const ECase cases[] = {
      {10, 3, 0, 1, 9.9996, 'E', " 1.000E+01"},
      {10, 3, 0, 0, 0.9996, 'E', " 0.100E+01"},
      {10, 3, 0, 0, 99960.0, 'E', " 0.100E+06"},
      {10, 3, 0, 1, -9.9996e-5, 'E', "-1.000E-04"},
  };
  for (const ECase& c : cases) EXPECT_EQ(fmt_E(c.w, c.d, c.e, c.k, c.v, c.letter), c.want) << c.v;
}

TEST(NumFmt, ExponentForms) {
  const ECase cases[] = {
      {10, 3, 0, 0, 1e-100, 'E', " 0.100E-99"},
      {10, 3, 0, 0, 1e100, 'E', " 0.100+101"},  // three digits: the letter goes
      {9, 3, 0, 1, 1.5e-120, 'E', "1.500-120"},
      {9, 3, 0, 1, 1.5e120, 'E', "1.500+120"},
      {12, 4, 0, 1, 1.5e-120, 'D', "  1.5000-120"},
      {12, 3, 3, 0, 1.5, 'E', "  0.150E+001"},
      {10, 3, 1, 1, 1.5e5, 'E', "  1.500E+5"},
      {10, 3, 1, 1, 1.5e12, 'E', "**********"},  // two exponent digits needed, one allowed
      // Zero has the exponent zero whatever the scale factor.
      {10, 3, 0, 1, 0.0, 'E', " 0.000E+00"},
      {10, 3, 0, 2, 0.0, 'E', " 00.00E+00"},
      {10, 3, 0, 0, -0.0, 'E', " 0.000E+00"},
      {24, 15, 3, 0, 0.0, 'E', "  0.000000000000000E+000"},
  };
  for (const ECase& c : cases) EXPECT_EQ(fmt_E(c.w, c.d, c.e, c.k, c.v, c.letter), c.want) << c.v;
}

TEST(NumFmt, ExponentFieldWidth) {
  const ECase cases[] = {
      {9, 3, 0, 0, 0.5, 'E', "0.500E+00"},
      {8, 3, 0, 0, 0.5, 'E', ".500E+00"},  // the leading zero goes first
      {9, 3, 0, 0, -0.5, 'E', "-.500E+00"},
      {8, 3, 0, 0, -0.5, 'E', "********"},
      {9, 3, 0, 1, 1234.5, 'E', "1.235E+03"},
      {8, 3, 0, 1, 1234.5, 'E', "********"},    // 1P has no optional zero
      {12, 4, 0, 6, 1.0, 'E', "************"},  // k >= d+2: no form
      {10, 3, 0, -3, 1.0, 'E', "**********"},   // k <= -d: no digit left
  };
  for (const ECase& c : cases)
    EXPECT_EQ(fmt_E(c.w, c.d, c.e, c.k, c.v, c.letter), c.want)
        << c.k << "P,E" << c.w << "." << c.d << " of " << c.v;
}

struct NonFiniteCase {
  int w;
  double v;
  const char* want;
};

TEST(NumFmt, InfinityAndNaNInFAndEFields) {
  const NonFiniteCase cases[] = {
      {10, kInf, "  Infinity"},   {8, kInf, "Infinity"}, {7, kInf, "    Inf"},
      {3, kInf, "Inf"},           {2, kInf, "**"},       {9, -kInf, "-Infinity"},
      {8, -kInf, "    -Inf"},     {4, -kInf, "-Inf"},    {3, -kInf, "***"},
      {12, kNaN, "         NaN"}, {3, kNaN, "NaN"},      {2, kNaN, "**"},
  };
  for (const NonFiniteCase& c : cases) {
    EXPECT_EQ(fmt_F(c.w, 2, 0, c.v), c.want) << "F" << c.w << " of " << c.v;
    EXPECT_EQ(fmt_E(c.w, 1, 0, 1, c.v), c.want) << "E" << c.w << " of " << c.v;
  }
}

TEST(NumFmt, TextAndLogicalFields) {
  EXPECT_EQ(fmt_A(3, "ABCDE"), "ABC");
  EXPECT_EQ(fmt_A(5, "ABCDE"), "ABCDE");
  EXPECT_EQ(fmt_A(7, "ABCDE"), "  ABCDE");
  EXPECT_EQ(fmt_A(-1, "AB C "), "AB C ");
  EXPECT_EQ(fmt_A(2, ""), "  ");
  EXPECT_EQ(fmt_L(3, true), "  T");
  EXPECT_EQ(fmt_L(1, false), "F");
}

struct FreeCase {
  double v;
  const char* want;
};

TEST(NumFmt, FreeFormFields) {
  EXPECT_EQ(free_int(0), "           0");
  EXPECT_EQ(free_int(-123), "        -123");
  EXPECT_EQ(free_int(2147483647), "  2147483647");

  const FreeCase cases[] = {
      {1.0, "   1.00000000000000     "},
      {0.5, "  0.500000000000000     "},
      {0.1, "  0.100000000000000     "},
      {-123.456, "  -123.456000000000     "},
      {999999999999999.4, "   999999999999999.     "},
      // 123456789012345.671875 exactly: rounds up in the 15th digit.
      {123456789012345.67, "   123456789012346.     "},
      // Rounds to 0.100000000000000: fixed point, though below 0.1.
      {0.09999999999999999, "  0.100000000000000     "},
      {0.0999, "  0.999000000000000E-001"},
      {1e15, "  0.100000000000000E+016"},
      {1e-5, "  0.100000000000000E-004"},
      {-1e-5, " -0.100000000000000E-004"},
      {1e300, "  0.100000000000000E+301"},
      // Exact ties in the 16th digit go up: 100000000000000.5 and 1000000000000005.
      {100000000000000.5, "   100000000000001.     "},
      {1000000000000005.0, "  0.100000000000001E+016"},
      {0.0, "  0.000000000000000E+000"},
      {-0.0, "  0.000000000000000E+000"},
      {kInf, "                Infinity"},
      {-kInf, "               -Infinity"},
      {kNaN, "                     NaN"},
  };
  for (const FreeCase& c : cases) {
    EXPECT_EQ(free_real(c.v), c.want) << c.v;
    EXPECT_EQ(free_real(c.v).size(), 24u);
  }
}

}  // namespace
}  // namespace kerlan
