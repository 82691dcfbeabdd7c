// The paths of a run: the file list takes the first 255 characters of a record, drops its
// trailing blanks and ends a record at a line break, so the command refuses, before it
// writes anything, a run whose paths would not arrive whole, and a run whose outputs would
// overwrite its input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/host_run.h"

namespace kerlan::test {
namespace {

namespace fs = std::filesystem;

const char* kDeck =
    "Short run\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 10.0 0.001 60.0 12.0 120.0 -1 0 0\n";

// A new folder below dir whose path has exactly n characters.
std::string folder_of_length(const TempDir& dir, std::size_t n) {
  std::string p = dir.path();
  while (p.size() < n) {
    const std::size_t room = n - p.size() - 1;        // after the separator
    const std::size_t len = room > 200 ? 100 : room;  // names of at most 200 characters
    p += '/';
    p.append(len, 'd');
  }
  fs::create_directories(p);
  return p;
}

// What a case runs, and what it should give: the status, the whole standard error and the
// files it should add below the test folder.
struct Expect {
  std::vector<std::string> args;
  int status;
  std::string err;
  std::vector<std::string> added = {};
};

// The texts are built by appending: GCC 12 at -O3 takes a literal put before a string
// for an overlapping copy.
std::string too_long(const char* file, const std::string& path) {
  std::string m = "kerlan: the path of the ";
  m += file;
  m += " has ";
  m += std::to_string(path.size());
  m += " bytes, more than 255: ";
  m += path;
  m += '\n';
  return m;
}

std::string overwrites(const char* file, const std::string& path) {
  std::string m = "kerlan: the ";
  m += file;
  m += " would overwrite the input data file: ";
  m += path;
  m += '\n';
  return m;
}

TEST(HostPaths, RefusesARunWhosePathsTheFileListCannotCarryOrThatWouldOverwriteItsInput) {
  struct Case {
    const char* name;
    std::function<Expect(const TempDir&)> setup;
  } cases[] = {
      {"an output folder of 248 characters: the output file's path has 255 and fits",
       [](const TempDir& d) {
         const std::string o = folder_of_length(d, 248);
         write_file(d.file("ns.dat"), kDeck);
         return Expect{
             {d.file("ns.dat"), "-o", o}, 3, "", {o + "/ns.out", o + "/ns.plt", o + "/ns.mon"}};
       }},
      {"an output folder of 249 characters",
       [](const TempDir& d) {
         const std::string o = folder_of_length(d, 249);
         write_file(d.file("ns.dat"), kDeck);
         return Expect{{d.file("ns.dat"), "-o", o}, 125, too_long("output file", o + "/ns.out")};
       }},
      {"an input path of 276 characters",
       [](const TempDir& d) {
         const std::string in = folder_of_length(d, 269) + "/ns.dat";
         write_file(in, kDeck);
         fs::create_directory(d.file("res"));
         return Expect{{in, "-o", d.file("res")}, 125, too_long("input data file", in)};
       }},
      {"a line break in the output folder",
       [](const TempDir& d) {
         fs::create_directories(d.file("evil\n") + d.path());
         write_file(d.file("ns.dat"), kDeck);
         return Expect{{d.file("ns.dat"), "-o", d.file("evil\n") + d.path()},
                       125,
                       "kerlan: the path of the output file holds a line break\n"};
       }},
      {"a carriage return in the input's name",
       [](const TempDir& d) {
         write_file(d.file("a\rb.dat"), kDeck);
         return Expect{{d.file("a\rb.dat")},
                       125,
                       "kerlan: the path of the input data file holds a line break\n"};
       }},
      {"an input whose name ends with a blank",
       [](const TempDir& d) {
         write_file(d.file("ns.dat "), kDeck);
         return Expect{{d.file("ns.dat ")},
                       125,
                       "kerlan: the path of the input data file ends with a blank: " +
                           d.file("ns.dat ") + "\n"};
       }},
      {"an input named like its output file",
       [](const TempDir& d) {
         write_file(d.file("deck.out"), kDeck);
         return Expect{{d.file("deck.out")}, 125, overwrites("output file", d.file("deck.out"))};
       }},
      {"an input named like its monitoring file, the output folder spelled another way",
       [](const TempDir& d) {
         fs::create_directory(d.file("sub"));
         write_file(d.file("deck.mon"), kDeck);
         return Expect{{d.file("deck.mon"), "-o", d.file("sub/..")},
                       125,
                       overwrites("monitoring file", d.file("sub/../deck.mon"))};
       }},
      {"a plot output file that links to the input",
       [](const TempDir& d) {
         fs::create_directory(d.file("res"));
         write_file(d.file("deck.dat"), kDeck);
         fs::create_symlink(d.file("deck.dat"), d.file("res/deck.plt"));
         return Expect{{d.file("deck.dat"), "-o", d.file("res")},
                       125,
                       overwrites("plot output file", d.file("res/deck.plt"))};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const Expect e = c.setup(dir);
    const std::set<std::string> before = tree(dir.path());
    std::map<std::string, std::string> inputs;
    for (const std::string& p : before)
      if (fs::is_regular_file(dir.file(p))) inputs[p] = read_file(dir.file(p));

    const Result r = run_host(dir, e.args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, e.status);
    EXPECT_EQ(r.err, e.err);
    std::set<std::string> expected = before;
    for (const std::string& a : e.added) expected.insert(fs::relative(a, dir.path()).string());
    EXPECT_EQ(tree(dir.path()), expected);
    for (const auto& [p, text] : inputs) EXPECT_EQ(read_file(dir.file(p)), text) << p;
    if (e.status != 125) {
      EXPECT_EQ(r.out, e.added[0] + "\n" + e.added[1] + "\n" + e.added[2] + "\n");
      EXPECT_NE(read_file(e.added[0]).find("     END OF ANALYSIS"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kerlan::test
