// The command's own lines on standard error.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#include "textio/writeall.h"

namespace kerlan::host {

// One line: "kerlan: " and the text, a line break in it escaped.
inline void say(const std::string& text) {
  std::string line = "kerlan: ";
  for (char c : text) line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  line += '\n';
  write_all(2, line);
}

// The text of the last error of a system call, for a message.
inline std::string reason() {
  return std::strerror(errno);
}

}  // namespace kerlan::host
