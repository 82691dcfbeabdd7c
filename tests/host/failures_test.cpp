// Runs whose surroundings give way: a work folder or an output folder taken away while the
// analysis runs, an output folder that cannot be locked, a full file system, too little
// memory. The command reports success only with the fresh files in place; otherwise it says
// what is missing and where, and the output folder keeps what it held.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

namespace fs = std::filesystem;

// While the analysis is stopped in mid-run its work folder, or the output folder that holds
// it, goes; the analysis then ends (at its iteration limit, or at the open of a scratch file
// of a second problem, which names the file by its whole path all the same). Its files are
// nowhere the command can put them in place from: the command's failure, and the earlier
// files stay.
TEST(HostFailures, AWorkFolderOrOutputFolderThatGoesDuringTheRunIsAFailure) {
  const std::string iterating = iterating_deck("50000");
  const auto removed = [](const Watched&, const std::string& work) { fs::remove_all(work); };
  const auto missing = [](const Watched& w, const std::string& work) {
    return "kerlan: the output file of the run is missing from its work folder " + work +
           ": No such file or directory; " + w.dir.file("res") + " keeps its earlier files\n";
  };
  struct Case {
    const char* name;
    std::string deck;
    std::function<void(const Watched&, const std::string& work)> take_away;
    std::string kept_in;  // where the earlier files are afterwards, below the test folder
    std::function<std::string(const Watched&, const std::string& work)> err;
  } cases[] = {
      {"the work folder removed, as by rm -rf DIR/.kerlan-*", iterating, removed, "res", missing},
      {"the work folder removed before the scratch files of a second problem",
       two_problems(iterating, read_file(example("generated_pressure.dat"))), removed, "res",
       [&](const Watched& w, const std::string& work) {
         return "KERLAN run-time error 30: No such file or directory, unit 12, file " + work +
                "/pressure.tmp\n" + missing(w, work);
       }},
      {"the output folder renamed", iterating,
       [](const Watched& w, const std::string&) {
         fs::rename(w.dir.file("res"), w.dir.file("moved"));
       },
       "moved",
       [](const Watched& w, const std::string&) {
         return "kerlan: the output folder " + w.dir.file("res") +
                " was moved or removed while the analysis ran: the run's files are not put "
                "in place\n";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Watched w("deck", c.deck);
    ASSERT_TRUE(w.stop_when_iterating());
    const std::string work = work_folder(w.dir.file("res"));
    c.take_away(w, work);
    kill(w.analysis, SIGCONT);
    const Result r = finish(w.run);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 125);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err(w, work));
    w.expect_earlier_files(w.dir.file(c.kept_in));
  }
}

// A folder the user may write but not read takes no lock: the command refuses the run before
// it starts, so that runs into one folder never put their files in place at the same time.
TEST(HostFailures, AnOutputFolderThatCannotBeLockedIsRefused) {
  TempDir dir;
  deck_beside_earlier_files(dir);
  chmod(dir.file("res").c_str(), 0333);
  Caller caller;
  caller.permissions_bind = true;
  const Result r = run_host(dir, {dir.file("deck.dat"), "-o", dir.file("res")}, caller);
  chmod(dir.file("res").c_str(), 0755);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 125);
  EXPECT_EQ(r.err,
            "kerlan: cannot lock the output folder " + dir.file("res") + ": Permission denied\n");
  EXPECT_EQ(tree(dir.file("res")), (std::set<std::string>{"deck.mon", "deck.out", "deck.plt"}));
  for (const char* kind : kKinds) EXPECT_EQ(read_file(dir.file("res/deck") + kind), "earlier");
}

// A file system whose folders take no lock (here a lock that fails as it does there, by an
// error injected into the command's calls): refused before the run when its first lock
// fails; when only the lock for the files fails, the run's files stay in its work folder
// and the output folder keeps its earlier files.
TEST(HostFailures, AFolderWhoseLockFailsGetsNoFilesPutInPlace) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace on this machine";
  struct Case {
    const char* name;
    const char* when;  // of the command's flock calls, the ones that fail
    bool ran;
  } cases[] = {{"every lock", "", false}, {"the lock for the files", ":when=3+", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    deck_beside_earlier_files(dir);
    const Result r = host(dir, dir.file("deck.dat") + " -o " + dir.file("res"),
                          // The leak checker of a sanitized build does not work under strace.
                          std::string("ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null -e "
                                      "trace=flock -e inject=flock:error=ENOLCK") +
                              c.when);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 125);
    const std::string work = work_folder(dir.file("res"));
    const std::string why =
        "kerlan: cannot lock the output folder " + dir.file("res") + ": No locks available";
    EXPECT_EQ(r.err, why + (c.ran ? "; the run's files stay in " + work : "") + "\n");
    for (const char* kind : kKinds) {
      EXPECT_EQ(read_file(dir.file("res/deck") + kind), "earlier");
      if (c.ran) {
        EXPECT_TRUE(fs::exists(work + "/deck" + kind)) << kind;
      }
    }
    EXPECT_EQ(work.empty(), !c.ran);
  }
}

// A file system that fills up during the run: the failed write names the file by its whole
// path and gives the system's reason. The file system is a small tmpfs over the
// output folder, in a mount namespace of the run's own (where the machine allows it).
TEST(HostFailures, AFullFileSystemIsAFailedWriteWithItsReason) {
  TempDir dir;
  fs::create_directory(dir.file("res"));
  write_file(dir.file("deck.dat"), read_file(example("two_stage_si.dat")));
  write_file(dir.file("inner.sh"), "mount -t tmpfs -o size=64k tmpfs '" + dir.file("res") +
                                       "' || exit\n'" + kerlan_command() + "' '" +
                                       dir.file("deck.dat") + "' -o '" + dir.file("res") +
                                       "'\necho \"$?\" >'" + dir.file("status") + "'\nls -A '" +
                                       dir.file("res") + "' >'" + dir.file("listed") + "'\n");
  const Result r = finish(start_script(dir, "unshare -m /bin/sh '" + dir.file("inner.sh") + "'"));
  if (!fs::exists(dir.file("status")))
    GTEST_SKIP() << "no tmpfs of the test's own on this machine: " << r.err;
  EXPECT_EQ(read_file(dir.file("status")), "38\n");
  // The first file to outgrow it is the pressure distribution file of the work folder.
  const std::string err = r.err.substr(r.err.find("KERLAN"));
  const std::string begin =
      "KERLAN run-time error 38: error during write (No space left on device), unit 12, file " +
      dir.file("res/.kerlan-");
  EXPECT_EQ(err.substr(0, begin.size()), begin);
  EXPECT_EQ(err.substr(begin.size() + 6), "/pressure.tmp\n");
  EXPECT_EQ(read_file(dir.file("listed")), "deck.mon\ndeck.out\ndeck.plt\n");
}

// An analysis that cannot get the memory it needs (here for an input data file of a
// gigabyte, under a limit of the address space) ends with a line and a status of its own;
// it had opened no output, so the output folder keeps what it held.
TEST(HostFailures, OutOfMemoryIsAStatusOfItsOwn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
#endif
  TempDir dir;
  fs::create_directory(dir.file("res"));
  for (const char* kind : kKinds) write_file(dir.file("res/deck") + kind, "earlier");
  write_file(dir.file("deck.dat"), "");
  fs::resize_file(dir.file("deck.dat"), std::uintmax_t{1} << 30);  // sparse: no disk taken
  Caller caller;
  caller.address_space = rlim_t{256} << 20;
  const Result r = run_host(dir, {dir.file("deck.dat"), "-o", dir.file("res")}, caller);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 12);
  EXPECT_EQ(r.err, "KERLAN: out of memory\n");
  EXPECT_EQ(tree(dir.file("res")), (std::set<std::string>{"deck.mon", "deck.out", "deck.plt"}));
  for (const char* kind : kKinds) EXPECT_EQ(read_file(dir.file("res/deck") + kind), "earlier");
}

}  // namespace
}  // namespace kerlan::test
