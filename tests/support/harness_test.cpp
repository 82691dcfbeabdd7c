// The harness itself: a folder that cannot be entered fails the test instead of skipping
// its body, and the folder before is the current one again after the body.
#include "support/harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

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

}  // namespace
}  // namespace kerlan::test
