// Runs of the host command build/kerlan, as a script runs it. Every process a test starts
// here gets default signal dispositions (what the caller of the tests ignores, as nohup
// and a script's background jobs do, is not the test's concern), a file size limit and a
// time limit: a run that goes on fails its test, and never fills the disk.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/harness.h"

namespace kerlan::test {

// The limits of every started process.
inline constexpr rlim_t kFileSizeLimit = rlim_t{64} << 20;
inline constexpr double kTimeLimit = 120.0;  // seconds, also under the sanitizers

// How a command ended, and what it printed.
struct Result {
  bool exited = false;
  int status = -1;
  std::string out, err;
};

// The path of the command.
std::string kerlan_command();

// The command's line for an analysis ended by signal sig.
std::string ended_by_signal(int sig);

// The source path of a bundled example.
std::string example(const std::string& name);

// A bundled example with whole lines (or runs of lines) replaced.
std::string example_with(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& lines);

// The extensions of the three outputs of a run.
inline constexpr const char* kKinds[] = {".out", ".plt", ".mon"};

// The work folder of a run in the output folder dir, or empty.
std::string work_folder(const std::string& dir);

// Every file and folder below root, as paths relative to it.
std::set<std::string> tree(const std::string& root);

// How the caller starts the command: signals it leaves ignored or blocked (both carry over
// to a started program), a process group of the command's own, standard descriptors it
// leaves closed, a standard output or error that is a pipe nobody reads or a file of the
// test's, limits of its own on the file size, the open files and the address space (0:
// the test's own), and, for a test run by root, no right to read or search what its
// permissions refuse (as for any other user).
struct Caller {
  std::vector<int> ignored, blocked;
  bool own_group = false;
  std::vector<int> closed;
  bool unread_output = false, unread_error = false;
  std::string output_to, error_to;  // files appended to, in place of their own
  rlim_t file_size = kFileSizeLimit;
  rlim_t open_files = 0;
  rlim_t address_space = 0;
  bool permissions_bind = false;
  std::vector<std::string> env;  // NAME=VALUE settings over the test's environment
};

// A started process; its standard output and error go to files of dir of its own.
struct Started {
  pid_t pid = -1;
  bool own_group = false;
  std::string out, err;
};

// The command started with the given arguments (no shell between).
Started start_host(const TempDir& dir, const std::vector<std::string>& args,
                   const Caller& caller = {});

// A script of the shell started in a process group of its own.
Started start_script(const TempDir& dir, const std::string& script, const Caller& caller = {},
                     const std::string& shell = "/bin/sh");

// Waits for a started process, at most kTimeLimit seconds: a process (or its group) still
// there then is killed and fails the test. The wait status, or -1.
int wait_bounded(const Started& s);

// Waits as wait_bounded does and collects what it printed.
Result finish(const Started& s);

// The command run with the given arguments, waited for.
Result run_host(const TempDir& dir, const std::vector<std::string>& args,
                const Caller& caller = {});

// "env kerlan args" run through the shell: env may set variables or prefix commands.
Result host(const TempDir& dir, const std::string& args, const std::string& env = "");

// Two problems in one deck: the first deck's last line, the continuation code, asks for a
// further problem, the second deck.
std::string two_problems(const std::string& first, const std::string& second);

// A deck of the test's, dir/deck.dat (nonlinear_springs.dat unless given), beside the
// output folder dir/res, which holds the files of an earlier run, each "earlier".
void deck_beside_earlier_files(const TempDir& dir, const std::string& deck = "");

// The anchored wall of nonlinear_springs.dat iterating up to `limit` times towards a
// negative tolerance, which it never reaches: it ends at the limit (status 3), or goes on
// for as long as a test may want with a limit beyond its patience.
std::string iterating_deck(const std::string& limit);

// A run of the command on a deck of the test's, dir/NAME.dat, into dir/res, which holds an
// earlier run's files ("earlier .out" and so on).
struct Watched {
  TempDir dir;
  std::string name;
  Started run;
  pid_t analysis = -1;

  Watched(const std::string& name, const std::string& deck, const Caller& caller = {});
  std::string earlier(const char* kind) const;
  // Waits until the analysis iterates (it has written to its monitoring file), then stops
  // it, so that however fast the machine it writes no more than it has until it goes on.
  bool stop_when_iterating();
  // The folder holds the earlier run's files, and nothing else.
  void expect_earlier_files(const std::string& folder) const;
};

// The lock of a folder, taken as every run into it takes it: the descriptor that holds it
// (close it to let it go), or -1.
int lock_folder(const std::string& dir);

// Waits until the analysis of a started command has ended (its monitoring file NAME.mon in
// the work folder in dir holds the end line, and the command has no child): false when it
// does not within 20 seconds.
bool analysis_ended(const Started& s, const std::string& dir, const std::string& name);

// The children of a process, as the kernel lists them.
std::vector<pid_t> children_of(pid_t pid);

// Waits until the process is gone (or a zombie), at most the given seconds.
bool gone(pid_t pid, double seconds);

}  // namespace kerlan::test
