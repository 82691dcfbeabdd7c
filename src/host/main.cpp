// kerlan INPUT [-o DIR]: runs the wall analysis of one input data file.
//
// The library reads its file list "NAMES.dat" from the current directory, so the command
// prepares a private work folder with that list, runs the analysis there in a child
// process (the library may end its process on an I/O error or a stop code) and removes
// the folder again. A study runs the command thousands of times: it keeps to a few system
// calls of its own and needs nothing beyond the C library and the analysis library.
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kerlan.h"

namespace {

constexpr const char* kVersion = KERLAN_VERSION;  // also the version text of "NAMES.dat"
// The scratch files of the analysis, in the work folder.
const char* const kScratch[] = {"pycurves.tmp", "pressure.tmp"};

void usage(std::FILE* f) {
  std::fputs(
      "usage: kerlan INPUT [-o DIR] | kerlan --version\n"
      "  Analyses the input data file INPUT and writes DIR/<name>.out (output file),\n"
      "  DIR/<name>.plt (plot output file) and DIR/<name>.mon (monitoring file);\n"
      "  DIR defaults to the folder of INPUT. Exit status 0 after a run; a run-time\n"
      "  error or stop code of the analysis gives its own status; 2 for a usage error.\n",
      f);
}

int fail(const std::string& msg) {
  std::fprintf(stderr, "kerlan: %s\n", msg.c_str());
  return 2;
}

bool is_kind(const std::string& path, mode_t kind) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

// p / name: a separator between them unless p ends with one.
std::string joined(const std::string& p, const std::string& name) {
  return !p.empty() && p.back() == '/' ? p + name : p + "/" + name;
}

// The path made absolute against the current folder, as it is written otherwise.
bool absolute(const std::string& p, std::string& abs) {
  if (!p.empty() && p[0] == '/') {
    abs = p;
    return true;
  }
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return false;
  abs = joined(cwd, p);
  return true;
}

// The folder of an absolute path of a file: what stands before its name, without the
// separators at its end, or "/".
std::string parent_of(const std::string& abs) {
  std::string p = abs.substr(0, abs.rfind('/'));
  while (!p.empty() && p.back() == '/') p.pop_back();
  return p.empty() ? "/" : p;
}

// A file name without its extension (a name that begins with its only dot has none).
std::string stem_of(const std::string& abs) {
  const std::string name = abs.substr(abs.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name == "..") return name;
  return name.substr(0, dot);
}

std::string temp_folder() {
  for (const char* v : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char* t = std::getenv(v); t != nullptr && *t != '\0') return t;
  return "/tmp";
}

bool write_all(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
  return remove(path);
}

// The work folder holds "NAMES.dat" and the scratch files; anything else found there goes
// with it.
void remove_work(const std::string& work) {
  unlink(joined(work, "NAMES.dat").c_str());
  for (const char* s : kScratch) unlink(joined(work, s).c_str());
  if (rmdir(work.c_str()) != 0 && errno != ENOENT)
    nftw(work.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, outdir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      usage(stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("kerlan %s\n", kVersion);
      return 0;
    } else if (a == "-o") {
      if (++i >= argc) return fail("-o needs a folder");
      outdir = argv[i];
    } else if (input.empty() && !a.empty() && a[0] != '-') {
      input = a;
    } else {
      usage(stderr);
      return 2;
    }
  }
  if (input.empty()) {
    usage(stderr);
    return 2;
  }
  if (!is_kind(input, S_IFREG)) return fail("no input data file " + input);
  std::string in, dir;
  if (!absolute(input, in)) return fail("no current folder");
  if (outdir.empty())
    dir = parent_of(in);
  else if (!absolute(outdir, dir))
    return fail("no current folder");
  if (!is_kind(dir, S_IFDIR)) return fail("no output folder " + dir);
  const std::string stem = stem_of(in);
  const std::string out = joined(dir, stem + ".out"), plt = joined(dir, stem + ".plt"),
                    mon = joined(dir, stem + ".mon");

  std::string work = joined(temp_folder(), "kerlan-XXXXXX");
  if (mkdtemp(work.data()) == nullptr) return fail("cannot make a work folder");
  const std::string names = joined(work, "NAMES.dat");
  {
    const std::string text = std::string(kVersion) + "\r\n\r\n\r\n\r\n" + in + "\r\n" + out +
                             "\r\n" + plt + "\r\n" + mon + "\r\n" + joined(work, kScratch[0]) +
                             "\r\n" + joined(work, kScratch[1]) + "\r\n";
    const int fd = open(names.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool ok = fd >= 0 && write_all(fd, text);
    if (fd < 0 || close(fd) != 0 || !ok) {
      remove_work(work);
      return fail("cannot write " + names);
    }
  }

  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    remove_work(work);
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
  remove_work(work);
  if (WIFSIGNALED(status))
    return fail("the analysis was ended by signal " + std::to_string(WTERMSIG(status)));
  const int code = WEXITSTATUS(status);
  if (code == 0) std::printf("%s\n%s\n%s\n", out.c_str(), plt.c_str(), mon.c_str());
  return code;
}
