// The stop routine: a stop code reaches the console and the exit status; a plain stop is
// silent but never reads as success; either way what was written is on disk. A host may
// take over the last step, and a file that goes away open never ends the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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

// A replaced last step gets the status once the console line is written and the files are
// flushed, and may leave by an exception; one that returns ends the process all the same.
TEST(StopRoutine, ReplacedProcessEnd) {
  struct Ended {
    int status;
  };
  test::TempDir dir;
  const std::string path = dir.file("out.txt");
  const ProcessEnd before = set_process_end([](int status) { throw Ended{status}; });
  const std::string console = dir.file("console.txt");
  int status = 0;
  test::stderr_to(console, [&] {
    try {
      write_then(path, [] { io_fail(ioerr::kConversion, "input conversion error", 5, "in.dat"); });
    } catch (const Ended& e) {
      status = e.status;
    }
  });
  EXPECT_EQ(status, ioerr::kConversion);
  EXPECT_NE(test::read_file(console).find("input conversion error, unit 5, file in.dat"),
            std::string::npos);
  EXPECT_EQ(test::read_file(path), "LINE BEFORE THE STOP\r\n");
  set_process_end([](int) {});
  EXPECT_EXIT(plain_stop(), ::testing::ExitedWithCode(1), "^$");
  set_process_end(before);
}

// An output file whose object goes away still open is written out and closed; a write that
// fails then is not reported and does not end the process.
TEST(TextOutFile, GoingAwayOpenNeverEndsTheProcess) {
  test::TempDir dir;
  {
    TextOut out;
    out.open(dir.file("kept.txt"), 6);
    out.put("OPEN LINE");
  }
  EXPECT_EQ(test::read_file(dir.file("kept.txt")), "OPEN LINE\r\n");
  EXPECT_EXIT(
      {
        {
          TextOut full;
          full.open("/dev/full", 6);
          full.put("NO ROOM");
          full.end_line();
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kerlan
