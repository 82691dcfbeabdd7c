// Writing a whole text to a file descriptor with the system's own call: what the library's
// output files and the host command's messages both need.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace kerlan {

// Writes the whole text, again after an interruption; false on an error of the file.
inline bool write_all(int fd, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace kerlan
