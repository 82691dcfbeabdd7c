// The signals that end a run. From the work folder on, the command blocks them and reads
// them, with the end of its analysis, from one descriptor that it waits on beside the
// analysis' console; so it can always clean up first. A signal that the command raised by
// a write of its own (a broken pipe, the file size limit) is not one from outside: it ends
// nothing, and the failed write is told as such.
#pragma once

namespace kerlan::host {

// First thing: keeps the caller's signal mask for the analysis, and blocks the two signals
// that the command's own writes raise, so that a standard error that takes no more never
// ends the command (its failed writes are told, or lost, as such).
void keep_caller_signals();

// Blocks every signal that ends a run (but for those the caller ignores, which stay
// ignored), before the command makes its work folder: none is lost, and none ends the
// command before it has cleaned up. False when the signals cannot be read.
bool block_signals();

// The descriptor the signals are read from (readable when one has come).
int signal_fd();

// What has come since the last look, without waiting: a signal from outside that ends the
// run (0: none), and whether the analysis may have ended (SIGCHLD).
struct Came {
  int ending = 0;
  bool child = false;
};
Came take_signals();

// Waits at most the given milliseconds for a signal from outside that ends the run; 0 when
// none came.
int wait_for_ending(int milliseconds);

// The analysis gets the caller's signal mask back.
void signals_for_analysis();

// Once the files are in place the run is over: a signal ends the command as it ends any
// program, but for the two that its own writes raise, which stay blocked so that a failed
// write is told as such.
void let_signals_through();

// The command ends as an ending signal asks: an interrupt by that very signal, as a shell
// expects of an interrupted program (a script's loop then stops too); any other with the
// status 128 + the signal's number.
[[noreturn]] void end_by(int sig);

}  // namespace kerlan::host
