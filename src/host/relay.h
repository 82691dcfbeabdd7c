// The console of the analysis: its standard error is a pipe that the command passes on to
// its own standard error. The lines are a courtesy, the files are the results: a standard
// error that is a broken pipe, full or past the file size limit loses the lines that follow
// and nothing else. (A console that takes them slowly holds the analysis back, as it holds
// any program back; the command still answers signals meanwhile.)
#pragma once

#include <poll.h>

#include <string>

namespace kerlan::host {

class ConsoleRelay {
 public:
  // The pipe's read end, which the command holds, and its write end, the analysis' standard
  // error. False when there is no pipe.
  bool open();
  int analysis_end() const { return to_; }
  // Once the analysis runs, the command keeps only its own end.
  void started();

  // What to wait for: the pipe while there is room to read into, the command's standard
  // error while something waits to be written.
  void want(pollfd& pipe, pollfd& err) const;
  // Reads and passes on what the descriptors are ready for.
  void serve(const pollfd& pipe, const pollfd& err);
  // The analysis has closed its end and everything it wrote is passed on (or lost).
  bool drained() const { return from_ < 0 && (pending_.empty() || lost_); }

 private:
  int from_ = -1, to_ = -1;
  std::string pending_;  // read, not yet written
  bool lost_ = false;    // the command's standard error takes nothing more
};

}  // namespace kerlan::host
