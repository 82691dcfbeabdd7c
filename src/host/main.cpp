// kerlan INPUT [-o DIR]: runs the wall analysis of one input data file.
//
// The library reads its file list "NAMES.dat" from the current directory, so the command
// prepares a private work folder with that list, runs the analysis there in a child
// process (the library may end its process on an I/O error or a stop code) and removes
// the folder again.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "kerlan.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = KERLAN_VERSION;  // also the version text of "NAMES.dat"

void usage(std::ostream& os) {
  os << "usage: kerlan INPUT [-o DIR] | kerlan --version\n"
        "  Analyses the input data file INPUT and writes DIR/<name>.out (output file),\n"
        "  DIR/<name>.plt (plot output file) and DIR/<name>.mon (monitoring file);\n"
        "  DIR defaults to the folder of INPUT. Exit status 0 after a run; a run-time\n"
        "  error or stop code of the analysis gives its own status; 2 for a usage error.\n";
}

int fail(const std::string& msg) {
  std::cerr << "kerlan: " << msg << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, outdir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      usage(std::cout);
      return 0;
    } else if (a == "--version") {
      std::cout << "kerlan " << kVersion << "\n";
      return 0;
    } else if (a == "-o") {
      if (++i >= argc) return fail("-o needs a folder");
      outdir = argv[i];
    } else if (input.empty() && !a.empty() && a[0] != '-') {
      input = a;
    } else {
      usage(std::cerr);
      return 2;
    }
  }
  if (input.empty()) {
    usage(std::cerr);
    return 2;
  }
  std::error_code ec;
  if (!fs::is_regular_file(input, ec)) return fail("no input data file " + input);
  const fs::path in = fs::absolute(input);
  const fs::path dir = outdir.empty() ? in.parent_path() : fs::absolute(outdir);
  if (!fs::is_directory(dir, ec)) return fail("no output folder " + dir.string());
  const std::string stem = in.stem().string();
  const fs::path out = dir / (stem + ".out"), plt = dir / (stem + ".plt"),
                 mon = dir / (stem + ".mon");

  std::string tmpl = (fs::temp_directory_path() / "kerlan-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) return fail("cannot make a work folder");
  const fs::path work = tmpl;
  {
    std::ofstream names(work / "NAMES.dat", std::ios::binary);
    names << kVersion << "\r\n\r\n\r\n\r\n"
          << in.string() << "\r\n"
          << out.string() << "\r\n"
          << plt.string() << "\r\n"
          << mon.string() << "\r\n"
          << (work / "pycurves.tmp").string() << "\r\n"
          << (work / "pressure.tmp").string() << "\r\n";
    if (!names) {
      fs::remove_all(work, ec);
      return fail("cannot write " + (work / "NAMES.dat").string());
    }
  }

  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    fs::remove_all(work, ec);
    return fail("cannot start the analysis");
  }
  if (pid == 0) {
    if (chdir(work.c_str()) != 0) _exit(2);
    const int32_t r = IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B);
    std::fflush(nullptr);
    _exit(r == 0 ? 0 : 1);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return fail("lost the analysis process");
  fs::remove_all(work, ec);
  if (WIFSIGNALED(status))
    return fail("the analysis was ended by signal " + std::to_string(WTERMSIG(status)));
  const int code = WEXITSTATUS(status);
  if (code == 0) std::cout << out.string() << "\n" << plt.string() << "\n" << mon.string() << "\n";
  return code;
}
