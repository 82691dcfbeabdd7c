// The stop routine: a stop code reaches the console and the exit status; a plain stop is
// silent but never reads as success; either way what was written is on disk.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "textio/rterror.h"
#include "textio/textfile.h"

namespace kerlan {
namespace {

void write_then(const std::string& path, void (*end)()) {
  TextOut out;
  out.open(path, 6);
  out.put("LINE BEFORE THE STOP");
  out.end_line();
  end();
}

TEST(StopRoutine, StopCodeAndPlainStop) {
  test::TempDir dir;
  const std::string path = dir.file("out.txt");
  EXPECT_EXIT(write_then(path, [] { stop_code(4); }), ::testing::ExitedWithCode(4), "STOP 4");
  EXPECT_EQ(test::read_file(path), "LINE BEFORE THE STOP\r\n");
  EXPECT_EXIT(write_then(path, [] { plain_stop(); }), ::testing::ExitedWithCode(1), "^$");
  EXPECT_EQ(test::read_file(path), "LINE BEFORE THE STOP\r\n");
}

}  // namespace
}  // namespace kerlan
