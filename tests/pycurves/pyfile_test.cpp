// The point records of the p-y curve file read back: free-form records and the fixed
// columns of every generator layout, also where two fields touch, with exponents of three
// digits and with values that are not finite.
#include "pycurves/pyfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/harness.h"
#include "textio/layout.h"
#include "textio/rterror.h"

namespace kerlan {
namespace {

struct Point {
  i32 j;
  double p, y;
};

Point read_line(const std::string& line) {
  TextIn in;
  in.open_text(line + "\r\n", unit::kPyCurves, "py.tmp");
  Point r{0, 0.0, 0.0};
  read_point_record(in, r.j, r.p, r.y);
  return r;
}

bool same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

TEST(CurveFile, PointRecordsAsWritten) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* line;
    Point want;
  } cases[] = {
      {"    1 1.234E+01-5.678E-03", {1, 12.34, -5.678e-3}},       // rock: the fields touch
      {"    2 -1.250-120-3.500+150", {2, -1.25e-120, -3.5e150}},  // three-digit exponents
      {"    3  Infinity -Infinity", {3, inf, -inf}},
      {"    4  -Infinity       NaN", {4, -inf, nan}},
      {"    5  Infinity-1.000E+00", {5, inf, -1.0}},
      {"    6  -0.375E-02  0.125+101", {6, -0.375e-2, 0.125e101}},  // silt, weak rock
      {"            7   12.5000000000000        -20.0000000000000     ", {7, 12.5, -20.0}},
      {"            8  0.100000000000000E-001  -0.500000000000000     ", {8, 0.01, -0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Point r = read_line(c.line);
    EXPECT_EQ(r.j, c.want.j);
    EXPECT_TRUE(same(r.p, c.want.p)) << r.p;
    EXPECT_TRUE(same(r.y, c.want.y)) << r.y;
  }
}

// Every generator layout with values of three significant digits reads back exactly.
TEST(CurveFile, EveryLayoutReadsBackWhole) {
  const char* layouts[] = {"I5,2(TR1,1P,E10.3)", "I5,TR1,1P,E10.3,TR1,1P,E10.3", "I5,2(TR2,E10.3)",
                           "I5,TR1,1P,2E10.3"};
  const double inf = std::numeric_limits<double>::infinity();
  const double values[][2] = {{12.5, -0.00375}, {-1.25e-120, -3.5e150}, {-inf, -2.5e-8},
                              {-0.0, 0.0},      {-1.5e300, -inf},       {7.5e-300, -1.0}};
  for (const char* layout : layouts)
    for (const auto& v : values) {
      TextOut out;
      out.open_memory();
      write_layout(out, layout, {17, v[0], v[1]});
      out.close();
      SCOPED_TRACE(out.text());
      TextIn in;
      in.open_text(out.text(), unit::kPyCurves, "py.tmp");
      i32 j = 0;
      double p = 1.0, y = 1.0;
      read_point_record(in, j, p, y);
      EXPECT_EQ(j, 17);
      EXPECT_TRUE(same(p, v[0] == 0.0 ? 0.0 : v[0])) << p;  // -0.0 prints unsigned
      EXPECT_TRUE(same(y, v[1])) << y;
    }
}

TEST(CurveFile, MalformedRecordOrEndOfFile) {
  EXPECT_TRUE(test::ends_run([&] { read_line("    1  1.2X+01  1.0E+00"); }, ioerr::kConversion,
                             "input conversion error, unit 11, file py.tmp"));
  EXPECT_TRUE(test::ends_run([&] { read_line("    1  1.0E+00"); }, ioerr::kEndOfFile,
                             "end of file during read, unit 11"));
}

}  // namespace
}  // namespace kerlan
