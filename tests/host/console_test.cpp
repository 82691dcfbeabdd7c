// The analysis' console lines pass through the command. They are a courtesy, the files are
// the results: a standard error that takes no more (a pipe nobody reads, a full device, a
// log past the file size limit) loses the lines, and nothing else. The run ends with the
// status and the files of a run whose standard error takes everything, and so does a run
// whose command waits for the lock of its output folder meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

namespace fs = std::filesystem;

// A deck of each way a run ends by itself, each with console lines of its own.
struct Deck {
  const char* name;
  std::string text;
  int status;
};

std::vector<Deck> decks() {
  // An excavation above the soil surface leaves no working layer starting at it: STOP 1.
  std::string stop = read_file(example("generated_pressure.dat"));
  stop.replace(stop.find("\n120.0 12.0 12.0 60.0 120.0"), 6, "\n-12.0");
  return {{"a converged run", read_file(example("soft_clay_layers.dat")), 0},
          {"a read error", "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 abc\n", 64},
          {"a stop code", stop, 1}};
}

// Standard errors that take no more.
struct Lost {
  const char* name;
  std::function<void(const TempDir&, Caller&)> setup;
};

const Lost kLost[] = {
    {"a pipe nobody reads", [](const TempDir&, Caller& c) { c.unread_error = true; }},
    {"a full device", [](const TempDir&, Caller& c) { c.error_to = "/dev/full"; }},
    {"a log past the file size limit",
     [](const TempDir& d, Caller& c) {
       // The limit leaves room for the outputs of the decks, not for the log.
       write_file(d.file("log.txt"), std::string(200000, 'x'));
       c.error_to = d.file("log.txt");
       c.file_size = 150000;
     }},
};

// The three files of dir/res/deck, the output file without its date line.
std::vector<std::string> files_of(const TempDir& dir) {
  std::vector<std::string> f;
  for (const char* kind : kKinds) {
    std::string text;
    for (const std::string& line : crlf_lines(read_file(dir.file("res/deck") + kind)))
      if (line.find("Date:  ") == std::string::npos) text += line + "\n";
    f.push_back(text);
  }
  return f;
}

TEST(HostConsole, AStandardErrorThatTakesNoMoreLosesTheLinesAndNothingElse) {
  for (const Deck& d : decks()) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    fs::create_directory(dir.file("res"));
    write_file(dir.file("deck.dat"), d.text);
    const std::vector<std::string> args = {dir.file("deck.dat"), "-o", dir.file("res")};
    const Result heard = run_host(dir, args);
    ASSERT_EQ(heard.status, d.status) << heard.err;
    ASSERT_FALSE(heard.err.empty());
    const std::vector<std::string> want = files_of(dir);
    for (const Lost& l : kLost) {
      SCOPED_TRACE(l.name);
      for (const char* kind : kKinds) fs::remove(dir.file("res/deck") + kind);
      Caller caller;
      l.setup(dir, caller);
      const Result r = run_host(dir, args, caller);
      ASSERT_TRUE(r.exited);
      EXPECT_EQ(r.status, d.status);
      EXPECT_EQ(r.out, heard.out);
      EXPECT_EQ(files_of(dir), want);
      EXPECT_EQ(work_folder(dir.file("res")), "");
    }
  }
}

// A way to peek at a run: its first console line, both standard streams into a pipe whose
// reader goes after one line. The files are those of a run heard to its end; the status is
// the run's, or the command's failure when the list of the files came after the reader had
// gone.
TEST(HostConsole, ARunPeekedAtThroughHeadKeepsItsFiles) {
  TempDir dir;
  fs::create_directory(dir.file("res"));
  write_file(dir.file("deck.dat"), read_file(example("soft_clay_layers.dat")));
  ASSERT_EQ(run_host(dir, {dir.file("deck.dat"), "-o", dir.file("res")}).status, 0);
  const std::vector<std::string> want = files_of(dir);
  for (const char* kind : kKinds) fs::remove(dir.file("res/deck") + kind);
  const std::string script = "'" + kerlan_command() + "' '" + dir.file("deck.dat") + "' -o '" +
                             dir.file("res") + "' 2>&1 | head -n 1 >'" + dir.file("first") +
                             "'; echo \"${PIPESTATUS[0]}\" >'" + dir.file("status") + "'";
  const Started bash = start_script(dir, script, {}, "/bin/bash");
  ASSERT_EQ(wait_bounded(bash), 0);
  EXPECT_EQ(read_file(dir.file("first")), " READ SOIL DATA....\n");
  const std::string status = read_file(dir.file("status"));
  EXPECT_TRUE(status == "0\n" || status == "125\n") << status;
  EXPECT_EQ(files_of(dir), want);
}

// While the command waits for the lock of the output folder it says so after two seconds;
// that line, lost, ends nothing: the run goes into place once the lock is free.
TEST(HostConsole, AWaitForTheLockOutlivesALostLine) {
  for (const Lost& l : {kLost[0], kLost[2]}) {
    SCOPED_TRACE(l.name);
    TempDir dir;
    deck_beside_earlier_files(dir);
    const int lock = lock_folder(dir.file("res"));
    ASSERT_GE(lock, 0);
    Caller caller;
    l.setup(dir, caller);
    const Started s = start_host(dir, {dir.file("deck.dat"), "-o", dir.file("res")}, caller);
    ASSERT_TRUE(analysis_ended(s, dir.file("res"), "deck"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // past the waiting line
    EXPECT_EQ(read_file(dir.file("res/deck.out")), "earlier");
    close(lock);
    const Result r = finish(s);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(tree(dir.file("res")), (std::set<std::string>{"deck.mon", "deck.out", "deck.plt"}));
    EXPECT_NE(read_file(dir.file("res/deck.out")).find("END OF ANALYSIS"), std::string::npos);
  }
}

}  // namespace
}  // namespace kerlan::test
