// The analysis runs in a child process of its own: the library ends its process on a
// run-time error or a stop code, and that must end the child only. The command waits for
// the signals that end a run, for the child and for the child's console lines together, so
// it can always clean up first.
#include "host/analysis.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "host/relay.h"
#include "host/signals.h"
#include "kerlan.h"
#include "shared/state.h"
#include "textio/rterror.h"
#include "textio/writeall.h"

namespace kerlan::host {

namespace {

// The outputs in the order of Run::outputs, by their units.
constexpr int kOutputUnits[] = {unit::kOutput, unit::kPlot, unit::kMonitor};

// The child: the analysis in the work folder, with the caller's signal mask, its standard
// error the console pipe. It tells the command on the report pipe which outputs it has
// opened, a byte (the unit) each. It ends with the command, however the command ends.
[[noreturn]] void analyse(const Run& run, pid_t command, int console, int report) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) _exit(kCommandFailure);
  if (getppid() != command) _exit(kCommandFailure);  // the command is gone already
  // The command's other descriptors stay open here, unused: the analysis needs no room
  // beyond theirs, and the lock of the output folder is taken only once it has ended.
  if (dup2(console, 2) != 2) _exit(kCommandFailure);
  signals_for_analysis();
  // A file size limit is a failed write of the file that reached it, told with its reason.
  std::signal(SIGXFSZ, SIG_IGN);
  if (chdir(run.work.c_str()) != 0) {
    say("cannot enter the work folder " + run.work + ": " + reason());
    _exit(kCommandFailure);
  }
  end_on_exception([&] {
    Kerlan& k = process_state();
    k.output_folder = run.work;
    k.output_opened = [report](int unit) {
      const char u = static_cast<char>(unit);
      write_all(report, std::string_view(&u, 1));
    };
  });
  IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B);
  std::fflush(nullptr);
  _exit(process_state().call.no_results > 0 ? kNoResults : 0);
}

// How the analysis ended: by itself (signal 0, status as waitpid gives it), by a signal that
// ended the run first (the analysis is then killed and waited for), or lost (-1).
struct Ending {
  int signal = 0;
  int status = 0;
};

Ending wait_for(pid_t pid, ConsoleRelay& console) {
  Ending e;
  bool ended = false;
  while (!ended || !console.drained()) {
    pollfd p[3] = {{signal_fd(), POLLIN, 0}, {}, {}};
    console.want(p[1], p[2]);
    if (poll(p, 3, -1) < 0) continue;  // interrupted, as by a stop and a continue
    const Came c = take_signals();
    if (c.ending != 0) {
      if (!ended) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &e.status, 0) < 0 && errno == EINTR) {
        }
      }
      e.signal = c.ending;
      return e;
    }
    if (c.child && !ended) {
      const pid_t r = waitpid(pid, &e.status, WNOHANG);
      if (r == pid) {
        ended = true;
        // A signal that reached the command and its analysis together (a terminal's Ctrl-C
        // reaches the whole job) is the command's own, whichever of the two it ended first.
        if (WIFSIGNALED(e.status) && (e.signal = take_signals().ending) != 0) return e;
      } else if (r < 0 && errno != EINTR) {
        e.signal = -1;  // not a child of this command any more: nothing is left to wait for
        return e;
      }
    }
    console.serve(p[1], p[2]);
  }
  return e;
}

// Which outputs the analysis opened, from what it wrote on the report pipe.
void read_opened(int report, Opened& opened) {
  char units[16];
  for (ssize_t n; (n = read(report, units, sizeof units)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    for (ssize_t i = 0; i < n; ++i)
      for (std::size_t o = 0; o < 3; ++o) opened[o] = opened[o] || units[i] == kOutputUnits[o];
  }
}

// What the command prints after a run: the paths of the outputs, a line each.
std::string listing(const Run& run) {
  std::string text;
  for (const Output& o : run.outputs) text += o.path + "\n";
  return text;
}

// A signal from outside ended the run before its files were in place: its work folder goes,
// and the output folder keeps what it held.
[[noreturn]] void end_run_by(const Run& run, int sig) {
  remove_work_folder(run);
  end_by(sig);
}

// The analysis ended as a finished run does (all its problems read, with or without results).
bool finished(int status) {
  return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kNoResults);
}

[[noreturn]] void fail_run(const Run& run, const std::string& text) {
  remove_work_folder(run);
  say(text);
  std::exit(kCommandFailure);
}

// The status of an analysis that ended by itself, and its lines.
int status_of(const Run& run, int status) {
  if (WIFSIGNALED(status)) {
    say("the analysis was ended by signal " + std::to_string(WTERMSIG(status)));
    return 128 + WTERMSIG(status);
  }
  const int code = WEXITSTATUS(status);
  if (finished(status) && !write_all(1, listing(run))) {
    say("cannot write the list of the output files: " + reason());
    return kCommandFailure;
  }
  return code;
}

}  // namespace

void run_analysis(Run& run) {
  // A signal that came while the run was prepared ends it before the analysis starts.
  if (const int s = take_signals().ending) end_run_by(run, s);
  ConsoleRelay console;
  int report[2];
  if (!console.open() || pipe2(report, O_CLOEXEC) != 0)
    fail_run(run, "cannot start the analysis: " + reason());
  std::fflush(nullptr);
  const pid_t command = getpid();
  const pid_t pid = fork();
  if (pid < 0) fail_run(run, "cannot start the analysis: " + reason());
  if (pid == 0) analyse(run, command, console.analysis_end(), report[1]);
  console.started();
  close(report[1]);

  const Ending e = wait_for(pid, console);
  if (e.signal < 0) fail_run(run, "lost the analysis process");
  if (e.signal != 0) end_run_by(run, e.signal);
  // The analysis has ended by itself: the files it opened go into place, however it ended,
  // unless a signal that ends the run comes first. One that ended normally opened all three.
  Opened opened = {false, false, false};
  read_opened(report[0], opened);
  if (finished(e.status) && !(opened[0] && opened[1] && opened[2]))
    fail_run(run, "the analysis ended without opening its files in " + run.work);
  if (const int sig = lock_output_folder(run); sig > 0) {
    end_run_by(run, sig);
  } else if (sig < 0) {
    say("cannot lock the output folder " + run.dir + ": " + reason() +
        "; the run's files stay in " + run.work);
    std::exit(kCommandFailure);
  }
  if (!place_outputs(run, opened)) std::exit(kCommandFailure);
  close(run.dir_fd);  // the lock goes with it
  let_signals_through();
  std::exit(status_of(run, e.status));
}

}  // namespace kerlan::host
