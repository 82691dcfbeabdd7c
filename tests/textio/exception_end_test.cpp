// A standard exception never leaves a run: it ends the process as a stop does, with a line
// and a status of its own, once every open file is written out. An exception of a host's own
// process-end step passes through.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "support/harness.h"
#include "textio/rterror.h"
#include "textio/textfile.h"

namespace kerlan {
namespace {

struct Ended {
  int status;
};

TEST(ExceptionEnd, AStandardExceptionEndsTheRunWithAStatusOfItsOwn) {
  struct Case {
    const char* name;
    void (*fault)();
    int status;
    std::string line;
  } cases[] = {
      {"a failed allocation", [] { throw std::bad_alloc(); }, 12, "KERLAN: out of memory\n"},
      {"a size no allocation can give", [] { std::string().resize(std::string().max_size() + 1); },
       12, "KERLAN: out of memory\n"},
      {"a fault of the program", [] { throw std::out_of_range("row 7"); }, 70,
       "KERLAN internal error: row 7\n"},
  };
  const ProcessEnd before = set_process_end([](int status) { throw Ended{status}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    int status = 0;
    // A file of the run, open when the fault comes and after it (as the library's are).
    TextOut out;
    out.open(dir.file("out.txt"), 6);
    ::testing::internal::CaptureStderr();
    try {
      end_on_exception([&] {
        out.put("A LINE BEFORE THE FAULT");
        out.end_line();
        c.fault();
      });
    } catch (const Ended& e) {
      status = e.status;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(test::read_file(dir.file("out.txt")), "A LINE BEFORE THE FAULT\r\n");
    out.close();
  }
  // The host's own way out of a run passes through untouched.
  EXPECT_THROW(end_on_exception([] { throw Ended{5}; }), Ended);
  set_process_end(before);
}

}  // namespace
}  // namespace kerlan
