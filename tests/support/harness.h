// Runs the analysis of an input text in a fresh temporary folder on a fresh state.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/state.h"

namespace kerlan::test {

// A temporary folder removed again at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const std::string& text);
std::string read_file(const std::string& path);
// Lines of a file written with CR LF line ends, without the line ends.
std::vector<std::string> crlf_lines(const std::string& text);

// A run of the analysis: its folder, its "NAMES.dat", the paths of its files.
struct TestRun {
  TempDir dir;
  std::string input, output, plot, monitor, pycurves, pressure;
  TestRun();
  // Writes the input data file (lines joined by "\n") and runs RWMAIN on the state in the
  // run's folder.
  void analyse(Kerlan& k, const std::string& input_text, const std::string& version = "TEST");
  std::string out() const { return read_file(output); }
  std::string mon() const { return read_file(monitor); }
  std::string plt() const { return read_file(plot); }
};

// When KERLAN_SEED_DIR names a folder, keeps the text there under kind/ (one file per
// distinct text): the inputs the tests run become seeds of the fuzzing corpus, whole input
// data files under "run", the records of single phases under "records".
void keep_seed(const std::string& kind, const std::string& text);

// A fresh state with a fixed clock (2026-12-16 09:05:03) and a console that keeps its lines
// out of the test log.
std::unique_ptr<Kerlan> fresh_state();

// A fresh state for calling phases directly, as the start of a problem in unit system iunit
// leaves it: IUNIT of the control record and of the run (and its copy IUNITL), the unit
// labels (English for 1, SI for 2, the generic ones for any other), the output file in
// memory.
std::unique_ptr<Kerlan> problem_state(i32 iunit);

// Lines of the output file that many tests look for: the end line (of the monitoring file
// too), the frame of a section heading and the end of a run that its tables cannot hold.
inline const std::string kEnd = "     END OF ANALYSIS                             ";
inline const std::string kStars = "      **************************************************";
inline const std::string kTooMuch = "     TOO MUCH DATA FOR AVAILABLE STORAGE";

// The input data file of a bundled example, examples/NAME.dat.
std::string example_deck(const std::string& name);

// A bundled example analysed in process on a fresh state.
struct ExampleRun {
  std::unique_ptr<Kerlan> k = fresh_state();
  TestRun run;
  std::vector<std::string> out;  // the lines of the output file
  explicit ExampleRun(const std::string& name);
  // The output file ends with the end line.
  bool ended() const { return !out.empty() && out.back() == kEnd; }
};

// Runs f with the current directory set to dir (and sets the one before again when f
// leaves by an exception).
template <class F>
void in_dir(const std::string& dir, F f);

// Runs f with the standard error stream of the process going to the file at path.
void stderr_to(const std::string& path, const std::function<void()>& f);

// Whether f ends the run as a stop or a run-time error of the library ends the process:
// with the status and a text on standard error that the regular expression finds (searched
// as a death test searches it). The end is taken over through the library's process-end
// hook, after the console line is written and the files are flushed as for a real end, so
// the test goes on in its own process; what f wrote to standard error stays out of the
// test log.
::testing::AssertionResult ends_run(const std::function<void()>& f, int status,
                                    const std::string& console);

}  // namespace kerlan::test

#include "support/harness_impl.h"
