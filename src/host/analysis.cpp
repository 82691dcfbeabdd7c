// The analysis runs in a child process: the library ends its process on a run-time error
// or a stop code, and that must end the child only.
//
// In the self-contained command (KERLAN_SHARED_CHILD) the child shares the command's
// memory, as a thread does, but has its own table of files and its own signals. A child
// with an address space of its own costs a quarter more per whole run: on this kind of
// machine, making and tearing down a second address space and faulting the analysis'
// pages into it costs about half a start of /bin/true. So the command puts what it needs
// during and after the analysis into a page that it makes read-only before the child
// starts. While the analysis runs it makes raw system calls only: not even errno, which the
// two share, is written. Afterwards it uses nothing of the C library that keeps state, since
// the analysis may have changed it (it may even have run the exit handlers of the process). The
// command waits for a signal, not in the kernel's vfork wait, so the signals that end a
// run reach it while the analysis runs. A command linked to the shared library (whose
// loader binds symbols as they are called), and the builds under the sanitizers, which keep
// books of the stacks of a process, take a copy of the command as the child.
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
#include <ctime>
#include <initializer_list>
#include <string_view>

#include "kerlan.h"

#if defined(KERLAN_SHARED_CHILD) && !defined(__x86_64__) && !defined(__aarch64__)
#undef KERLAN_SHARED_CHILD  // no raw system call written for this processor
#endif

namespace kerlan::host {

namespace {

// Signals that end a run: the command ends its analysis, removes the work folder and exits
// with 128 + the signal's number.
constexpr int kEndSignals[] = {SIGHUP, SIGINT, SIGTERM};
constexpr long kKernelSigset = _NSIG / 8;  // the bytes of a signal set to the kernel

// The signals that end a run (but for one the caller ignores, as nohup does, which stays
// ignored), the same with SIGCHLD (what the command waits for), and the mask the command
// was started with, which the analysis gets back.
sigset_t g_ending, g_waited, g_before;

// A system call that returns -errno on failure and leaves errno alone.
long sys(long n, long a = 0, long b = 0, long c = 0, long d = 0) {
#if defined(KERLAN_SHARED_CHILD) && defined(__x86_64__)
  long r;
  register long r10 asm("r10") = d;
  asm volatile("syscall"
               : "=a"(r)
               : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10)
               : "rcx", "r11", "memory");
  return r;
#elif defined(KERLAN_SHARED_CHILD) && defined(__aarch64__)
  register long x8 asm("x8") = n;
  register long x0 asm("x0") = a;
  register long x1 asm("x1") = b;
  register long x2 asm("x2") = c;
  register long x3 asm("x3") = d;
  asm volatile("svc 0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3) : "memory");
  return x0;
#else
  const long r = syscall(n, a, b, c, d);
  return r < 0 ? -errno : r;
#endif
}

template <class P>
long arg(P* p) {
  return reinterpret_cast<long>(p);
}

// What the command keeps for the time the analysis runs and after it, read-only meanwhile.
struct Kept {
  int dirfd;      // the work folder
  pid_t command;  // the command's process
  sigset_t ending, waited, before;
  std::size_t work_len, report_len;  // the three paths printed after a run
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
  k->ending = g_ending;
  k->waited = g_waited;
  k->before = g_before;
  k->work_len = work.size();
  k->report_len = report.size();
  k->work = static_cast<char*>(p) + sizeof(Kept);
  k->report = k->work + work.size() + 1;
  std::memcpy(k->work, work.c_str(), work.size() + 1);
  std::memcpy(k->report, report.data(), report.size());
  if (mprotect(p, size, PROT_READ) != 0) return nullptr;
  return k;
}

// Writes the texts to a file with raw system calls.
void say(int fd, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts)
    for (std::size_t at = 0; at < p.size();) {
      const long n = sys(SYS_write, fd, arg(p.data() + at), static_cast<long>(p.size() - at));
      if (n == -EINTR) continue;
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void quit(long status) {
  for (;;) sys(SYS_exit_group, status);
}

int analyse(void* arg) {
  const Kept& k = *static_cast<const Kept*>(arg);
  // The analysis ends with the command, however the command ends.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != k.command) _exit(kCommandFailure);
  sigprocmask(SIG_SETMASK, &k.before, nullptr);
  if (fchdir(k.dirfd) != 0) {
    say(2, {"kerlan: cannot enter the work folder ", {k.work, k.work_len}, "\n"});
    _exit(kCommandFailure);
  }
  close(k.dirfd);
  const int32_t r = IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B);
  std::fflush(nullptr);
  _exit(r == 0 ? 0 : kCommandFailure);
}

pid_t start_child(const Kept* kept) {
#ifdef KERLAN_SHARED_CHILD
  // A stack of its own for the child, with a guard page below it.
  constexpr std::size_t kStack = std::size_t{16} << 20;
  void* p = mmap(nullptr, kStack, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (p == MAP_FAILED) return -1;
  if (mprotect(p, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE) != 0) return -1;
  return clone(analyse, static_cast<char*>(p) + kStack, CLONE_VM | SIGCHLD,
               const_cast<Kept*>(kept));
#else
  const pid_t pid = fork();
  if (pid == 0) analyse(const_cast<Kept*>(kept));
  return pid;
#endif
}

// A signal that ends a run and has reached the command, or 0.
int pending_end(const Kept& k) {
  const timespec now = {0, 0};
  const long sig = sys(SYS_rt_sigtimedwait, arg(&k.ending), 0, arg(&now), kKernelSigset);
  return sig > 0 ? static_cast<int>(sig) : 0;
}

// Waits for the analysis: 0 when it ended by itself (status holds how), the number of a
// signal that ended the run first (the analysis is then killed and waited for), or -1 when
// it cannot be waited for.
int wait_for(const Kept& k, pid_t pid, int& status) {
  for (;;) {
    const long sig = sys(SYS_rt_sigtimedwait, arg(&k.waited), 0, 0, kKernelSigset);
    if (sig > 0 && sig != SIGCHLD) {
      sys(SYS_kill, pid, SIGKILL);
      while (sys(SYS_wait4, pid, arg(&status), 0, 0) == -EINTR) {
      }
      return static_cast<int>(sig);
    }
    const long r = sys(SYS_wait4, pid, arg(&status), WNOHANG, 0);
    if (r == pid) {
      // A signal that reached the command and its analysis together (a terminal's Ctrl-C
      // reaches the whole job) is the command's own, whichever of the two it ended first.
      if (WIFSIGNALED(status))
        if (const int s = pending_end(k)) return s;
      return 0;
    }
    if (r < 0 && r != -EINTR) return -1;
  }
}

// The command ends as an ending signal asks: an interrupt by that very signal, once the work
// folder is gone, as a shell expects of an interrupted program (a script's loop then stops
// too); TERM and HUP with the status 128 + the signal's number. The analysis has ended by
// now: the C library's wrappers of these calls touch nothing it may have changed.
[[noreturn]] void end_by(int sig) {
  if (sig == SIGINT) {
    std::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    kill(getpid(), sig);
  }
  quit(128 + sig);
}

}  // namespace

void block_signals() {
  sigemptyset(&g_ending);
  for (int sig : kEndSignals) {
    struct sigaction sa;
    if (sigaction(sig, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN) continue;
    sigaddset(&g_ending, sig);
  }
  g_waited = g_ending;
  sigaddset(&g_waited, SIGCHLD);
  sigprocmask(SIG_BLOCK, &g_waited, &g_before);
  // A caller that ignores SIGCHLD would leave no status of the analysis to wait for.
  std::signal(SIGCHLD, SIG_DFL);
}

void remove_work(int dirfd, const char* work) {
  sys(SYS_unlinkat, dirfd, arg("NAMES.dat"), 0);
  for (const char* s : kScratch) sys(SYS_unlinkat, dirfd, arg(s), 0);
  const long gone = sys(SYS_unlinkat, AT_FDCWD, arg(work), AT_REMOVEDIR);
  if (gone == 0 || gone == -ENOENT) return;
  // Whatever else the analysis left there goes with it.
  alignas(8) char buf[4096];
  for (;;) {
    sys(SYS_lseek, dirfd, 0, SEEK_SET);
    const long n = sys(SYS_getdents64, dirfd, arg(buf), sizeof buf);
    if (n <= 0) break;
    bool removed = false;
    for (long at = 0; at < n;) {
      const auto* e = reinterpret_cast<const struct dirent64*>(buf + at);
      at += e->d_reclen;
      const std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      removed = sys(SYS_unlinkat, dirfd, arg(e->d_name), 0) == 0 ||
                sys(SYS_unlinkat, dirfd, arg(e->d_name), AT_REMOVEDIR) == 0 || removed;
    }
    if (!removed) break;
  }
  sys(SYS_unlinkat, AT_FDCWD, arg(work), AT_REMOVEDIR);
}

void run_analysis(int dirfd, const std::string& work, const std::string& report) {
  const Kept* kept = keep(dirfd, work, report);
  if (kept == nullptr) {
    remove_work(dirfd, work.c_str());
    say(2, {"kerlan: cannot start the analysis\n"});
    quit(kCommandFailure);
  }
  // A signal that came while the run was prepared ends it before the analysis starts.
  if (const int s = pending_end(*kept)) {
    remove_work(dirfd, work.c_str());
    end_by(s);
  }
  std::fflush(nullptr);
  const pid_t pid = start_child(kept);
  if (pid < 0) {
    remove_work(dirfd, work.c_str());
    say(2, {"kerlan: cannot start the analysis\n"});
    quit(kCommandFailure);
  }

  // From here on: the kept page and raw system calls only.
  int status = 0;
  const int ended = wait_for(*kept, pid, status);
  if (ended < 0) sys(SYS_kill, pid, SIGKILL);
  remove_work(kept->dirfd, kept->work);
  if (ended < 0) {
    say(2, {"kerlan: lost the analysis process\n"});
    quit(kCommandFailure);
  }
  if (ended > 0) end_by(ended);
  if (WIFSIGNALED(status)) {
    char num[16];
    const char* end = std::to_chars(num, num + sizeof num, WTERMSIG(status)).ptr;
    say(2, {"kerlan: the analysis was ended by signal ", std::string_view(num, end - num), "\n"});
    quit(128 + WTERMSIG(status));
  }
  const int code = WEXITSTATUS(status);
  if (code == 0) say(1, {{kept->report, kept->report_len}});
  quit(code);
}

}  // namespace kerlan::host
