#include "support/harness.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/phases.h"

namespace kerlan::test {

TempDir::TempDir() {
  std::string t = (std::filesystem::temp_directory_path() / "kerlan-test-XXXXXX").string();
  if (mkdtemp(t.data()) != nullptr) path_ = t;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void write_file(const std::string& path, const std::string& text) {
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

TestRun::TestRun()
    : input(dir.file("case.dat")),
      output(dir.file("case.out")),
      plot(dir.file("case.plt")),
      monitor(dir.file("case.mon")),
      pycurves(dir.file("py.tmp")),
      pressure(dir.file("ep.tmp")) {}

void keep_seed(const std::string& kind, const std::string& text) {
  const char* root = std::getenv("KERLAN_SEED_DIR");
  if (root == nullptr || *root == 0) return;
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a names the file by its text
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(root) / kind;
  std::filesystem::create_directories(dir, ec);
  write_file((dir / name).string(), text);
}

void TestRun::analyse(Kerlan& k, const std::string& input_text, const std::string& version) {
  keep_seed("run", input_text);
  write_file(input, input_text);
  write_file(dir.file("NAMES.dat"), version + "\r\n\r\n\r\n\r\n" + input + "\r\n" + output +
                                        "\r\n" + plot + "\r\n" + monitor + "\r\n" + pycurves +
                                        "\r\n" + pressure + "\r\n");
  in_dir(dir.path(), [&] { RWMAIN(k); });
}

namespace {

// The console lines of the states of fresh_state() are kept here, out of the test log (a
// test that checks them gives its state a stream of its own).
std::ostringstream g_console;

}  // namespace

std::unique_ptr<Kerlan> fresh_state() {
  auto k = std::make_unique<Kerlan>();
  k->console = &g_console;
  k->clock = [](DateTime& t) {
    t = DateTime{2026, 12, 16, 9, 5, 3};
    return true;
  };
  return k;
}

}  // namespace kerlan::test
