#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

namespace kerlan::test {

// A folder that cannot be entered, or left again for the one before, fails the test: its
// body would otherwise not run, or the later tests would run elsewhere.
template <class F>
void in_dir(const std::string& dir, F f) {
  struct Back {
    const char* old;
    ~Back() {
      if (chdir(old) != 0) ADD_FAILURE() << "cannot come back to the folder \"" << old << "\"";
    }
  };
  char old[PATH_MAX];
  if (getcwd(old, sizeof old) == nullptr) {
    ADD_FAILURE() << "no current folder to come back to";
    return;
  }
  if (chdir(dir.c_str()) != 0) {
    ADD_FAILURE() << "cannot enter the folder \"" << dir << "\"";
    return;
  }
  const Back back{old};
  f();
}

}  // namespace kerlan::test
