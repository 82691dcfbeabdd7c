// The exit statuses of the command and what each means: the one table of them. The help text
// prints it, and the README's table says the same (a test compares the two).
#pragma once

#include <string>

#include "textio/rterror.h"

namespace kerlan::host {

// For the command's own failures: as env and timeout do, a status that no analysis ends
// with.
inline constexpr int kCommandFailure = 125;
// The run ended, but a problem of it wrote no result tables.
inline constexpr int kNoResults = 3;

struct ExitStatus {
  const char* status;   // the status, or the statuses of one kind
  const char* meaning;  // one paragraph, without markup
};

inline constexpr ExitStatus kExitStatuses[] = {
    {"0", "the run ended, every problem gave its result tables, and the three files are in place"},
    {"3",
     "the run ended and its files are in place, but a problem gave no result tables: its "
     "iteration did not close, its deflection exceeded the maximum, an input check ended the "
     "run (such as \"TOO MUCH DATA FOR AVAILABLE STORAGE\" or an \"ERROR STOP\"), or it asked "
     "for the echo alone; the output file says which"},
    {"1, 2, 4",
     "a stop code of the analysis (\"STOP n\" on standard error; 1 also a stop without a "
     "code)"},
    {"12", "the analysis ran out of memory (\"KERLAN: out of memory\" on standard error)"},
    {"24, 30, 38, 39, 59, 64",
     "a run-time error of the analysis: 24 the end of a file, 30 a failed open, 38 a failed "
     "write, 39 a failed read, 59 and 64 a record that is not what it should be; its message "
     "on standard error names the file, and the line or the system's reason"},
    {"70",
     "the analysis met a fault of the program itself (\"KERLAN internal error: ...\" on "
     "standard error)"},
    {"125",
     "the command's own failure: usage, a refused path, no input data file or output folder, "
     "an output folder it cannot lock, no work folder, a failed write of its own files, of "
     "the list of the output files or of the help or version text, or an analysis whose "
     "files it cannot find or put in place (each with a line that names the path and the "
     "reason)"},
    {"128 + N",
     "signal N ended the analysis (\"kerlan: the analysis was ended by signal N\"; the files "
     "it began are in place), or the command: before the files were in place, the work "
     "folder goes and the output folder keeps what it held; once they are, they stay, without "
     "the list; KILL and the signals 32 and 33 leave the work folder behind; after INT the "
     "command ends by INT itself"},
};

static_assert(kOutOfMemory == 12 && kInternalError == 70, "the table names these statuses");

// The "exit status:" part of the help text: the table, its meanings wrapped to the width of
// a terminal.
std::string exit_status_help();

}  // namespace kerlan::host
