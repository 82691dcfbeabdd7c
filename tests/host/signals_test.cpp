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

// A deck whose iteration goes on and on: its tolerance is negative and its iteration limit
// beyond any test's patience.
std::string endless_deck() {
  std::string deck = read_file(example("nonlinear_springs.dat"));
  const std::string wall = "\n30 12.0 20.0 0.0001 120.0 12.0 360.0 100 0 0\n";
  deck.replace(deck.find(wall), wall.size(),
               "\n30 12.0 20.0 -1.0 120.0 12.0 360.0 2000000000 0 0\n");
  return deck;
}

// A command that analyses the endless deck into a folder that holds an earlier run's files.
struct Endless {
  TempDir dir;
  Started run;
  pid_t analysis = -1;

  explicit Endless(const Caller& caller = {}) {
    write_file(dir.file("endless.dat"), endless_deck());
    fs::create_directory(dir.file("res"));
    for (const char* kind : kKinds) write_file(earlier(kind), std::string("earlier ") + kind);
    run = start_host(dir, {dir.file("endless.dat"), "-o", dir.file("res")}, caller);
  }

  std::string earlier(const char* kind) const { return dir.file("res/endless") + kind; }

  // Waits until the analysis iterates (it has written to its monitoring file), then stops
  // it, so that however fast the machine it writes no more than it has until it is ended.
  bool iterating() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      const std::vector<pid_t> c = children_of(run.pid);
      const std::string work = work_folder(dir.file("res"));
      std::error_code ec;
      if (c.size() == 1 && !work.empty() && fs::file_size(work + "/endless.mon", ec) > 0 && !ec) {
        analysis = c[0];
        return kill(analysis, SIGSTOP) == 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // The output folder holds the earlier run's files, and nothing else.
  void expect_earlier_files() const {
    EXPECT_EQ(tree(dir.file("res")),
              (std::set<std::string>{"endless.mon", "endless.out", "endless.plt"}));
    for (const char* kind : kKinds)
      EXPECT_EQ(read_file(earlier(kind)), std::string("earlier ") + kind);
  }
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
  write_file(dir.file("endless.dat"), endless_deck());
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

// KILL leaves the command no time to act: the kernel ends the analysis with it, and only
// the work folder is left behind.
TEST(HostSignals, AnAnalysisEndsWithAKilledCommand) {
  Endless e;
  ASSERT_TRUE(e.iterating());
  const std::string work = work_folder(e.dir.file("res"));
  kill(e.run.pid, SIGKILL);
  const int w = wait_bounded(e.run);
  ASSERT_TRUE(WIFSIGNALED(w));
  EXPECT_EQ(WTERMSIG(w), SIGKILL);
  EXPECT_TRUE(gone(e.analysis, 10));
  for (const char* kind : kKinds)
    EXPECT_EQ(read_file(e.earlier(kind)), std::string("earlier ") + kind);
  EXPECT_EQ(work_folder(e.dir.file("res")), work);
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
