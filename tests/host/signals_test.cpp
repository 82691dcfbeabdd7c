// Ending a run from outside: whatever ends the command ends its analysis, and the signals a
// script or a terminal sends to stop a job also remove the work folder.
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

// A command that analyses the endless deck.
struct Endless {
  TempDir dir;
  Started run;
  pid_t analysis = -1;

  explicit Endless(const Caller& caller = {}) {
    write_file(dir.file("endless.dat"), endless_deck());
    fs::create_directory(dir.file("res"));
    fs::create_directory(dir.file("tmp"));
    run =
        start_host(dir, {dir.file("endless.dat"), "-o", dir.file("res")}, dir.file("tmp"), caller);
  }

  // Waits until the analysis iterates: it has written to its monitoring file.
  bool iterating() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      const std::vector<pid_t> c = children_of(run.pid);
      std::error_code ec;
      if (c.size() == 1 && fs::file_size(dir.file("res/endless.mon"), ec) > 0 && !ec) {
        analysis = c[0];
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // How the command ended.
  int wait() {
    int w = 0;
    return waitpid(run.pid, &w, 0) == run.pid ? w : -1;
  }
};

// TERM and HUP end the command with 128 + the signal's number. INT ends it by INT itself
// once the work folder is gone, as a shell expects of an interrupted program (it shows
// 130 all the same).
TEST(HostSignals, EndTheAnalysisRemoveTheWorkFolderAndGiveTheShellsStatus) {
  struct Case {
    const char* name;
    int sig;
    bool to_analysis, to_group;
    std::string err;
  } cases[] = {
      {"TERM to the command, as timeout sends it", SIGTERM, false, false, ""},
      {"HUP to the command", SIGHUP, false, false, ""},
      {"INT to the command", SIGINT, false, false, ""},
      {"INT to both, as a terminal sends it", SIGINT, false, true, ""},
      {"TERM to the analysis only", SIGTERM, true, false, ended_by_signal(SIGTERM)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Caller caller;
    caller.own_group = c.to_group;
    Endless e(caller);
    ASSERT_TRUE(e.iterating());
    kill(c.to_group ? -e.run.pid : c.to_analysis ? e.analysis : e.run.pid, c.sig);
    const int w = e.wait();
    if (c.sig == SIGINT) {
      ASSERT_TRUE(WIFSIGNALED(w));
      EXPECT_EQ(WTERMSIG(w), SIGINT);
    } else {
      ASSERT_TRUE(WIFEXITED(w));
      EXPECT_EQ(WEXITSTATUS(w), 128 + c.sig);
    }
    EXPECT_TRUE(gone(e.analysis, 10));
    EXPECT_TRUE(fs::is_empty(e.dir.file("tmp")));
    EXPECT_EQ(read_file(e.run.err), c.err);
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
  const pid_t bash = fork();
  if (bash == 0) {
    setpgid(0, 0);
    execl("/bin/bash", "bash", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(bash, 0);
  setpgid(bash, bash);
  // Once the first run iterates, the terminal's Ctrl-C reaches the whole job.
  bool iterating = false;
  for (int i = 0; i < 4000 && !iterating; ++i) {
    std::error_code ec;
    iterating = fs::file_size(dir.file("endless.mon"), ec) > 0 && !ec;
    if (!iterating) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(iterating);
  kill(-bash, SIGINT);
  // A loop that went on would run the endless deck again: it gets ten seconds.
  int w = 0;
  pid_t r = 0;
  for (int i = 0; i < 2000 && r == 0; ++i) {
    r = waitpid(bash, &w, WNOHANG);
    if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (r == 0) {
    kill(-bash, SIGKILL);
    waitpid(bash, &w, 0);
    FAIL() << "the script went on after the interrupt";
  }
  ASSERT_EQ(r, bash);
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
  fs::create_directory(dir.file("tmp"));
  write_file(dir.file("wall.dat"), read_file(example("nonlinear_springs.dat")));
  const Started s =
      start_host(dir, {dir.file("wall.dat"), "-o", dir.file("res")}, dir.file("tmp"), caller);
  ASSERT_GT(s.pid, 0);
  kill(s.pid, SIGTERM);
  int w = 0;
  ASSERT_EQ(waitpid(s.pid, &w, 0), s.pid);
  ASSERT_TRUE(WIFEXITED(w));
  EXPECT_EQ(WEXITSTATUS(w), 128 + SIGTERM);
  EXPECT_TRUE(fs::is_empty(dir.file("res")));
  EXPECT_TRUE(fs::is_empty(dir.file("tmp")));
}

// KILL leaves the command no time to act: the kernel ends the analysis with it.
TEST(HostSignals, AnAnalysisEndsWithAKilledCommand) {
  Endless e;
  ASSERT_TRUE(e.iterating());
  kill(e.run.pid, SIGKILL);
  const int w = e.wait();
  ASSERT_TRUE(WIFSIGNALED(w));
  EXPECT_EQ(WTERMSIG(w), SIGKILL);
  EXPECT_TRUE(gone(e.analysis, 10));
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
  w = e.wait();
  ASSERT_TRUE(WIFEXITED(w));
  EXPECT_EQ(WEXITSTATUS(w), 128 + SIGTERM);
  EXPECT_TRUE(gone(e.analysis, 10));
  EXPECT_TRUE(fs::is_empty(e.dir.file("tmp")));
}

}  // namespace
}  // namespace kerlan::test
