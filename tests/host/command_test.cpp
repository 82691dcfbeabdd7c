// The host command: runs an input data file, reports the status of the analysis, never
// dies of a signal on bad input, and leaves no work folder behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

const char* kShortRun =
    "Short run\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 -1 0 0\n";

// The echo alone is a run without result tables: status 3, and the files all the same.
TEST(Host, AnalysesAnInputAndPrintsTheThreeFiles) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("res"));
  write_file(dir.file("wall.dat"), kShortRun);
  const Result r = host(dir, dir.file("wall.dat") + " -o " + dir.file("res"));
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.out, dir.file("res/wall.out") + "\n" + dir.file("res/wall.plt") + "\n" +
                       dir.file("res/wall.mon") + "\n");
  const std::string report = read_file(dir.file("res/wall.out"));
  EXPECT_NE(report.find("Name of input data file     : wall.dat\r\n"), std::string::npos);
  EXPECT_NE(report.find("     END OF ANALYSIS"), std::string::npos);
  // The output folder defaults to the folder of the input.
  const Result d = host(dir, dir.file("wall.dat"));
  EXPECT_EQ(d.status, 3);
  EXPECT_TRUE(std::filesystem::exists(dir.file("wall.mon")));
}

// The command's own failures have a status that no analysis ends with.
TEST(Host, UsageErrorsAreOneLineAndTheCommandsOwnStatus) {
  TempDir dir;
  write_file(dir.file("wall.dat"), kShortRun);
  for (const std::string& args : {dir.file("missing.dat"), std::string(""), std::string("-x"),
                                  std::string("-o"), dir.file("wall.dat") + " -o ''"}) {
    const Result r = host(dir, args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 125) << args;
  }
  EXPECT_EQ(host(dir, dir.file("missing.dat")).err,
            "kerlan: no input data file " + dir.file("missing.dat") + "\n");
  EXPECT_EQ(host(dir, dir.file("wall.dat") + " -o ''").err, "kerlan: -o needs a folder\n");
  EXPECT_EQ(host(dir, "--help").status, 0);
  // Its line lost on a standard error that takes no more, the failure is told by the status.
  Caller deaf;
  deaf.unread_error = true;
  EXPECT_EQ(run_host(dir, {dir.file("missing.dat")}, deaf).status, 125);
  // The help and the version are the command's output: a failed write of them is a failure.
  for (const char* arg : {"--help", "--version"}) {
    Caller full;
    full.output_to = "/dev/full";
    const Result r = run_host(dir, {arg}, full);
    EXPECT_EQ(r.status, 125) << arg;
    EXPECT_EQ(r.err, "kerlan: cannot write to standard output: No space left on device\n");
  }
}

// Bad input ends the analysis with the status of its run-time error, never a signal.
TEST(Host, BadInputEndsWithARunTimeErrorStatus) {
  struct Case {
    const char* input;
    int status;
  } cases[] = {
      {"", 24},                                             // no title record
      {"Title only\n", 24},                                 // no control record
      {"T\n1 0 0 0 0 0 0 0 1 0 0 0\n", 24},                 // no wall record
      {"T\n1 x 0 0 0 0 0 0 1 0 0 0\n", 64},                 // a word for an integer
      {"T\n1.5 0 0 0 0 0 0 0 1 0 0 0\n", 64},               // a real for an integer
      {"T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 abc\n", 64},         // a word for a real
      {"T\n1 0 0 0 0 0 0 0 1 0 0 0\n99999999999 1\n", 64},  // beyond 32 bits
      {"\x01\x02\xff\xfe\n\x01 \x02\n", 64},                // binary garbage
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(dir.file("bad.dat"), c.input);
    const Result r = host(dir, dir.file("bad.dat"));
    ASSERT_TRUE(r.exited) << c.input;
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_NE(r.err.find("KERLAN run-time error " + std::to_string(c.status) + ": "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("file " + dir.file("bad.dat")), std::string::npos) << r.err;
  }
}

// A deck whose run writes the scratch files of generated p-y curves ("gen.dat") and one
// that ends in an input conversion error ("bad.dat").
void write_work_folder_decks(const TempDir& dir) {
  write_file(dir.file("gen.dat"), read_file(example("soft_clay_layers.dat")));
  write_file(dir.file("bad.dat"), "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 abc\n");
}

// The work folder goes, with the scratch files a generated p-y curve run leaves in it, after
// a run and after a run-time error: the output folder holds the decks and their files.
TEST(Host, RemovesItsWorkFolder) {
  TempDir dir;
  write_work_folder_decks(dir);
  const Result ok = host(dir, dir.file("gen.dat") + " -o " + dir.path());
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out,
            dir.file("gen.out") + "\n" + dir.file("gen.plt") + "\n" + dir.file("gen.mon") + "\n");
  EXPECT_EQ(host(dir, dir.file("bad.dat")).status, 64);
  EXPECT_EQ(tree(dir.path()), (std::set<std::string>{"bad.dat", "bad.mon", "bad.out", "bad.plt",
                                                     "gen.dat", "gen.mon", "gen.out", "gen.plt"}));
}

// A library in the folder where the command runs is never loaded, and a work folder that
// cannot be made is the command's own failure, with the folder and the system's reason.
TEST(Host, TakesNoLibraryFromTheCurrentFolderAndSaysWhyItHasNoWorkFolder) {
  TempDir dir;
  write_file(dir.file("libc.so.6"), "not a library");
  const Result help = host(dir, "--help", "cd " + dir.path() + " &&");
  EXPECT_EQ(help.status, 0) << help.err;
  write_file(dir.file("wall.dat"), kShortRun);
  // The process file system takes no new folder: the same call tells the reason.
  ASSERT_NE(mkdir("/proc/kerlan-test", 0700), 0);
  const std::string why = std::strerror(errno);
  const Result r = host(dir, dir.file("wall.dat") + " -o /proc");
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 125);
  EXPECT_EQ(r.err, "kerlan: cannot make a work folder in /proc: " + why + "\n");
}

// A caller that ignores the end of its children still gets the status of the analysis.
TEST(Host, RunsUnderAnIgnoredChildSignal) {
  TempDir dir;
  write_work_folder_decks(dir);
  const std::string ignored = "env --ignore-signal=CHLD";
  const Result ok = host(dir, dir.file("gen.dat"), ignored);
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out,
            dir.file("gen.out") + "\n" + dir.file("gen.plt") + "\n" + dir.file("gen.mon") + "\n");
  EXPECT_EQ(host(dir, dir.file("bad.dat"), ignored).status, 64);
}

// The analysis' own ends pass through: a stop code as it is, and a file size limit that its
// output file reaches as the run-time error of a failed write, with the file's path and the
// system's reason. The files it began are put in place.
TEST(Host, StopCodesAndFailedWritesOfTheAnalysisPassThrough) {
  TempDir dir;
  // An excavation above the soil surface leaves no working layer starting at it.
  std::string deck = read_file(example("generated_pressure.dat"));
  const std::size_t soil = deck.find("\n120.0 12.0 12.0 60.0 120.0");
  ASSERT_NE(soil, std::string::npos);
  deck.replace(soil, 6, "\n-12.0");
  write_file(dir.file("stop.dat"), deck);
  const Result stop = host(dir, dir.file("stop.dat"));
  ASSERT_TRUE(stop.exited);
  EXPECT_EQ(stop.status, 1);
  EXPECT_NE(stop.err.find("STOP 1\n"), std::string::npos) << stop.err;

  // Room for the file list and the messages (a few paths), not for the output file.
  write_file(dir.file("big.dat"), read_file(example("soft_clay_layers.dat")));
  Caller caller;
  caller.file_size = 16384;
  const Result big = run_host(dir, {dir.file("big.dat")}, caller);
  ASSERT_TRUE(big.exited);
  EXPECT_EQ(big.status, 38);
  EXPECT_EQ(big.err.substr(big.err.find("KERLAN")),
            "KERLAN run-time error 38: error during write (File too large), unit 6, file " +
                dir.file("big.out") + "\n");
  EXPECT_EQ(std::filesystem::file_size(dir.file("big.out")), 16384u);
  EXPECT_TRUE(std::filesystem::exists(dir.file("big.mon")));
}

}  // namespace
}  // namespace kerlan::test
