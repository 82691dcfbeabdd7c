/*
 * Reports run-time failures and stops on standard error, then ends the process through a single
 * path. Every reporting function finishes in end_process, which flushes the program's own outputs
 * and all C streams, hands the status to the step installed by set_process_end, and calls
 * std::exit if that step returns. end_on_exception turns failed allocations into out_of_memory and
 * other standard exceptions into internal_error.
 */
#include "textio/rterror.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "textio/textfile.h"

namespace kerlan {

namespace {

// Null until set_process_end installs a step; while null, std::exit alone ends the process.
ProcessEnd g_process_end = nullptr;

[[noreturn]] void end_process(int status) {
  flush_all_outputs();
  std::fflush(nullptr);
  // A step that throws leaves here, so std::exit is skipped and the host keeps running.
  if (g_process_end != nullptr) g_process_end(status);
  std::exit(status);
}

}  // namespace

ProcessEnd set_process_end(ProcessEnd end) {
  const ProcessEnd before = g_process_end;
  g_process_end = end;
  return before;
}

void io_fail(int number, std::string_view text, int unit, const std::string& path) {
  std::fprintf(stderr, "KERLAN run-time error %d: %.*s, unit %d, file %s\n", number,
               static_cast<int>(text.size()), text.data(), unit, path.c_str());
  end_process(number);
}

void read_fail(int number, std::string_view text, const TextIn& in, std::string_view detail) {
  std::fprintf(stderr, "KERLAN run-time error %d: %.*s, unit %d, file %s", number,
               static_cast<int>(text.size()), text.data(), in.unit(), in.path().c_str());
  if (!detail.empty())
    std::fprintf(stderr, ", line %d: %.*s\n", in.line(), static_cast<int>(detail.size()),
                 detail.data());
  else if (in.line() > 0)
    std::fprintf(stderr, ", after line %d, the last of the file\n", in.line());
  else
    std::fprintf(stderr, ", which is empty\n");
  end_process(number);
}

void out_of_memory() {
  std::fputs("KERLAN: out of memory\n", stderr);
  end_process(kOutOfMemory);
}

void internal_error(std::string_view what) {
  std::fprintf(stderr, "KERLAN internal error: %.*s\n", static_cast<int>(what.size()), what.data());
  end_process(kInternalError);
}

void end_on_exception(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    out_of_memory();
  } catch (const std::length_error&) {
    out_of_memory();  // a size beyond what any allocation can give
  } catch (const std::exception& e) {
    internal_error(e.what());
  }
}

void stop_code(int code) {
  std::fprintf(stderr, "STOP %d\n", code);
  end_process(code);
}

void plain_stop() {
  end_process(1);
}

}  // namespace kerlan
