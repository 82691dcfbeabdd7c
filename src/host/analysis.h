// The analysis of one run of the command, in a child process, and the wait for it.
#pragma once

#include "host/say.h"
#include "host/statuses.h"
#include "host/workfolder.h"

namespace kerlan::host {

// Runs the analysis of the run's work folder in a child process, passes its console lines
// on, and waits for it. When the analysis ends by itself, however it ends, the files it
// opened go into place and the command ends with its status (3 when a problem has no
// results; the list of the files on standard output after a run that ended), or with
// 128 + N after signal N ended it. An analysis that ended normally but whose files cannot
// be found or put in place is the command's failure. When a signal ends the command first,
// the analysis is killed, the work folder goes with its files, the output folder keeps what
// it held, and the command ends with 128 + N (by INT itself after an interrupt).
[[noreturn]] void run_analysis(Run& run);

}  // namespace kerlan::host
