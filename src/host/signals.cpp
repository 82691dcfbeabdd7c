#include "host/signals.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace kerlan::host {

namespace {

// The signals whose default action does not end a process, and the two no process can
// catch or block. Every other signal ends a run.
constexpr int kNotEnding[] = {SIGCHLD, SIGCONT,  SIGTSTP, SIGTTIN, SIGTTOU,
                              SIGURG,  SIGWINCH, SIGKILL, SIGSTOP};

// The signals the command's own writes raise: the kernel sends them to the writer itself.
constexpr int kRaisedByWrites[] = {SIGPIPE, SIGXFSZ};

// The signals that end a run, the same with SIGCHLD (what the command reads), and the mask
// the command was started with, which the analysis gets back.
sigset_t g_ending, g_waited, g_before;
int g_fd = -1;

// A signal the kernel raised for a write of this very process: sent as by kill, from this
// process. No other process can send a signal that looks so. (One such signal from outside
// that comes while the command's own is pending merges with it, as ordinary signals do.)
bool raised_by_own_write(const signalfd_siginfo& si) {
  bool by_write = false;
  for (int sig : kRaisedByWrites) by_write = by_write || si.ssi_signo == static_cast<unsigned>(sig);
  return by_write && si.ssi_code == SI_USER && si.ssi_pid == static_cast<unsigned>(getpid());
}

}  // namespace

void keep_caller_signals() {
  sigset_t raised;
  sigemptyset(&raised);
  for (int sig : kRaisedByWrites) sigaddset(&raised, sig);
  sigprocmask(SIG_BLOCK, &raised, &g_before);
}

bool block_signals() {
  sigfillset(&g_ending);
  for (int sig : kNotEnding) sigdelset(&g_ending, sig);
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction sa;
    if (sigismember(&g_ending, sig) == 1 && sigaction(sig, nullptr, &sa) == 0 &&
        sa.sa_handler == SIG_IGN)
      sigdelset(&g_ending, sig);
  }
  g_waited = g_ending;
  sigaddset(&g_waited, SIGCHLD);
  sigprocmask(SIG_BLOCK, &g_waited, nullptr);
  // A caller that ignores SIGCHLD would leave no status of the analysis to wait for.
  std::signal(SIGCHLD, SIG_DFL);
  g_fd = signalfd(-1, &g_waited, SFD_NONBLOCK | SFD_CLOEXEC);
  return g_fd >= 0;
}

int signal_fd() {
  return g_fd;
}

Came take_signals() {
  Came c;
  signalfd_siginfo si;
  for (;;) {
    const ssize_t n = read(g_fd, &si, sizeof si);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof si)) return c;  // none left
    if (si.ssi_signo == SIGCHLD)
      c.child = true;
    else if (!raised_by_own_write(si) && c.ending == 0)
      c.ending = static_cast<int>(si.ssi_signo);
  }
}

int wait_for_ending(int milliseconds) {
  pollfd p = {g_fd, POLLIN, 0};
  if (poll(&p, 1, milliseconds) <= 0) return 0;
  return take_signals().ending;
}

void signals_for_analysis() {
  sigprocmask(SIG_SETMASK, &g_before, nullptr);
}

void let_signals_through() {
  sigset_t mask = g_before;
  for (int sig : kRaisedByWrites) sigaddset(&mask, sig);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
}

void end_by(int sig) {
  if (sig == SIGINT) {
    std::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    kill(getpid(), sig);
  }
  std::exit(128 + sig);
}

}  // namespace kerlan::host
