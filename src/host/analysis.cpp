// The analysis runs in a child process: the library ends its process on a run-time error
// or a stop code, and that must end the child only.
//
// The child shares the command's memory, as a thread does, but has its own table of files
// and its own signals. A child with an address space of its own would cost a third more per
// whole run: on this kind of machine, making and tearing down a second address space and
// faulting the analysis' pages into it costs about as much as half a start of /bin/true.
// So the command puts what it needs during and after the analysis into a page that it
// makes read-only before the child starts, and from then on it makes system calls only:
// the analysis may have changed anything else, the C library's state included (it may even
// have run the exit handlers of the process). The command waits for a signal, not in the
// kernel's vfork wait, so the signals that end a run reach it while the analysis runs.
// Under the sanitizers, which keep books of the stacks of a process, the child is a copy
// of the command.
#include "host/analysis.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "kerlan.h"
#include "shared/writeall.h"

namespace kerlan::host {

namespace {

// Signals that end a run: the command ends its analysis, removes the work folder and exits
// with 128 + the signal's number.
constexpr int kEndSignals[] = {SIGHUP, SIGINT, SIGTERM};

// The signals the command waits for (the end of its analysis and the signals that end a
// run, but for one the caller ignores, as nohup does, which stays ignored), and the mask
// the command was started with, which the analysis gets back.
sigset_t g_waited, g_before;

// What the command keeps for the time the analysis runs and after it, read-only meanwhile.
struct Kept {
  int dirfd;      // the work folder
  pid_t command;  // the command's process
  sigset_t waited, before;
  std::size_t report_len;  // the three paths printed after a run
  char* work;
  char* report;
};

const Kept* keep(int dirfd, const std::string& work, const std::string& report) {
  const std::size_t size = sizeof(Kept) + work.size() + 1 + report.size();
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  auto* k = static_cast<Kept*>(p);
  k->dirfd = dirfd;
  k->command = getpid();
  k->waited = g_waited;
  k->before = g_before;
  k->report_len = report.size();
  k->work = static_cast<char*>(p) + sizeof(Kept);
  k->report = k->work + work.size() + 1;
  std::memcpy(k->work, work.c_str(), work.size() + 1);
  std::memcpy(k->report, report.data(), report.size());
  if (mprotect(p, size, PROT_READ) != 0) return nullptr;
  return k;
}

// Writes the texts to standard error with the system's call only.
void say(std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts)
    if (!write_all(2, p)) return;
}

int analyse(void* arg) {
  const Kept& k = *static_cast<const Kept*>(arg);
  // The analysis ends with the command, however the command ends.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != k.command) _exit(kCommandFailure);
  sigprocmask(SIG_SETMASK, &k.before, nullptr);
  if (fchdir(k.dirfd) != 0) _exit(kCommandFailure);
  close(k.dirfd);
  const int32_t r = IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B);
  std::fflush(nullptr);
  _exit(r == 0 ? 0 : kCommandFailure);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KERLAN_CHILD_COPIES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define KERLAN_CHILD_COPIES 1
#endif
#endif

pid_t start_child(const Kept* kept) {
#ifdef KERLAN_CHILD_COPIES
  const pid_t pid = fork();
  if (pid == 0) analyse(const_cast<Kept*>(kept));
  return pid;
#else
  // A stack of its own for the child, with a guard page below it.
  constexpr std::size_t kStack = std::size_t{16} << 20;
  void* p = mmap(nullptr, kStack, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) return -1;
  if (mprotect(p, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE) != 0) return -1;
  return clone(analyse, static_cast<char*>(p) + kStack, CLONE_VM | SIGCHLD,
               const_cast<Kept*>(kept));
#endif
}

// Waits for the analysis: 0 when it ended by itself (status holds how), the number of a
// signal that ended the run first (the analysis is then killed and waited for), or -1 when
// it cannot be waited for. errno is not read while the analysis may write it.
int wait_for(const Kept& k, pid_t pid, int& status) {
  for (;;) {
    const int sig = sigtimedwait(&k.waited, nullptr, nullptr);
    if (sig > 0 && sig != SIGCHLD) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) != pid && kill(pid, 0) == 0) {
      }
      return sig;
    }
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return 0;
    if (r < 0) return -1;
  }
}

}  // namespace

void block_signals() {
  sigemptyset(&g_waited);
  sigaddset(&g_waited, SIGCHLD);
  for (int sig : kEndSignals) {
    struct sigaction sa;
    if (sigaction(sig, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN) continue;
    sigaddset(&g_waited, sig);
  }
  sigprocmask(SIG_BLOCK, &g_waited, &g_before);
  // A caller that ignores SIGCHLD would leave no status of the analysis to wait for.
  std::signal(SIGCHLD, SIG_DFL);
}

void remove_work(int dirfd, const char* work) {
  unlinkat(dirfd, "NAMES.dat", 0);
  for (const char* s : kScratch) unlinkat(dirfd, s, 0);
  if (rmdir(work) == 0 || errno == ENOENT) return;
  // Whatever else the analysis left there goes with it.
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

void run_analysis(int dirfd, const std::string& work, const std::string& report) {
  const Kept* kept = keep(dirfd, work, report);
  std::fflush(nullptr);
  const pid_t pid = kept != nullptr ? start_child(kept) : -1;
  if (pid < 0) {
    remove_work(dirfd, work.c_str());
    say({"kerlan: cannot start the analysis\n"});
    _exit(kCommandFailure);
  }

  // From here on: the kept page and system calls only.
  int status = 0;
  const int ended = wait_for(*kept, pid, status);
  if (ended < 0) kill(pid, SIGKILL);
  remove_work(kept->dirfd, kept->work);
  if (ended < 0) {
    say({"kerlan: lost the analysis process\n"});
    _exit(kCommandFailure);
  }
  if (ended > 0) _exit(128 + ended);
  if (WIFSIGNALED(status)) {
    char num[16];
    const char* end = std::to_chars(num, num + sizeof num, WTERMSIG(status)).ptr;
    say({"kerlan: the analysis was ended by signal ", std::string_view(num, end - num), "\n"});
    _exit(128 + WTERMSIG(status));
  }
  const int code = WEXITSTATUS(status);
  if (code == 0) write_all(1, {kept->report, kept->report_len});
  _exit(code);
}

}  // namespace kerlan::host
