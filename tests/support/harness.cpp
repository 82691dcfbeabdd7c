#include "support/harness.h"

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

void TestRun::analyse(Kerlan& k, const std::string& input_text, const std::string& version) {
  write_file(input, input_text);
  write_file(dir.file("NAMES.dat"), version + "\r\n\r\n\r\n\r\n" + input + "\r\n" + output +
                                        "\r\n" + plot + "\r\n" + monitor + "\r\n" + pycurves +
                                        "\r\n" + pressure + "\r\n");
  in_dir(dir.path(), [&] { RWMAIN(k); });
}

std::unique_ptr<Kerlan> fresh_state() {
  auto k = std::make_unique<Kerlan>();
  k->clock = [](DateTime& t) {
    t = DateTime{2026, 12, 16, 9, 5, 3};
    return true;
  };
  return k;
}

}  // namespace kerlan::test
