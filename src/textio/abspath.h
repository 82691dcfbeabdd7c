// A path made absolute against the current folder, written as it is otherwise: what the
// report's file lines, the messages that name a file and the host command all need.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kerlan {

// p / name: a separator between them unless p ends with one.
inline std::string joined(const std::string& p, const std::string& name) {
  return !p.empty() && p.back() == '/' ? p + name : p + "/" + name;
}

// The current folder; false when there is none (it was removed).
inline bool current_folder(std::string& cwd) {
  char* c = getcwd(nullptr, 0);
  if (c == nullptr) return false;
  cwd = c;
  std::free(c);
  return true;
}

// The path as it stands when it begins at the root, else after the current folder and a
// separator (none after the root itself); false when there is no current folder.
inline bool absolute_path(const std::string& path, std::string& abs) {
  if (!path.empty() && path[0] == '/') {
    abs = path;
    return true;
  }
  std::string cwd;
  if (!current_folder(cwd)) return false;
  abs = joined(cwd, path);
  return true;
}

}  // namespace kerlan
