// The analysis runs in a child process of its own: the library ends its process on a
// run-time error or a stop code, and that must end the child only. The command blocks the
// signals that end a run and waits for them and for the child together, so it can always
// clean up first.
#include "host/analysis.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "kerlan.h"
#include "shared/state.h"
#include "textio/writeall.h"

namespace kerlan::host {

namespace {

// The signals whose default action does not end a process, and the two no process can
// catch or block. Every other signal ends a run.
constexpr int kNotEnding[] = {SIGCHLD, SIGCONT,  SIGTSTP, SIGTTIN, SIGTTOU,
                              SIGURG,  SIGWINCH, SIGKILL, SIGSTOP};

// The signals that end a run, the same with SIGCHLD (what the command waits for), and the
// mask the command was started with, which the analysis gets back.
sigset_t g_ending, g_waited, g_before;

// A signal that ends a run and has reached the command, or 0.
int pending_end() {
  const timespec now = {0, 0};
  const int sig = sigtimedwait(&g_ending, nullptr, &now);
  return sig > 0 ? sig : 0;
}

// The child: the analysis in the work folder, with the caller's signal mask. It ends with
// the command, however the command ends.
[[noreturn]] void analyse(const Run& run, pid_t command) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
    say("cannot tie the analysis to the command: " + reason());
    _exit(kCommandFailure);
  }
  if (getppid() != command) _exit(kCommandFailure);  // the command is gone already
  sigprocmask(SIG_SETMASK, &g_before, nullptr);
  if (chdir(run.work.c_str()) != 0) {
    say("cannot enter the work folder " + run.work + ": " + reason());
    _exit(kCommandFailure);
  }
  Kerlan& k = process_state();
  k.output_folder = run.work;
  IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B);
  std::fflush(nullptr);
  _exit(k.call.no_results > 0 ? kNoResults : 0);
}

// How the analysis ended: by itself (signal 0, status as waitpid gives it), by a signal that
// ended the run first (the analysis is then killed and waited for), or lost (-1).
struct Ending {
  int signal = 0;
  int status = 0;
};

Ending wait_for(pid_t pid) {
  Ending e;
  for (;;) {
    const int sig = sigwaitinfo(&g_waited, nullptr);
    if (sig < 0) continue;  // interrupted, as by a stop and a continue
    if (sig != SIGCHLD) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &e.status, 0) < 0 && errno == EINTR) {
      }
      e.signal = sig;
      return e;
    }
    const pid_t r = waitpid(pid, &e.status, WNOHANG);
    if (r == pid) {
      // A signal that reached the command and its analysis together (a terminal's Ctrl-C
      // reaches the whole job) is the command's own, whichever of the two it ended first.
      if (WIFSIGNALED(e.status)) e.signal = pending_end();
      return e;
    }
    if (r < 0 && errno != EINTR) {
      // Not a child of this command any more: nothing is left to wait for.
      e.signal = -1;
      return e;
    }
  }
}

// The command ends as an ending signal asks: an interrupt by that very signal, as a shell
// expects of an interrupted program (a script's loop then stops too); any other with the
// status 128 + the signal's number.
[[noreturn]] void end_by(int sig) {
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

// The lock of the output folder, which every run into it takes while it puts its files in
// place: the descriptor that holds it, or -1 when the folder gives none (said in a line; the
// files then go into place without it). While another process holds it, the command waits,
// and says so once; a signal that ends the run ends the wait (sig, and -1).
int lock_output_folder(const Run& run, int& sig) {
  const int fd = open(run.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    say("cannot lock the output folder " + run.dir + ": " + reason());
    return -1;
  }
  for (int waited = 0;; ++waited) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      say("cannot lock the output folder " + run.dir + ": " + reason());
      close(fd);
      return -1;
    }
    if (waited == 100) say("waiting for the lock of the output folder " + run.dir);
    const timespec tick = {0, 20'000'000};
    sig = sigtimedwait(&g_ending, nullptr, &tick);
    if (sig > 0) {
      close(fd);
      return -1;
    }
    sig = 0;
  }
}

// Once the files are in place the run is over: a signal ends the command as it ends any
// program, but for the two that its own writes raise, which stay blocked so that a failed
// write is told as such.
void let_signals_through() {
  sigset_t mask = g_before;
  sigaddset(&mask, SIGPIPE);
  sigaddset(&mask, SIGXFSZ);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
}

// What the command prints after a run: the paths of the outputs, a line each.
std::string listing(const Run& run) {
  std::string text;
  for (const Output& o : run.outputs) text += o.path + "\n";
  return text;
}

[[noreturn]] void fail_run(const Run& run, const std::string& text) {
  remove_work_folder(run);
  say(text);
  std::exit(kCommandFailure);
}

}  // namespace

void block_signals() {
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
  sigprocmask(SIG_BLOCK, &g_waited, &g_before);
  // A caller that ignores SIGCHLD would leave no status of the analysis to wait for.
  std::signal(SIGCHLD, SIG_DFL);
}

void run_analysis(const Run& run) {
  // A signal that came while the run was prepared ends it before the analysis starts.
  if (const int s = pending_end()) {
    remove_work_folder(run);
    end_by(s);
  }
  std::fflush(nullptr);
  const pid_t command = getpid();
  const pid_t pid = fork();
  if (pid < 0) fail_run(run, "cannot start the analysis: " + reason());
  if (pid == 0) analyse(run, command);

  const Ending e = wait_for(pid);
  if (e.signal < 0) {
    kill(pid, SIGKILL);
    fail_run(run, "lost the analysis process");
  }
  if (e.signal != 0) {
    remove_work_folder(run);
    end_by(e.signal);
  }
  // The analysis has ended by itself: its files go into place, however it ended, unless a
  // signal that ends the run comes first.
  int sig = pending_end();
  const int lock = sig == 0 ? lock_output_folder(run, sig) : -1;
  if (sig != 0) {
    remove_work_folder(run);
    end_by(sig);
  }
  const bool placed = place_outputs(run);
  if (lock >= 0) close(lock);
  if (!placed) std::exit(kCommandFailure);
  let_signals_through();
  int code = 0;
  if (WIFSIGNALED(e.status)) {
    say("the analysis was ended by signal " + std::to_string(WTERMSIG(e.status)));
    code = 128 + WTERMSIG(e.status);
  } else {
    code = WEXITSTATUS(e.status);
    if ((code == 0 || code == kNoResults) && !write_all(1, listing(run))) {
      say("cannot write the list of the output files: " + reason());
      code = kCommandFailure;
    }
  }
  std::exit(code);
}

}  // namespace kerlan::host
