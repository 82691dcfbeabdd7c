// What the command leaves in the output folder and what its status says: the three files of
// one run, whole, put in place together once the analysis has ended; status 3 for a run
// without result tables; its own failures said with their reasons, touching nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

namespace fs = std::filesystem;

const std::string kIterations = "     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****";

// 0 only when every problem of the run gave its result tables; 3 when one has none, for
// whatever reason the output file gives. The list of the files follows either way.
TEST(HostStatus, SaysWhetherEveryProblemGaveItsResults) {
  const std::string springs = read_file(example("nonlinear_springs.dat"));
  const std::string wall = "30 12.0 20.0 0.0001 120.0 12.0 360.0 100 0 0";
  const std::string two_iterations =
      example_with("nonlinear_springs.dat", {{wall, "30 12.0 20.0 0.0001 120.0 12.0 360.0 2 0 0"}});
  struct Case {
    const char* name;
    std::string deck;
    int status;
    std::string line;  // a line of the output file that says why
  } cases[] = {
      {"a converged run", springs, 0, "     RESULTS"},
      {"two converged problems", two_problems(springs, springs), 0, "     RESULTS"},
      {"the iteration limit", two_iterations, 3, kIterations},
      {"a converged problem, then one at the iteration limit",
       two_problems(springs, two_iterations), 3, kIterations},
      {"the maximum deflection",
       example_with("nonlinear_springs.dat",
                    {{wall, "30 12.0 0.001 0.0001 120.0 12.0 360.0 100 0 0"}}),
       3, "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***"},
      {"the echo alone", read_file(example("short_run.dat")), 3, kEnd},
      {"a distribution beyond the storage",
       example_with("generated_pressure.dat", {{"1 600.0", "1 100000.0"}}), 3, kTooMuch},
      {"an input check: a pressure table past the tip",
       example_with("pressure_table.dat", {{"120.0 100.0", "126.0 100.0"}}), 3,
       "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write_file(dir.file("deck.dat"), c.deck);
    const Result r = run_host(dir, {dir.file("deck.dat")});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, dir.file("deck.out") + "\n" + dir.file("deck.plt") + "\n" +
                         dir.file("deck.mon") + "\n");
    const std::string out = read_file(dir.file("deck.out"));
    EXPECT_TRUE(out.find(c.line) != std::string::npos) << c.line;
  }
}

// A closed standard descriptor is opened on /dev/null: the console lines of the analysis
// (" READ SOIL DATA....") and its messages never land in an output file.
TEST(HostOutputs, ClosedStandardDescriptorsKeepConsoleTextOutOfTheFiles) {
  const std::string recorded = std::string(KERLAN_SOURCE_DIR) + "/tests/examples/clay_over_sand";
  const std::string banner = read_file(recorded + ".out").substr(0, 200);
  for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
    SCOPED_TRACE(closed.size());
    TempDir dir;
    Caller caller;
    caller.closed = closed;
    const Result r = run_host(dir, {example("clay_over_sand.dat"), "-o", dir.path()}, caller);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_file(dir.file("clay_over_sand.out")).substr(0, 200), banner);
    EXPECT_EQ(read_file(dir.file("clay_over_sand.mon")), read_file(recorded + ".mon"));
    EXPECT_EQ(read_file(dir.file("clay_over_sand.plt")), read_file(recorded + ".plt"));
  }
  TempDir dir;
  write_file(dir.file("bad.dat"), "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 abc\n");
  Caller caller;
  caller.closed = {2};
  const Result r = run_host(dir, {dir.file("bad.dat")}, caller);
  EXPECT_EQ(r.status, 64);
  EXPECT_EQ(read_file(dir.file("bad.out")).find("run-time error"), std::string::npos);
}

// The command refuses, touching nothing, a run whose outputs it could not put in place, and
// says why when it cannot write its own files; once it has put a run's files in place, a
// failed write of their list is a failure all the same. The output folder holds the files
// of one run: the earlier one's, or all of the new one's (an output the analysis never
// opened takes the earlier file of its name with it).
TEST(HostOutputs, OwnFailuresAndOutputsOfOneRun) {
  const std::string earlier = "earlier";
  struct Case {
    const char* name;
    std::function<void(const TempDir&, Caller&)> setup;
    int status;
    std::string err_begin, err_end;
    std::map<std::string, bool> after;  // the files of the output folder: earlier or new
  } cases[] = {
      {"a monitoring file that is a folder",
       [](const TempDir& d, Caller&) {
         fs::remove(d.file("res/deck.mon"));
         fs::create_directory(d.file("res/deck.mon"));
       },
       125,
       "kerlan: the monitoring file would replace a folder: ",
       "/res/deck.mon\n",
       {{"deck.out", true}, {"deck.plt", true}}},
      {"a file size limit below the file list",
       // Room for the message, which names the file, not for the file list, which holds the
       // four paths.
       [](const TempDir& d, Caller& c) {
         c.file_size = d.file("res/.kerlan-XXXXXX/NAMES.dat: File too large\n").size() + 21;
       },
       125,
       "kerlan: cannot write ",
       "/NAMES.dat: File too large\n",
       {{"deck.out", true}, {"deck.plt", true}, {"deck.mon", true}}},
      {"a full standard output",
       [](const TempDir&, Caller& c) { c.output_to = "/dev/full"; },
       125,
       "kerlan: cannot write the list of the output files: No space left on device",
       "\n",
       {{"deck.out", false}, {"deck.plt", false}, {"deck.mon", false}}},
      {"a standard output nobody reads",
       [](const TempDir&, Caller& c) { c.unread_output = true; },
       125,
       "kerlan: cannot write the list of the output files: Broken pipe",
       "\n",
       {{"deck.out", false}, {"deck.plt", false}, {"deck.mon", false}}},
      {"a standard output past the file size limit",
       [](const TempDir& d, Caller& c) {
         write_file(d.file("list.txt"), std::string(40000, 'x'));
         c.output_to = d.file("list.txt");
         c.file_size = 30000;
       },
       125,
       "kerlan: cannot write the list of the output files: File too large",
       "\n",
       {{"deck.out", false}, {"deck.plt", false}, {"deck.mon", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    deck_beside_earlier_files(dir);
    Caller caller;
    c.setup(dir, caller);
    const Result r = run_host(dir, {dir.file("deck.dat"), "-o", dir.file("res")}, caller);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.rfind(c.err_begin, 0), 0u) << r.err;
    EXPECT_TRUE(r.err.size() >= c.err_end.size() &&
                r.err.compare(r.err.size() - c.err_end.size(), c.err_end.size(), c.err_end) == 0)
        << r.err;
    std::set<std::string> names;
    for (const auto& [name, was] : c.after) names.insert(name);
    if (fs::is_directory(dir.file("res/deck.mon"))) names.insert("deck.mon");
    EXPECT_EQ(tree(dir.file("res")), names);
    for (const auto& [name, was] : c.after)
      EXPECT_EQ(read_file(dir.file("res/") + name) == earlier, was) << name;
  }
}

// An analysis that ended before it opened all three outputs (here an open that failed
// for want of descriptors: the limit the analysis first meets at its plot output file) puts
// in place what it opened, and an output it never opened takes the earlier file of its name
// with it: the output folder holds the files of one run.
TEST(HostOutputs, AnOutputTheAnalysisNeverOpenedTakesTheEarlierFileWithIt) {
  bool met = false;
  for (rlim_t limit = 4; limit < 64 && !met; ++limit) {
    TempDir dir;
    deck_beside_earlier_files(dir);
    Caller caller;
    caller.open_files = limit;
    // The leak checker of a sanitized build needs descriptors of its own at the end.
    caller.env = {"ASAN_OPTIONS=detect_leaks=0"};
    const Result r = run_host(dir, {dir.file("deck.dat"), "-o", dir.file("res")}, caller);
    met = r.err.find(", unit 7, file ") != std::string::npos;
    if (!met) continue;
    SCOPED_TRACE(limit);
    EXPECT_EQ(r.status, 30);
    // The open failed in the work folder, which the message names.
    const std::string begin =
        "KERLAN run-time error 30: Too many open files, unit 7, file " + dir.file("res/.kerlan-");
    EXPECT_EQ(r.err.substr(0, begin.size()), begin);
    EXPECT_EQ(r.err.substr(begin.size() + 6), "/deck.plt\n");
    EXPECT_EQ(tree(dir.file("res")), (std::set<std::string>{"deck.out"}));
    EXPECT_EQ(read_file(dir.file("res/deck.out")), "");  // begun: the banner comes later
  }
  EXPECT_TRUE(met) << "no limit of open files that the plot output file meets first";
}

// Runs of two decks of one name into one output folder at the same time: each leaves the
// three files of one run, whole, and whichever run put its files in place last leaves all
// three of its own. Each run has a work folder of its own for its scratch files (the second
// deck generates its p-y curves).
TEST(HostOutputs, SameNameRunsAtOnceLeaveTheFilesOfOneRun) {
  TempDir dir;
  const std::string decks[] = {"nonlinear_springs.dat", "soft_clay_layers.dat"};
  std::vector<std::string> alone[2];
  for (int d = 0; d < 2; ++d) {
    const std::string sub = dir.file(d == 0 ? "a" : "b");
    fs::create_directories(sub + "/alone");
    write_file(sub + "/deck.dat", read_file(example(decks[d])));
    const Result r = run_host(dir, {sub + "/deck.dat", "-o", sub + "/alone"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* kind : kKinds) alone[d].push_back(read_file(sub + "/alone/deck" + kind));
  }
  fs::create_directory(dir.file("out"));
  std::vector<Started> runs;
  for (int i = 0; i < 50; ++i)
    runs.push_back(
        start_host(dir, {dir.file(i % 2 == 0 ? "a" : "b") + "/deck.dat", "-o", dir.file("out")}));
  for (const Started& s : runs) {
    const Result r = finish(s);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  EXPECT_EQ(tree(dir.file("out")), (std::set<std::string>{"deck.mon", "deck.out", "deck.plt"}));
  // The output file names the folder of its input: a run of a/ or of b/.
  const std::string out = read_file(dir.file("out/deck.out"));
  const int d = out.find(dir.file("b") + "/") != std::string::npos ? 1 : 0;
  EXPECT_NE(out.find(dir.file(d == 0 ? "a" : "b") + "/"), std::string::npos);
  // Whole: one end line, and the same lines as a run alone but for its date and folder.
  const std::vector<std::string> got = crlf_lines(out), want = crlf_lines(alone[d][0]);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i].find("Date:  ") == std::string::npos) {
      EXPECT_EQ(got[i], want[i]) << i;
    }
  EXPECT_EQ(read_file(dir.file("out/deck.plt")), alone[d][1]);
  EXPECT_EQ(read_file(dir.file("out/deck.mon")), alone[d][2]);
}

// The files of a run go into place under a lock on the output folder, which every run into
// it takes: while another holds it, a run that has ended waits with its files in its work
// folder, and a signal that ends the run still ends it there, leaving the earlier files.
TEST(HostOutputs, PutsItsFilesInPlaceUnderTheLockOfTheOutputFolder) {
  for (const bool terminated : {false, true}) {
    SCOPED_TRACE(terminated ? "TERM while it waits" : "the lock released");
    TempDir dir;
    deck_beside_earlier_files(dir);
    const int lock = lock_folder(dir.file("res"));
    ASSERT_GE(lock, 0);
    const Started s = start_host(dir, {dir.file("deck.dat"), "-o", dir.file("res")});
    EXPECT_TRUE(analysis_ended(s, dir.file("res"), "deck"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read_file(dir.file("res/deck.out")), "earlier");
    if (terminated)
      kill(s.pid, SIGTERM);
    else
      close(lock);
    const Result r = finish(s);
    if (terminated) close(lock);
    EXPECT_EQ(r.status, terminated ? 128 + SIGTERM : 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(tree(dir.file("res")), (std::set<std::string>{"deck.mon", "deck.out", "deck.plt"}));
    for (const char* kind : kKinds)
      EXPECT_EQ(read_file(dir.file("res/deck") + kind) == "earlier", terminated) << kind;
  }
}

}  // namespace
}  // namespace kerlan::test
