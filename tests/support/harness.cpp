/*
 * Gives the tests temporary folders and file helpers, runs the whole analysis, and takes over the
 * end of the process so a stop can be checked without leaving the test. TestRun writes the input
 * and a NAMES.dat listing its paths into its own TempDir, then runs RWMAIN with that folder
 * current; ExampleRun feeds it a bundled deck. States from fresh_state share one console stream
 * and a fixed clock. ends_run swaps the process-end hook for one that throws, sends standard error
 * to a file for the call, and restores the hook before checking the status and the text.
 */
#include "support/harness.h"

#include <fcntl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "driver/phases.h"
#include "report/writers.h"
#include "textio/rterror.h"

namespace kerlan::test {

TempDir::TempDir() {
  std::string t = (std::filesystem::temp_directory_path() / "kerlan-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the string's own buffer is passed. On failure path_
  // stays empty, and the destructor then removes nothing.
  if (mkdtemp(t.data()) != nullptr) path_ = t;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void write_file(const std::string& path, const std::string& text) {
  // Binary mode writes the bytes as given, so the CR LF line ends the tests build stay as they
  // are.
  std::ofstream f(path, std::ios::binary);
  f << text;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Example: "A\r\nB" gives "A" and then "B<no CR LF>", so a missing last line end shows in the
  // compared lines; "A\r\n" gives just "A".
  while (at < text.size()) {
    std::size_t e = text.find("\r\n", at);
    if (e == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(at, e - at));
    at = e + 2;
  }
  return lines;
}

// dir is declared before the paths, so it is built first and its folder name exists when they are
// initialised.
TestRun::TestRun()
    : input(dir.file("case.dat")),
      output(dir.file("case.out")),
      plot(dir.file("case.plt")),
      monitor(dir.file("case.mon")),
      pycurves(dir.file("py.tmp")),
      pressure(dir.file("ep.tmp")) {}

void keep_seed(const std::string& kind, const std::string& text) {
  const char* root = std::getenv("KERLAN_SEED_DIR");
  // An unset or empty variable keeps nothing.
  if (root == nullptr || *root == 0) return;
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a names the file by its text
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char name[17];
  // 16 hex digits plus the terminator fill name exactly. Equal texts get equal names, so a text
  // kept twice overwrites its own file.
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(root) / kind;
  // Errors are ignored here, so keeping seeds never fails a test.
  std::filesystem::create_directories(dir, ec);
  write_file((dir / name).string(), text);
}

void TestRun::analyse(Kerlan& k, const std::string& input_text, const std::string& version) {
  keep_seed("run", input_text);
  write_file(input, input_text);
  // CR LF lines in this order: the version, four empty lines, then the input, output, plot,
  // monitor, p-y curve and pressure paths.
  write_file(dir.file("NAMES.dat"), version + "\r\n\r\n\r\n\r\n" + input + "\r\n" + output +
                                        "\r\n" + plot + "\r\n" + monitor + "\r\n" + pycurves +
                                        "\r\n" + pressure + "\r\n");
  // Relative names that RWMAIN opens land in the run's folder; in_dir sets the previous folder
  // again afterwards.
  in_dir(dir.path(), [&] { RWMAIN(k); });
}

std::string example_deck(const std::string& name) {
  return read_file(std::string(KERLAN_SOURCE_DIR) + "/examples/" + name + ".dat");
}

ExampleRun::ExampleRun(const std::string& name) {
  run.analyse(*k, example_deck(name));
  out = crlf_lines(run.out());
}

namespace {

// The console lines of the states of fresh_state() are kept here, out of the test log (a
// test that checks them gives its state a stream of its own).
std::ostringstream g_console;

}  // namespace

std::unique_ptr<Kerlan> fresh_state() {
  auto k = std::make_unique<Kerlan>();
  // Every fresh state writes to this one stream, so console text never reaches the test log.
  k->console = &g_console;
  // A fixed time keeps dated output lines equal from run to run; the clock always reports success.
  k->clock = [](DateTime& t) {
    t = DateTime{2026, 12, 16, 9, 5, 3};
    return true;
  };
  return k;
}

std::unique_ptr<Kerlan> problem_state(i32 iunit) {
  auto k = fresh_state();
  k->ctrl.IUNIT = k->runcom.IUNIT = k->runcom.IUNITL = iunit;
  // iunit 1 maps to 1, 2 maps to -1, and any other value maps to 0.
  UNITLB(k->runcom.ULABEL, iunit == 1 ? 1 : (iunit == 2 ? -1 : 0));
  k->files.out.open_memory(unit::kOutput);
  return k;
}

void stderr_to(const std::string& path, const std::function<void()>& f) {
  // Flushing first sends text already buffered to the old stream rather than into the file.
  std::fflush(stderr);
  const int saved = dup(2);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (saved < 0 || fd < 0) {
    ADD_FAILURE() << "cannot send standard error to " << path;
    if (saved >= 0) close(saved);
    if (fd >= 0) close(fd);
    return;
  }
  // After dup2, descriptor 2 is the file, and the extra descriptor is no longer needed.
  dup2(fd, 2);
  close(fd);
  // Back restores descriptor 2 in its destructor, so this also happens when f leaves by an
  // exception.
  struct Back {
    int saved;
    ~Back() {
      std::fflush(stderr);
      dup2(saved, 2);
      close(saved);
    }
  } back{saved};
  f();
}

namespace {

// Carries the status out of the library's end path and back to ends_run.
struct RunEnded {
  int status;
};

}  // namespace

::testing::AssertionResult ends_run(const std::function<void()>& f, int status,
                                    const std::string& console) {
  TempDir dir;
  const std::string path = dir.file("stderr.txt");
  // Because the hook throws, the library's end path unwinds into the catch below instead of ending
  // the process. The previous hook is kept.
  const ProcessEnd before = set_process_end([](int s) { throw RunEnded{s}; });
  // Stays -1 when f returns without ending the run.
  int ended = -1;
  stderr_to(path, [&] {
    try {
      f();
    } catch (const RunEnded& e) {
      ended = e.status;
    }
  });
  // The hook is set back before any check returns.
  set_process_end(before);
  const std::string text = read_file(path);
  if (ended < 0)
    return ::testing::AssertionFailure() << "the run went on; standard error:\n" << text;
  if (ended != status)
    return ::testing::AssertionFailure()
           << "the run ended with " << ended << ", not " << status << "; standard error:\n"
           << text;
  // Extended POSIX syntax, searched rather than matched, so a pattern needs its own ^ and $ to pin
  // the whole text.
  if (!std::regex_search(text, std::regex(console, std::regex::extended)))
    return ::testing::AssertionFailure() << "standard error does not match /" << console << "/:\n"
                                         << text;
  return ::testing::AssertionSuccess();
}

}  // namespace kerlan::test
