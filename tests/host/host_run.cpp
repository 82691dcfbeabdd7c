#include "host/host_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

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

Result host(const TempDir& dir, const std::string& args, const std::string& env) {
  const std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
  const std::string cmd = env + " " + kerlan_command() + " " + args + " >" + out + " 2>" + err;
  const int w = std::system(cmd.c_str());
  Result r;
  r.exited = WIFEXITED(w);
  r.status = r.exited ? WEXITSTATUS(w) : -1;
  r.out = read_file(out);
  r.err = read_file(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

std::set<std::string> tree(const std::string& root) {
  std::set<std::string> t;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    t.insert(std::filesystem::relative(e.path(), root).string());
  return t;
}

Started start_host(const TempDir& dir, const std::vector<std::string>& args,
                   const std::string& tmpdir, const Caller& caller) {
  static int started = 0;
  Started s;
  ++started;
  const std::string n = std::to_string(started);
  s.out = dir.file("stdout-") + n + ".txt";
  s.err = dir.file("stderr-") + n + ".txt";
  std::vector<std::string> env = {"TMPDIR=" + tmpdir};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
  std::vector<std::string> argv = {kerlan_command()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> a, e;
  for (std::string& x : argv) a.push_back(x.data());
  for (std::string& x : env) e.push_back(x.data());
  a.push_back(nullptr);
  e.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // An ignored signal stays ignored across the start of a program, as nohup relies on.
  const std::vector<int>& ignored = caller.ignored;
  std::vector<struct sigaction> before(ignored.size());
  for (std::size_t i = 0; i < ignored.size(); ++i) {
    struct sigaction ign = {};
    ign.sa_handler = SIG_IGN;
    sigaction(ignored[i], &ign, &before[i]);
  }
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  sigset_t mask;
  sigemptyset(&mask);
  for (int sig : caller.blocked) sigaddset(&mask, sig);
  posix_spawnattr_setsigmask(&at, &mask);
  posix_spawnattr_setflags(&at, static_cast<short>(POSIX_SPAWN_SETSIGMASK |
                                                   (caller.own_group ? POSIX_SPAWN_SETPGROUP : 0)));
  posix_spawnattr_setpgroup(&at, 0);
  if (posix_spawn(&s.pid, a[0], &fa, &at, a.data(), e.data()) != 0) s.pid = -1;
  posix_spawnattr_destroy(&at);
  for (std::size_t i = 0; i < ignored.size(); ++i) sigaction(ignored[i], &before[i], nullptr);
  posix_spawn_file_actions_destroy(&fa);
  return s;
}

Result run_host(const TempDir& dir, const std::vector<std::string>& args,
                const std::string& tmpdir) {
  const Started s = start_host(dir, args, tmpdir);
  Result r;
  int w = 0;
  if (s.pid < 0 || waitpid(s.pid, &w, 0) != s.pid) return r;
  r.exited = WIFEXITED(w);
  r.status = r.exited ? WEXITSTATUS(w) : -1;
  r.out = read_file(s.out);
  r.err = read_file(s.err);
  std::filesystem::remove(s.out);
  std::filesystem::remove(s.err);
  return r;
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
    if (stat.empty() || (paren != std::string::npos && stat.compare(paren + 2, 1, "Z") == 0))
      return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace kerlan::test
