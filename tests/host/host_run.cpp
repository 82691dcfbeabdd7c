/*
 * Starts the command, or a shell script, as a child process whose environment, descriptors, signal
 * state and limits are prepared by `spawn`, then waits for it within `kTimeLimit` and collects
 * what it printed. Each start gets stdout/stderr files numbered by one counter shared across the
 * test binary. Calls go in order: `start_host` or `start_script`, then `finish` exactly once,
 * since `finish` deletes those files. The rest builds decks from bundled examples, finds a run's
 * `.kerlan-` work folder, and watches a running command through /proc, so a test can stop its
 * analysis child or wait for it to end.
 */
#include "host/host_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

// Read by `spawn` to pass the test's environment on, beneath the caller's own settings.
extern char** environ;

namespace kerlan::test {

std::string kerlan_command() {
  return std::string(KERLAN_BINARY_DIR) + "/kerlan";
}

std::string ended_by_signal(int sig) {
  std::string m = "kerlan: the analysis was ended by signal ";
  m += std::to_string(sig);
  m += '\n';
  return m;
}

std::string example(const std::string& name) {
  return std::string(KERLAN_SOURCE_DIR) + "/examples/" + name;
}

// A bundled example with whole lines (or runs of lines) replaced.
std::string example_with(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string deck = read_file(example(name));
  for (const auto& [from, to] : lines) {
    // The surrounding newlines make only a whole line match, and only its first occurrence. A line
    // at the very start of the deck, or a last line without a newline, is never found. The
    // replacement starts after the leading newline, and `to` may hold several lines.
    const std::size_t at = deck.find("\n" + from + "\n");
    if (at == std::string::npos) {
      ADD_FAILURE() << name << " has no line " << from;
      continue;
    }
    deck.replace(at + 1, from.size(), to);
  }
  return deck;
}

std::string work_folder(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(".kerlan-", 0) == 0) return e.path().string();
  return "";
}

std::set<std::string> tree(const std::string& root) {
  std::set<std::string> t;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    t.insert(std::filesystem::relative(e.path(), root).string());
  return t;
}

namespace {

// Starts the program argv[0]; everything the child does between fork and exec is
// prepared before the fork.
Started spawn(const TempDir& dir, std::vector<std::string> argv, const Caller& caller,
              bool own_group) {
  // Numbers the output files of each start, so processes started into one `dir` never share a
  // stdout or stderr file.
  static int started = 0;
  Started s;
  s.own_group = own_group;
  const std::string n = std::to_string(++started);
  s.out = dir.file("stdout-") + n + ".txt";
  s.err = dir.file("stderr-") + n + ".txt";
  std::vector<char*> a;
  for (std::string& x : argv) a.push_back(x.data());
  a.push_back(nullptr);
  std::vector<std::string> env = caller.env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    bool set = false;
    for (const std::string& c : caller.env)
      set = set || v.substr(0, v.find('=') + 1) == c.substr(0, c.find('=') + 1);
    if (!set) env.push_back(v);
  }
  std::vector<char*> e;
  for (std::string& x : env) e.push_back(x.data());
  e.push_back(nullptr);
  sigset_t mask;
  sigemptyset(&mask);
  for (int sig : caller.blocked) sigaddset(&mask, sig);
  const rlimit fsize = {caller.file_size, caller.file_size};
  const rlimit nofile = {caller.open_files, caller.open_files};
  const rlimit as = {caller.address_space, caller.address_space};
  // The child is born with the caller's blocked signals blocked: one sent at once waits.
  sigset_t before;
  // Blocking in the parent before `fork` means the child starts with these signals already
  // blocked, so a signal sent the moment `start_host` returns waits instead of acting. The old
  // mask is restored after the `fork`.
  sigprocmask(SIG_BLOCK, &mask, &before);
  const pid_t pid = fork();
  if (pid == 0) {
    // Both child and parent call `setpgid`, so the group exists before either goes on, and
    // `wait_bounded` can always kill the group.
    if (own_group) setpgid(0, 0);
    const int in = open("/dev/null", O_RDONLY);
    const int out = caller.output_to.empty()
                        ? open(s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                        : open(caller.output_to.c_str(), O_WRONLY | O_APPEND);
    const int err = caller.error_to.empty()
                        ? open(s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                        : open(caller.error_to.c_str(), O_WRONLY | O_APPEND);
    // 127 is the status a shell gives for a command it could not run.
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (const auto& [unread, fd] :
         {std::pair{caller.unread_output, 1}, std::pair{caller.unread_error, 2}}) {
      int p[2];
      // `unread` swaps descriptor 1 or 2 for the write end of a pipe whose read end is closed at
      // once. A write then fails with EPIPE, or raises SIGPIPE, whose default action is restored
      // below.
      if (!unread) continue;
      if (pipe(p) != 0) _exit(127);
      close(p[0]);
      dup2(p[1], fd);
      close(p[1]);
    }
    // Root reads and searches whatever it likes; without these rights it is bound by the
    // permissions as any user is (a test run by another user is bound already).
    if (caller.permissions_bind) {
      prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
      prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
    // Runs after the `dup2` calls so descriptors 0 to 2 survive. `caller.closed` may then close
    // some of those same standard descriptors.
    closefrom(3);  // no descriptor of the test, such as a lock it holds, goes with it
    for (int fd : caller.closed) close(fd);
    struct sigaction dfl = {}, ign = {};
    dfl.sa_handler = SIG_DFL;
    ign.sa_handler = SIG_IGN;
    // Failures for SIGKILL and SIGSTOP, which cannot be changed, are ignored.
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &dfl, nullptr);
    for (int sig : caller.ignored) sigaction(sig, &ign, nullptr);
    // The final mask is exactly `caller.blocked`; whatever else the test had blocked does not
    // carry over.
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    // The file size limit is always set, by default `kFileSizeLimit`. The other two limits are set
    // only when nonzero.
    setrlimit(RLIMIT_FSIZE, &fsize);
    if (caller.open_files > 0) setrlimit(RLIMIT_NOFILE, &nofile);
    if (caller.address_space > 0) setrlimit(RLIMIT_AS, &as);
    // `execve` does no PATH search, so `a[0]` must be a path.
    execve(a[0], a.data(), e.data());
    _exit(127);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (pid > 0 && own_group) setpgid(pid, pid);
  s.pid = pid;
  return s;
}

}  // namespace

Started start_host(const TempDir& dir, const std::vector<std::string>& args, const Caller& caller) {
  std::vector<std::string> argv = {kerlan_command()};
  argv.insert(argv.end(), args.begin(), args.end());
  return spawn(dir, argv, caller, caller.own_group);
}

Started start_script(const TempDir& dir, const std::string& script, const Caller& caller,
                     const std::string& shell) {
  // A separate process group lets `wait_bounded` kill the shell together with everything it
  // started.
  return spawn(dir, {shell, "-c", script}, caller, true);
}

int wait_bounded(const Started& s) {
  if (s.pid <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kTimeLimit);
  auto pause = std::chrono::microseconds(200);
  int w = 0;
  for (;;) {
    const pid_t r = waitpid(s.pid, &w, WNOHANG);
    if (r == s.pid) return w;
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > end) break;
    std::this_thread::sleep_for(pause);
    // Back-off between polls: 200, 400, ... 6400 µs, then capped at 10 ms.
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
  kill(s.own_group ? -s.pid : s.pid, SIGKILL);
  // Reaps the killed process so it leaves no zombie.
  waitpid(s.pid, &w, 0);
  ADD_FAILURE() << "a started process did not end within " << kTimeLimit << " s";
  return -1;
}

Result finish(const Started& s) {
  const int w = wait_bounded(s);
  Result r;
  // A `w` of -1 (no status) counts as not exited, with status -1.
  r.exited = w >= 0 && WIFEXITED(w);
  r.status = r.exited ? WEXITSTATUS(w) : -1;
  r.out = read_file(s.out);
  r.err = read_file(s.err);
  std::filesystem::remove(s.out);
  std::filesystem::remove(s.err);
  return r;
}

Result run_host(const TempDir& dir, const std::vector<std::string>& args, const Caller& caller) {
  return finish(start_host(dir, args, caller));
}

Result host(const TempDir& dir, const std::string& args, const std::string& env) {
  // `env` is placed before the command, so it can be variable settings or a wrapper such as
  // strace.
  return finish(start_script(dir, env + " " + kerlan_command() + " " + args));
}

std::string two_problems(const std::string& first, const std::string& second) {
  std::string deck = first;
  while (!deck.empty() && deck.back() == '\n') deck.pop_back();
  // Example: "A\nB\n0\n" becomes "A\nB\n0" after the newline trim, then "A\nB\n" after this erase,
  // then "A\nB\n2\n" followed by the second deck. A deck with no newline left is erased entirely.
  deck.erase(deck.rfind('\n') + 1);
  return deck + "2\n" + second;
}

void deck_beside_earlier_files(const TempDir& dir, const std::string& deck) {
  std::filesystem::create_directory(dir.file("res"));
  write_file(dir.file("deck.dat"),
             deck.empty() ? read_file(example("nonlinear_springs.dat")) : deck);
  for (const char* kind : kKinds) write_file(dir.file("res/deck") + kind, "earlier");
}

std::string iterating_deck(const std::string& limit) {
  return example_with("nonlinear_springs.dat",
                      {{"30 12.0 20.0 0.0001 120.0 12.0 360.0 100 0 0",
                        "30 12.0 20.0 -1.0 120.0 12.0 360.0 " + limit + " 0 0"}});
}

Watched::Watched(const std::string& n, const std::string& deck, const Caller& caller) : name(n) {
  write_file(dir.file(name + ".dat"), deck);
  std::filesystem::create_directory(dir.file("res"));
  // Each earlier file's content names its kind ("earlier .out"), so `expect_earlier_files` can
  // tell any swap of files apart.
  for (const char* kind : kKinds) write_file(earlier(kind), std::string("earlier ") + kind);
  run = start_host(dir, {dir.file(name + ".dat"), "-o", dir.file("res")}, caller);
}

std::string Watched::earlier(const char* kind) const {
  return dir.file("res/" + name) + kind;
}

bool Watched::stop_when_iterating() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    const std::vector<pid_t> c = children_of(run.pid);
    const std::string work = work_folder(dir.file("res"));
    std::error_code ec;
    if (c.size() == 1 && !work.empty() &&
        std::filesystem::file_size(work + "/" + name + ".mon", ec) > 0 && !ec) {
      analysis = c[0];
      // Only the analysis child is stopped; the command itself goes on waiting for it.
      return kill(analysis, SIGSTOP) == 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

void Watched::expect_earlier_files(const std::string& folder) const {
  std::set<std::string> names;
  for (const char* kind : kKinds) names.insert(name + kind);
  EXPECT_EQ(tree(folder), names);
  for (const char* kind : kKinds)
    EXPECT_EQ(read_file(folder + "/" + name + kind), std::string("earlier ") + kind);
}

int lock_folder(const std::string& dir) {
  // O_CLOEXEC keeps the lock from passing to programs started later. A failed open returns -1 as
  // it is.
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool analysis_ended(const Started& s, const std::string& dir, const std::string& name) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    const std::string work = work_folder(dir);
    if (!work.empty() &&
        read_file(work + "/" + name + ".mon").find("END OF ANALYSIS") != std::string::npos &&
        children_of(s.pid).empty())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

namespace {

// The folder of a process in /proc.
std::string proc(pid_t pid) {
  std::string p = "/proc/";
  p += std::to_string(pid);
  return p;
}

}  // namespace

std::vector<pid_t> children_of(pid_t pid) {
  const std::string p = proc(pid);
  // The kernel's whitespace-separated list of the main thread's children.
  std::istringstream in(read_file(p + "/task/" + std::to_string(pid) + "/children"));
  std::vector<pid_t> c;
  for (pid_t p; in >> p;) c.push_back(p);
  return c;
}

bool gone(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const std::string stat = read_file(proc(pid) + "/stat");
    // The state follows the command name in parentheses.
    const std::size_t paren = stat.rfind(')');
    // `rfind` is used because the command name in parentheses may itself contain ')'. The state
    // letter sits two characters past the last ')'. An empty read counts as gone.
    if (stat.empty() || (paren != std::string::npos && stat.compare(paren + 2, 1, "Z") == 0))
      return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace kerlan::test
