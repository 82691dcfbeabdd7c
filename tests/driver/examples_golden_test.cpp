// The bundled examples against their recorded output, plot output and monitoring files,
// byte for byte: in process on a fresh state with the fixed clock (a first call and a
// second call on the same state), and through the host command. The run folder in the
// file lines is recorded as "/RUN/"; the host's date and time line is compared as a mark.
//
// To record the files anew (after a change that is meant to change the output), run the
// tests with KERLAN_RECORD_EXAMPLES=1 and check every changed line by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/phases.h"
#include "host/host_run.h"
#include "support/harness.h"

namespace kerlan::test {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(KERLAN_SOURCE_DIR) / "examples";
const fs::path kRecorded = fs::path(KERLAN_SOURCE_DIR) / "tests" / "examples";

std::vector<fs::path> examples() {
  std::vector<fs::path> v;
  for (const auto& e : fs::directory_iterator(kExamples))
    if (e.path().extension() == ".dat") v.push_back(e.path());
  std::sort(v.begin(), v.end());
  return v;
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// The date and time line of the header as a mark (the host runs on the real clock).
std::string without_date(const std::string& text) {
  std::string s;
  for (const std::string& line : crlf_lines(text)) {
    const bool date =
        line.find("Date:  ") != std::string::npos && line.find("Time:  ") != std::string::npos;
    s += (date ? std::string("<date and time>") : line) + "\r\n";
  }
  return s;
}

// Empty when the texts agree, else the first line where they part.
std::string first_difference(const std::string& got, const std::string& want) {
  if (got == want) return {};
  const std::vector<std::string> g = crlf_lines(got), w = crlf_lines(want);
  std::size_t i = 0;
  while (i < g.size() && i < w.size() && g[i] == w[i]) ++i;
  return "line " + std::to_string(i + 1) + ": got \"" + (i < g.size() ? g[i] : "<end>") +
         "\", want \"" + (i < w.size() ? w[i] : "<end>") + "\"";
}

bool recording() {
  const char* r = std::getenv("KERLAN_RECORD_EXAMPLES");
  return r != nullptr && std::string(r) == "1";
}

// The three files of one run of an example in dir, the folder written as "/RUN/".
std::vector<std::string> files_of(const TempDir& dir, const std::string& stem) {
  std::vector<std::string> v;
  for (const char* kind : kKinds)
    v.push_back(replace_all(read_file(dir.file(stem + kind)), dir.path() + "/", "/RUN/"));
  return v;
}

// Runs RWMAIN on k in a folder of its own, the files named after the example.
std::vector<std::string> in_process(Kerlan& k, const fs::path& example) {
  TempDir dir;
  const std::string stem = example.stem().string();
  write_file(dir.file(stem + ".dat"), read_file(example.string()));
  std::string names = "1.0\r\n\r\n\r\n\r\n" + dir.file(stem + ".dat") + "\r\n";
  for (const char* kind : kKinds) names += dir.file(stem + kind) + "\r\n";
  names += dir.file("py.tmp") + "\r\n" + dir.file("ep.tmp") + "\r\n";
  write_file(dir.file("NAMES.dat"), names);
  in_dir(dir.path(), [&] { RWMAIN(k); });
  return files_of(dir, stem);
}

// The status the command ends an example with: 0, or the one its ".status" file records (3
// for a run without result tables).
int recorded_status(const std::string& stem) {
  const fs::path f = kRecorded / (stem + ".status");
  return fs::exists(f) ? std::stoi(read_file(f.string())) : 0;
}

std::vector<std::string> through_host(const fs::path& example) {
  TempDir dir;
  const std::string stem = example.stem().string();
  write_file(dir.file(stem + ".dat"), read_file(example.string()));
  const Result r = run_host(dir, {dir.file(stem + ".dat")});
  EXPECT_TRUE(r.exited) << stem;
  EXPECT_EQ(r.status, recorded_status(stem)) << stem << ": " << r.err;
  return files_of(dir, stem);
}

TEST(Examples, EveryExampleWritesItsRecordedFiles) {
  const std::vector<fs::path> all = examples();
  ASSERT_FALSE(all.empty());
  for (const fs::path& ex : all) {
    const std::string stem = ex.stem().string();
    auto k = fresh_state();
    const std::vector<std::string> first = in_process(*k, ex);
    // A second call on the state the first left behind.
    const std::vector<std::string> second = in_process(*k, ex);
    const std::vector<std::string> host = through_host(ex);
    for (std::size_t i = 0; i < 3; ++i) {
      const fs::path rec = kRecorded / (stem + kKinds[i]);
      const fs::path rec2 = kRecorded / (stem + ".call2" + kKinds[i]);
      if (recording()) {
        write_file(rec.string(), first[i]);
        if (second[i] != first[i]) write_file(rec2.string(), second[i]);
      }
      const std::string want = read_file(rec.string());
      ASSERT_FALSE(want.empty()) << rec;
      EXPECT_EQ(first_difference(first[i], want), "") << rec;
      const std::string want2 = fs::exists(rec2) ? read_file(rec2.string()) : want;
      EXPECT_EQ(first_difference(second[i], want2), "") << rec2;
      EXPECT_EQ(first_difference(without_date(host[i]), without_date(want)), "") << "host " << rec;
    }
  }
}

}  // namespace
}  // namespace kerlan::test
