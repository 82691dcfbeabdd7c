// The analysis of one run of the command, in a child process, and the wait for it.
#pragma once

#include <string>

namespace kerlan::host {

// For the command's own failures: as env and timeout do, a status that no analysis ends
// with.
inline constexpr int kCommandFailure = 125;

// The scratch files, named relative to the work folder, which is the analysis' current
// folder: their records of the file list stay short whatever the temporary folder is.
inline constexpr const char* kScratch[] = {"pycurves.tmp", "pressure.tmp"};

// Blocks the signals that the command waits for, before it makes the work folder, so that
// none is lost and none ends the command before it has cleaned up.
void block_signals();

// Runs the analysis with the work folder (open as dirfd) as its current folder, waits for
// it, removes the work folder and ends the command: with the analysis' status (writing the
// report text to standard output after a run), with 128 + N when signal N ended the
// analysis or the command, or with kCommandFailure when it could not start it.
[[noreturn]] void run_analysis(int dirfd, const std::string& work, const std::string& report);

// Empties and removes the work folder (open as dirfd).
void remove_work(int dirfd, const char* work);

}  // namespace kerlan::host
