// The two ways a run ends the whole host process: a run-time I/O error (an unchecked read
// or open that fails) and a stop code. Both flush every open output file first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kerlan {

class TextIn;

// Error numbers of the run-time I/O errors (exit status of the process).
namespace ioerr {
inline constexpr int kEndOfFile = 24;    // end of file during read
inline constexpr int kOpenFailed = 30;   // open failure
inline constexpr int kWriteFailed = 38;  // error during write
inline constexpr int kReadFailed = 39;   // error during read
inline constexpr int kSyntax = 59;       // list-directed input syntax error
inline constexpr int kConversion = 64;   // input conversion error
}  // namespace ioerr

// Writes "KERLAN run-time error N: TEXT, unit U, file F" to standard error, flushes every
// open file and ends the process with status N.
[[noreturn]] void io_fail(int number, std::string_view text, int unit, const std::string& path);

// The same for a read of a text file, followed by where in the file it failed, so that the
// user finds the fault in a file of bare numbers: ", line L: DETAIL" with the line the read
// was on and what is wrong there (for a conversion error, the text that is not a value of
// its item); at the end of the file (no detail), ", after line L, the last of the file", or
// ", which is empty".
[[noreturn]] void read_fail(int number, std::string_view text, const TextIn& in,
                            std::string_view detail = {});

// The two ends that no input data file should bring about, each with a status that no
// run-time error or stop code has: the memory the analysis needs is not to be had ("KERLAN:
// out of memory" on standard error), or the program met a fault of its own ("KERLAN
// internal error: WHAT"). Either flushes every open file first.
inline constexpr int kOutOfMemory = 12;
inline constexpr int kInternalError = 70;
[[noreturn]] void out_of_memory();
[[noreturn]] void internal_error(std::string_view what);

// Runs f, which must not leave by a standard exception: one that does ends the process as
// above (out of memory for a failed or impossible allocation, an internal error for any
// other). An exception that is no standard one, such as a host's own process-end step
// throws, passes through.
void end_on_exception(const std::function<void()>& f);

// The one stop routine of the analysis. A stop code (1, 2 or 4 of the soil-resistance and
// earth-pressure subsystems) is written to the console; a plain stop writes nothing and ends
// the process with status 1, so that it never reads as success. Either flushes every open
// file first.
[[noreturn]] void stop_code(int code);
[[noreturn]] void plain_stop();

// The last step of the three above, once the console line is written and the files are
// flushed: std::exit with the status. A host that must outlive a run that stops (a fuzzing
// harness running many inputs in one process) puts its own step here and leaves it by an
// exception; a step that returns ends the process all the same. Returns the step before.
using ProcessEnd = void (*)(int status);
ProcessEnd set_process_end(ProcessEnd end);

}  // namespace kerlan
