/*
 * Tests that free-form records are written as lines of fixed-width number fields. Each line starts
 * with one blank column and wraps before a field that would pass column 73. Each record ends in CR
 * LF and starts on a fresh line. Expected text is built from free_int and free_real, so only field
 * placement is checked. One case writes to a temporary file, compares the raw bytes and reads the
 * values back with read_free.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "textio/freeform.h"
#include "textio/numfmt.h"
#include "textio/textfile.h"

namespace kerlan {
namespace {

// The fields come from the number writer; these tests fix only where they go.
std::string I(std::int32_t v) {
  return free_int(v);
}
std::string R(double v) {
  return free_real(v);
}

// Puts the separator between lines only, never after the last, so callers add the final line end:
// {"a","b"} with "\n" gives "a\nb".
std::string join(const std::vector<std::string>& lines, const char* end) {
  std::string s;
  for (std::size_t k = 0; k < lines.size(); ++k) s += (k > 0 ? end : "") + lines[k];
  return s;
}

struct WriteCase {
  const char* name;
  std::vector<Val> values;
  std::vector<std::string> lines;  // worked out by hand: 1 + 12 per integer + 24 per double
};

TEST(FreeWrite, RecordLayout) {
  // Every expected line below assumes 12-column integers and 24-column doubles, so these widths
  // are checked first. For example, six integers reach column 1+72=73, and a seventh would end at
  // 85, so it wraps.
  ASSERT_EQ(I(-5).size(), 12u);
  ASSERT_EQ(R(2.5).size(), 24u);
  const WriteCase cases[] = {
      {"one integer", {7}, {" " + I(7)}},
      {"mixed", {1, 2.5, -3}, {" " + I(1) + R(2.5) + I(-3)}},
      {"six integers end in column 73, the seventh wraps",
       {1, 2, 3, 4, 5, 6, 7},
       {" " + I(1) + I(2) + I(3) + I(4) + I(5) + I(6), " " + I(7)}},
      {"three doubles fit, the fourth wraps",
       {0.5, 1.5, 2.5, 3.5},
       {" " + R(0.5) + R(1.5) + R(2.5), " " + R(3.5)}},
      {"a double after five integers would end in column 85",
       {1, 2, 3, 4, 5, 6.5},
       {" " + I(1) + I(2) + I(3) + I(4) + I(5), " " + R(6.5)}},
      {"two doubles and two integers fill 73 columns",
       {1.0, 2.0, 3, 4},
       {" " + R(1.0) + R(2.0) + I(3) + I(4)}},
      {"a fifth value wraps",
       {1.0, 2.0, 3, 4, 5},
       {" " + R(1.0) + R(2.0) + I(3) + I(4), " " + I(5)}},
      {"three lines",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13.0, 14.0},
       {" " + I(1) + I(2) + I(3) + I(4) + I(5) + I(6),
        " " + I(7) + I(8) + I(9) + I(10) + I(11) + I(12), " " + R(13.0) + R(14.0)}},
      {"a wrapped line takes the next value even when it is wider",
       {1, 2, 3, 4, 5, 6, 7.0, 8.0, 9.0, 10},
       {" " + I(1) + I(2) + I(3) + I(4) + I(5) + I(6), " " + R(7.0) + R(8.0) + R(9.0),
        " " + I(10)}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextOut out;
    out.open_memory(8);
    write_free(out, c.values);
    // write_free ends each line, the last included, with CR LF, while free_record_text joins lines
    // with plain newlines and adds none at the end.
    EXPECT_EQ(out.text(), join(c.lines, "\r\n") + "\r\n");
    // No line is left open after a record, so the next output starts at column 1.
    EXPECT_FALSE(out.in_line());
    EXPECT_EQ(free_record_text(c.values), join(c.lines, "\n"));
  }
}

TEST(FreeWrite, RecordsStartOnNewLines) {
  TextOut out;
  out.open_memory(8);
  write_free(out, {1});
  write_free(out, {2});
  out.put("OPEN");
  write_free(out, {3});  // ends the open line first
  EXPECT_EQ(out.text(), " " + I(1) + "\r\n " + I(2) + "\r\nOPEN\r\n " + I(3) + "\r\n");
}

TEST(FreeWrite, EmptyRecord) {
  TextOut out;
  out.open_memory(8);
  out.put("LEFT OPEN");
  write_free(out);  // ends the open line
  write_free(out);  // a line of its own
  write_free(out, {4});
  write_free(out);
  EXPECT_EQ(out.text(), "LEFT OPEN\r\n\r\n " + I(4) + "\r\n\r\n");
  // An empty record gives empty text here, though write_free still emits an empty line.
  EXPECT_EQ(free_record_text({}), "");
}

TEST(FreeWriteDeath, OnlyNumbers) {
  TextOut out;
  out.open_memory(8);
  // Runs in a child process; the failure message must mention "Int".
  EXPECT_DEATH(write_free(out, {1, "text"}), "Int");
}

// Through a real file, and read back as the scratch files are.
TEST(FreeWrite, ThroughARealFileAndBack) {
  // The process id in the name keeps test runs happening at the same time from sharing one
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kerlan_freewrite_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "scratch.dat").string();
  {
    TextOut out;
    out.open(path, 9);
    // 1+12+24+12+12+12 reaches column 73 after the third 3, so the 4 starts a second line.
    write_free(out, {3, -2.5, 1, 2, 3, 4, 5, 6});
    write_free(out, {0.125});
    out.close();
  }
  // Binary mode keeps the CR LF bytes exactly as written.
  std::ifstream f(path, std::ios::binary);
  std::stringstream bytes;
  bytes << f.rdbuf();
  EXPECT_EQ(bytes.str(), " " + I(3) + R(-2.5) + I(1) + I(2) + I(3) + "\r\n " + I(4) + I(5) + I(6) +
                             "\r\n " + R(0.125) + "\r\n");

  TextIn in;
  in.open(path, 9);
  std::int32_t n = 0, k[6] = {};
  double x = 0, y = 0;
  // The first record spans two lines, so read_free must carry on past the line end.
  read_free(in, {fi(n), fr(x), fi(k[0]), fi(k[1]), fi(k[2]), fi(k[3]), fi(k[4]), fi(k[5])});
  read_free(in, {fr(y)});
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, -2.5);
  EXPECT_EQ(k[5], 6);
  EXPECT_EQ(y, 0.125);
  in.close();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kerlan
