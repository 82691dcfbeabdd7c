// A path made absolute against the current folder, written as it is otherwise: what the
// report's file lines, the messages that name a file and the host command all need.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kerlan {

// The path as it stands when it begins at the root, else after the current folder and a
// separator (none after the root itself); false when there is no current folder.
inline bool absolute_path(const std::string& path, std::string& abs) {
  if (!path.empty() && path[0] == '/') {
    abs = path;
    return true;
  }
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) return false;
  abs = cwd;
  std::free(cwd);
  if (abs.back() != '/') abs += '/';
  abs += path;
  return true;
}

}  // namespace kerlan
