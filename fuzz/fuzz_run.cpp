// Whole runs: the bytes are the input data file of a call of IKERLAN, made in a private
// folder on a fresh library state per input (the library's data otherwise live from one
// call to the next, which would make an input's outcome depend on the inputs before it).
// A run that ends normally is followed by a second call on what the first left behind, as
// a host calling twice would see it; a run that stops leaves by an exception.
//
// Besides the sanitizers it checks the files of every run that was not cut off by the
// room for files: each written file ends after its last line, every line ends with CR LF,
// and the end line stands in the output file and the monitoring file alike.
//
// The harness changes its current folder while an input runs: give libFuzzer an absolute
// -artifact_prefix so that a crash or timeout input lands where it is looked for.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "fuzz_stop.h"
#include "kerlan.h"
#include "shared/state.h"
#include "textio/rterror.h"

namespace {

using namespace kerlan;

// Room for each file of a run. An input whose counts ask for more work than that
// (iteration limits in the millions, thousands of problems) ends as a write failure instead
// of running for minutes; nothing smaller asks for this much.
constexpr rlim_t kFileRoom = 1 << 20;

std::string g_dir;   // the private folder
std::string g_home;  // the current folder of the fuzzer

class NullBuf : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};
NullBuf g_null_buf;
std::ostream g_null(&g_null_buf);

void remove_dir() {
  std::error_code ec;
  if (!g_dir.empty()) std::filesystem::remove_all(g_dir, ec);
}

std::string read(const std::string& name) {
  std::ifstream f(g_dir + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

[[noreturn]] void broken() {
  __builtin_trap();
}

void check_lines(const std::string& text) {
  if (text.empty()) return;
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) broken();
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at == 0 || text[at - 1] != '\r') broken();
}

bool ends_with_end_line(const std::string& text) {
  const std::string end = "     END OF ANALYSIS                             \r\n";
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One call; false when the run stopped. The status of a stop is kept in *status.
bool call(int* status) {
  try {
    if (IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B) != 0) broken();
    return true;
  } catch (const fuzz::Stopped& s) {
    *status = s.status;
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char home[PATH_MAX];
  if (getcwd(home, sizeof home) == nullptr) std::abort();
  g_home = home;
  std::string t = (std::filesystem::temp_directory_path() / "kerlan-fuzz-XXXXXX").string();
  if (mkdtemp(t.data()) == nullptr) std::abort();
  g_dir = t;
  std::atexit(remove_dir);
  std::ofstream(g_dir + "/NAMES.dat", std::ios::binary)
      << "FUZZ\r\n\r\n\r\n\r\ncase.dat\r\ncase.out\r\ncase.plt\r\ncase.mon\r\npy.tmp\r\nep.tmp\r\n";
  fuzz::install_stop();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream in(g_dir + "/case.dat", std::ios::binary | std::ios::trunc);
    in.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (chdir(g_dir.c_str()) != 0) std::abort();
  // A write beyond the room fails instead of raising the signal (libFuzzer's handler of it,
  // set after the harness starts, would count it a crash).
  struct sigaction ignore {
  }, handler{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &handler);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit room = saved;
  room.rlim_cur = saved.rlim_max == RLIM_INFINITY ? kFileRoom : std::min(kFileRoom, saved.rlim_max);
  setrlimit(RLIMIT_FSIZE, &room);

  int status = 0;
  bool ended = false;
  {
    const fuzz::QuietConsole quiet;
    Kerlan& k = reset_process_state();
    k.console = &g_null;
    k.clock = [](DateTime& t) {
      t = DateTime{2026, 1, 2, 3, 4, 5};
      return true;
    };
    ended = call(&status) && call(&status);
  }

  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &handler, nullptr);
  if (chdir(g_home.c_str()) != 0) std::abort();
  if (!ended && status == ioerr::kWriteFailed) return 0;  // cut off by the room for files
  const std::string out = read("case.out"), mon = read("case.mon");
  for (const std::string* f : {&out, &mon}) check_lines(*f);
  check_lines(read("case.plt"));
  if (ended && ends_with_end_line(out) != ends_with_end_line(mon)) broken();
  return 0;
}
