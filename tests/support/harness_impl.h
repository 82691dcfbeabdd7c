#pragma once

#include <unistd.h>

#include <climits>

namespace kerlan::test {

template <class F>
void in_dir(const std::string& dir, F f) {
  char old[PATH_MAX];
  if (getcwd(old, sizeof old) == nullptr) old[0] = 0;
  if (chdir(dir.c_str()) != 0) return;
  f();
  if (old[0] != 0 && chdir(old) != 0) {
  }
}

}  // namespace kerlan::test
