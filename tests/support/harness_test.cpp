// The harness itself: a folder that cannot be entered fails the test instead of skipping
// its body, and the folder before is the current one again after the body, also after a
// stop; a stop is taken over in the test's process with its status and console line.
#include "support/harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "textio/rterror.h"

namespace kerlan::test {
namespace {

std::string current_folder() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) != nullptr ? buf : "";
}

TEST(Harness, InDirFailsWhereItCannotEnter) {
  static bool ran;
  ran = false;
  const std::string before = current_folder();
  TempDir dir;
  EXPECT_NONFATAL_FAILURE(in_dir(dir.file("missing"), [] { ran = true; }),
                          "cannot enter the folder");
  EXPECT_FALSE(ran);
  EXPECT_EQ(current_folder(), before);
  in_dir(dir.path(), [] { write_file("here.txt", "inside"); });
  EXPECT_EQ(read_file(dir.file("here.txt")), "inside");
  EXPECT_EQ(current_folder(), before);
}

TEST(Harness, EndsRunTakesTheEndOfTheProcessOver) {
  EXPECT_TRUE(ends_run([] { stop_code(2); }, 2, "^STOP 2\n$"));
  EXPECT_FALSE(ends_run([] {}, 1, ""));                       // the run went on
  EXPECT_FALSE(ends_run([] { stop_code(2); }, 4, ""));        // another status
  EXPECT_FALSE(ends_run([] { stop_code(2); }, 2, "STOP 4"));  // another console line
  const std::string before = current_folder();
  TempDir dir;
  EXPECT_TRUE(ends_run([&] { in_dir(dir.path(), [] { plain_stop(); }); }, 1, "^$"));
  EXPECT_EQ(current_folder(), before);
  // The hook of the process is the one before again.
  EXPECT_EQ(set_process_end(nullptr), nullptr);
}

}  // namespace
}  // namespace kerlan::test
