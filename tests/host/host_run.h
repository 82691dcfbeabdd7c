// Runs of the host command build/kerlan, as a script runs it.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <vector>

#include "support/harness.h"

namespace kerlan::test {

// How a command run through the shell ended, and what it printed.
struct Result {
  bool exited = false;
  int status = -1;
  std::string out, err;
};

// Runs "env kerlan args" through the shell, its output and error into files of dir.
Result host(const TempDir& dir, const std::string& args, const std::string& env = "");

// The path of the command.
std::string kerlan_command();

// The command's line for an analysis ended by signal sig.
std::string ended_by_signal(int sig);

// The source path of a bundled example.
std::string example(const std::string& name);

// Every file and folder below root, as paths relative to it.
std::set<std::string> tree(const std::string& root);

// How the caller starts the command: signals it leaves ignored or blocked (both carry over
// to a started program), and a process group of the command's own.
struct Caller {
  std::vector<int> ignored, blocked;
  bool own_group = false;
};

// The command started in the background with the given arguments and TMPDIR; its standard
// output and error go to files of dir of its own.
struct Started {
  pid_t pid = -1;
  std::string out, err;
};
Started start_host(const TempDir& dir, const std::vector<std::string>& args,
                   const std::string& tmpdir, const Caller& caller = {});

// The command run with the given arguments and TMPDIR (no shell between), waited for.
Result run_host(const TempDir& dir, const std::vector<std::string>& args,
                const std::string& tmpdir);

// The children of a process, as the kernel lists them.
std::vector<pid_t> children_of(pid_t pid);

// Waits until the process is gone (or a zombie), at most the given seconds.
bool gone(pid_t pid, double seconds);

}  // namespace kerlan::test
