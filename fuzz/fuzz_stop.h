// What the harnesses share: a run that stops (a read error, the end of the input, a stop
// code) leaves by an exception instead of ending the process, and the console line of the
// stop goes nowhere while an input runs.
#pragma once

#include <cstdio>

#include "textio/rterror.h"

namespace kerlan::fuzz {

struct Stopped {
  int status;
};

inline void install_stop() {
  set_process_end([](int status) { throw Stopped{status}; });
}

// Sends the library's console lines (written to the stdio stream stderr) to /dev/null for
// its lifetime. Sanitizer and fuzzer reports write to the descriptor itself and still show.
class QuietConsole {
 public:
  QuietConsole() : saved_(stderr) {
    static std::FILE* const null = std::fopen("/dev/null", "w");
    if (null != nullptr) stderr = null;
  }
  ~QuietConsole() { stderr = saved_; }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  std::FILE* saved_;
};

}  // namespace kerlan::fuzz
