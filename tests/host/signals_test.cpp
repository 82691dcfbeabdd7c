// Ending a run from outside: every signal that would end a process ends the command and its
// analysis, removes the work folder and leaves the output folder as it was; only a signal
// that ends the analysis alone puts its files in place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

namespace fs = std::filesystem;

// A command that analyses a deck whose iteration goes on and on into a folder that holds an
// earlier run's files.
struct Endless : Watched {
  explicit Endless(const Caller& caller = {})
      : Watched("endless", iterating_deck("2000000000"), caller) {}
  bool iterating() { return stop_when_iterating(); }
  void expect_earlier_files() const { Watched::expect_earlier_files(dir.file("res")); }
};

// Every signal whose default action ends a process, sent to the command, ends it with
// 128 + N; INT ends it by INT itself, as a shell expects of an interrupted program (it
// shows 130 all the same). A signal to the analysis alone ends the analysis: its partial
// files are put in place, as after any other end of the analysis.
TEST(HostSignals, EndTheRunRemoveTheWorkFolderAndKeepTheOutputFolder) {
  enum Target { kCommand, kAnalysis, kGroup };
  struct Case {
    const char* name;
    int sig;
    Target to;
  } cases[] = {
      {"TERM, as timeout sends it", SIGTERM, kCommand},
      {"HUP", SIGHUP, kCommand},
      {"INT", SIGINT, kCommand},
      {"INT to both, as a terminal sends it", SIGINT, kGroup},
      {"QUIT to both, as a terminal sends it", SIGQUIT, kGroup},
      {"QUIT", SIGQUIT, kCommand},
      {"USR1", SIGUSR1, kCommand},
      {"USR2", SIGUSR2, kCommand},
      {"ALRM", SIGALRM, kCommand},
      {"PIPE", SIGPIPE, kCommand},
      {"XCPU", SIGXCPU, kCommand},
      {"XFSZ", SIGXFSZ, kCommand},
      {"VTALRM", SIGVTALRM, kCommand},
      {"PROF", SIGPROF, kCommand},
      {"SEGV sent by kill", SIGSEGV, kCommand},
      {"a real-time signal", SIGRTMIN + 2, kCommand},
      {"TERM to the analysis only", SIGTERM, kAnalysis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Caller caller;
    caller.own_group = c.to == kGroup;
    Endless e(caller);
    ASSERT_TRUE(e.iterating());
    kill(c.to == kGroup ? -e.run.pid : c.to == kAnalysis ? e.analysis : e.run.pid, c.sig);
    if (c.to == kAnalysis) kill(e.analysis, SIGCONT);  // a stopped process takes it once going
    const int w = wait_bounded(e.run);
    if (c.sig == SIGINT) {
      ASSERT_TRUE(WIFSIGNALED(w));
      EXPECT_EQ(WTERMSIG(w), SIGINT);
    } else {
      ASSERT_TRUE(WIFEXITED(w));
      EXPECT_EQ(WEXITSTATUS(w), 128 + c.sig);
    }
    EXPECT_TRUE(gone(e.analysis, 10));
    if (c.to == kAnalysis) {
      EXPECT_EQ(read_file(e.run.err), ended_by_signal(c.sig));
      EXPECT_EQ(tree(e.dir.file("res")),
                (std::set<std::string>{"endless.mon", "endless.out", "endless.plt"}));
      EXPECT_EQ(read_file(e.earlier(".mon")).rfind("\r\n\r\n      Anchored sheet pile", 0), 0u);
    } else {
      EXPECT_EQ(read_file(e.run.err), "");
      e.expect_earlier_files();
    }
  }
}

// A study runs the command in a loop of a script: one Ctrl-C ends the loop, not just the
// run in progress.
TEST(HostSignals, AnInterruptStopsTheScriptThatRunsTheCommand) {
  TempDir dir;
  write_file(dir.file("endless.dat"), iterating_deck("2000000000"));
  const std::string script = "for i in 1 2 3; do '" + kerlan_command() + "' '" +
                             dir.file("endless.dat") + "'; echo \"$?\" >>'" + dir.file("statuses") +
                             "'; done";
  const Started bash = start_script(dir, script, {}, "/bin/bash");
  ASSERT_GT(bash.pid, 0);
  // Once the first run iterates, the terminal's Ctrl-C reaches the whole job.
  bool iterating = false;
  for (int i = 0; i < 4000 && !iterating; ++i) {
    const std::string work = work_folder(dir.path());
    std::error_code ec;
    iterating = !work.empty() && fs::file_size(work + "/endless.mon", ec) > 0 && !ec;
    if (!iterating) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(iterating);
  kill(-bash.pid, SIGINT);
  // A loop that went on would run the endless deck again: it gets ten seconds.
  int w = 0;
  pid_t r = 0;
  for (int i = 0; i < 2000 && r == 0; ++i) {
    r = waitpid(bash.pid, &w, WNOHANG);
    if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (r == 0) {
    kill(-bash.pid, SIGKILL);
    waitpid(bash.pid, &w, 0);
    FAIL() << "the script went on after the interrupt";
  }
  ASSERT_EQ(r, bash.pid);
  EXPECT_TRUE(WIFSIGNALED(w) && WTERMSIG(w) == SIGINT);
  EXPECT_EQ(read_file(dir.file("statuses")), "");
}

// A signal that reaches the command while it prepares a run ends the run before the
// analysis starts: no output file is begun.
TEST(HostSignals, ASignalBeforeTheAnalysisStartsEndsTheRunThere) {
  Caller caller;
  caller.blocked = {SIGTERM};  // held back until the command looks for it
  TempDir dir;
  fs::create_directory(dir.file("res"));
  write_file(dir.file("wall.dat"), read_file(example("nonlinear_springs.dat")));
  const Started s = start_host(dir, {dir.file("wall.dat"), "-o", dir.file("res")}, caller);
  ASSERT_GT(s.pid, 0);
  kill(s.pid, SIGTERM);
  const int w = wait_bounded(s);
  ASSERT_TRUE(WIFEXITED(w));
  EXPECT_EQ(WEXITSTATUS(w), 128 + SIGTERM);
  EXPECT_TRUE(fs::is_empty(dir.file("res")));
}

// KILL leaves the command no time to act, and nor do the two real-time signals that the C
// library keeps for itself, which no program can block through it: the kernel ends the
// analysis with the command, and the work folder is left behind with the run's files. The
// output folder keeps its earlier files.
TEST(HostSignals, AnAnalysisEndsWithACommandEndedAtOnce) {
  for (const int sig : {SIGKILL, 32, 33}) {
    SCOPED_TRACE(sig);
    Endless e;
    ASSERT_TRUE(e.iterating());
    const std::string work = work_folder(e.dir.file("res"));
    kill(e.run.pid, sig);
    const int w = wait_bounded(e.run);
    ASSERT_TRUE(WIFSIGNALED(w));
    EXPECT_EQ(WTERMSIG(w), sig);
    EXPECT_TRUE(gone(e.analysis, 10));
    for (const char* kind : kKinds)
      EXPECT_EQ(read_file(e.earlier(kind)), std::string("earlier ") + kind);
    EXPECT_EQ(work_folder(e.dir.file("res")), work);
    for (const char* kind : kKinds) EXPECT_TRUE(fs::exists(work + "/endless" + kind)) << kind;
  }
}

// A signal that the caller ignores, as nohup ignores HUP, stays ignored.
TEST(HostSignals, ASignalTheCallerIgnoresStaysIgnored) {
  Caller caller;
  caller.ignored = {SIGHUP};
  Endless e(caller);
  ASSERT_TRUE(e.iterating());
  kill(e.run.pid, SIGHUP);
  kill(e.analysis, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int w = 0;
  EXPECT_EQ(waitpid(e.run.pid, &w, WNOHANG), 0);
  EXPECT_FALSE(gone(e.analysis, 0));
  kill(e.run.pid, SIGTERM);
  w = wait_bounded(e.run);
  ASSERT_TRUE(WIFEXITED(w));
  EXPECT_EQ(WEXITSTATUS(w), 128 + SIGTERM);
  EXPECT_TRUE(gone(e.analysis, 10));
  e.expect_earlier_files();
}

}  // namespace
}  // namespace kerlan::test
