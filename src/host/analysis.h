// The analysis of one run of the command, in a child process, and the wait for it.
#pragma once

#include <string>

#include "host/say.h"
#include "host/workfolder.h"

namespace kerlan::host {

// For the command's own failures: as env and timeout do, a status that no analysis ends
// with.
inline constexpr int kCommandFailure = 125;
// The run ended, but a problem of it wrote no result tables.
inline constexpr int kNoResults = 3;

// Blocks every signal that ends a run (but for those the caller ignores, which stay
// ignored), before the command makes its work folder: none is lost, and none ends the
// command before it has cleaned up.
void block_signals();

// Runs the analysis of the run's work folder in a child process and waits for it. When the
// analysis ends, however it ends, its files go into place and the command ends with its
// status (3 when a problem has no results; the list of the files on standard output after a
// run that ended), or with 128 + N after signal N ended it. When a signal ends the command
// first, the analysis is killed, the work folder goes with its files, the output folder
// keeps what it held, and the command ends with 128 + N (by INT itself after an
// interrupt).
[[noreturn]] void run_analysis(const Run& run);

}  // namespace kerlan::host
