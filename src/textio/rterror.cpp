#include "textio/rterror.h"

#include <cstdio>
#include <cstdlib>

#include "textio/textfile.h"

namespace kerlan {

namespace {

[[noreturn]] void end_process(int status) {
  flush_all_outputs();
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace

void io_fail(int number, std::string_view text, int unit, const std::string& path) {
  std::fprintf(stderr, "KERLAN run-time error %d: %.*s, unit %d, file %s\n", number,
               static_cast<int>(text.size()), text.data(), unit, path.c_str());
  end_process(number);
}

void stop_code(int code) {
  std::fprintf(stderr, "STOP %d\n", code);
  end_process(code);
}

void plain_stop() {
  end_process(1);
}

}  // namespace kerlan
