// kerlan INPUT [-o DIR]: runs the wall analysis of one input data file.
//
// The library reads its file list "NAMES.dat" from the current directory, so the command
// prepares a private work folder with that list, runs the analysis there in a child
// process (the library may end its process on an I/O error or a stop code) and removes
// the folder again. A study runs the command thousands of times: it keeps to a few system
// calls of its own and needs nothing beyond the C library and the analysis library.
//
// The child shares the command's memory while it runs, as a spawned process does until it
// starts its program, so that no copy of the address space is made: the command waits for
// it, and afterwards reads only what it had put in a page made read-only before, and makes
// system calls (the analysis may have run the exit handlers of the process).
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kerlan.h"
#include "shared/abspath.h"
#include "shared/writeall.h"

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

// Writes the texts to standard error (after the analysis: no allocation, no buffer).
void say(std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts)
    if (!kerlan::write_all(2, p)) return;
}

// The work folder holds "NAMES.dat" and the scratch files; whatever else the analysis left
// there goes with it.
void remove_work(int dirfd, const char* work) {
  unlinkat(dirfd, "NAMES.dat", 0);
  for (const char* s : kScratch) unlinkat(dirfd, s, 0);
  if (rmdir(work) == 0 || errno == ENOENT) return;
  alignas(8) char buf[4096];
  for (;;) {
    lseek(dirfd, 0, SEEK_SET);
    const long n = syscall(SYS_getdents64, dirfd, buf, sizeof buf);
    if (n <= 0) break;
    bool removed = false;
    for (long at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(buf + at);
      at += e->d_reclen;
      const std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      removed = unlinkat(dirfd, e->d_name, 0) == 0 ||
                unlinkat(dirfd, e->d_name, AT_REMOVEDIR) == 0 || removed;
    }
    if (!removed) break;
  }
  rmdir(work);
}

// What the command keeps for the time after the analysis, read-only while it runs.
struct Kept {
  int dirfd;               // the work folder
  std::size_t report_len;  // the three paths printed after a run
  char* work;
  char* report;
};

Kept* keep(const std::string& work, const std::string& report, int dirfd) {
  const std::size_t size = sizeof(Kept) + work.size() + 1 + report.size();
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* k = static_cast<Kept*>(p);
  k->dirfd = dirfd;
  k->report_len = report.size();
  k->work = static_cast<char*>(p) + sizeof(Kept);
  k->report = k->work + work.size() + 1;
  std::memcpy(k->work, work.c_str(), work.size() + 1);
  std::memcpy(k->report, report.data(), report.size());
  if (mprotect(p, size, PROT_READ) != 0) return nullptr;
  return k;
}

// The sanitizers keep their own books of stacks and threads: under them the child is a
// copy of the command.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KERLAN_CHILD_COPIES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define KERLAN_CHILD_COPIES 1
#endif
#endif

#ifndef KERLAN_CHILD_COPIES
// A stack of its own for the child, with a guard page below it.
constexpr std::size_t kStack = std::size_t{16} << 20;

char* child_stack() {
  void* p = mmap(nullptr, kStack, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  if (mprotect(p, page, PROT_NONE) != 0) return nullptr;
  return static_cast<char*>(p) + kStack;
}
#endif

int analyse(void* arg) {
  if (chdir(static_cast<const Kept*>(arg)->work) != 0) _exit(2);
  const int32_t r = IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B);
  std::fflush(nullptr);
  _exit(r == 0 ? 0 : 1);
}

pid_t start_child(Kept* kept) {
  std::fflush(nullptr);
#ifdef KERLAN_CHILD_COPIES
  const pid_t pid = fork();
  if (pid == 0) analyse(kept);
  return pid;
#else
  char* stack = child_stack();
  if (stack == nullptr) return -1;
  return clone(analyse, stack, CLONE_VM | CLONE_VFORK | SIGCHLD, kept);
#endif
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
  if (!kerlan::absolute_path(input, in)) return fail("no current folder");
  if (outdir.empty())
    dir = parent_of(in);
  else if (!kerlan::absolute_path(outdir, dir))
    return fail("no current folder");
  if (!is_kind(dir, S_IFDIR)) return fail("no output folder " + dir);
  const std::string stem = stem_of(in);
  const std::string out = joined(dir, stem + ".out"), plt = joined(dir, stem + ".plt"),
                    mon = joined(dir, stem + ".mon");

  // The work folder by its absolute path: the analysis runs inside it and finds its scratch
  // files by the paths in "NAMES.dat".
  std::string work;
  if (!kerlan::absolute_path(joined(temp_folder(), "kerlan-XXXXXX"), work) ||
      mkdtemp(work.data()) == nullptr)
    return fail("cannot make a work folder");
  const int dirfd = open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd < 0) {
    rmdir(work.c_str());
    return fail("cannot make a work folder");
  }
  const std::string names = joined(work, "NAMES.dat");
  {
    const std::string text = std::string(kVersion) + "\r\n\r\n\r\n\r\n" + in + "\r\n" + out +
                             "\r\n" + plt + "\r\n" + mon + "\r\n" + joined(work, kScratch[0]) +
                             "\r\n" + joined(work, kScratch[1]) + "\r\n";
    const int fd = open(names.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool ok = fd >= 0 && kerlan::write_all(fd, text);
    if (fd < 0 || close(fd) != 0 || !ok) {
      remove_work(dirfd, work.c_str());
      return fail("cannot write " + names);
    }
  }
  // A caller that ignores SIGCHLD would leave no status of the analysis to wait for.
  std::signal(SIGCHLD, SIG_DFL);
  const Kept* kept = keep(work, out + "\n" + plt + "\n" + mon + "\n", dirfd);
  const pid_t pid = kept != nullptr ? start_child(const_cast<Kept*>(kept)) : -1;
  if (pid < 0) {
    remove_work(dirfd, work.c_str());
    return fail("cannot start the analysis");
  }

  // From here on: the kept page and system calls only.
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      say({"kerlan: lost the analysis process\n"});
      _exit(2);
    }
  }
  remove_work(kept->dirfd, kept->work);
  if (WIFSIGNALED(status)) {
    char num[16];
    const char* end = std::to_chars(num, num + sizeof num, WTERMSIG(status)).ptr;
    say({"kerlan: the analysis was ended by signal ", std::string_view(num, end - num), "\n"});
    _exit(2);
  }
  const int code = WEXITSTATUS(status);
  if (code == 0) kerlan::write_all(1, {kept->report, kept->report_len});
  _exit(code);
}
