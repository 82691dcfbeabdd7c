// Whole analyses in process, warm (one state, its parsed layouts reused from call to call),
// of the bundled nonlinear example and of its version on 400 increments; each beside a
// yardstick that writes the same bytes of the three files with std::to_chars and one fwrite
// per file. And whole runs of the host command against /bin/true, pair by pair.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/phases.h"

extern char** environ;

namespace kerlan {
namespace {

namespace fs = std::filesystem;

const char* const kKinds[] = {".out", ".plt", ".mon"};

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// A private folder holding a bundled example and its "NAMES.dat", removed at the end.
struct ExampleFolder {
  fs::path dir;
  std::string stem;
  explicit ExampleFolder(const std::string& name) : stem(name) {
    std::string t = (fs::temp_directory_path() / "kerlan-bench-XXXXXX").string();
    if (mkdtemp(t.data()) == nullptr) return;
    dir = t;
    fs::copy_file(fs::path(KERLAN_SOURCE_DIR) / "examples" / (stem + ".dat"), file(".dat"));
    std::ofstream names(dir / "NAMES.dat", std::ios::binary);
    names << "1.0\r\n\r\n\r\n\r\n" << file(".dat") << "\r\n";
    for (const char* kind : kKinds) names << file(kind) << "\r\n";
    names << (dir / "py.tmp").string() << "\r\n" << (dir / "ep.tmp").string() << "\r\n";
  }
  ~ExampleFolder() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  std::string file(const char* kind) const { return (dir / (stem + kind)).string(); }
  // The files a run writes: the three, and the scratch files of the curves and pressures
  // when it uses them.
  std::vector<std::string> written() const {
    std::vector<std::string> v;
    for (const char* kind : kKinds) v.push_back(file(kind));
    for (const char* scratch : {"py.tmp", "ep.tmp"})
      if (fs::exists(dir / scratch)) v.push_back((dir / scratch).string());
    return v;
  }
};

std::unique_ptr<Kerlan> fixed_clock_state() {
  auto k = std::make_unique<Kerlan>();
  k->clock = [](DateTime& t) {
    t = DateTime{2026, 12, 16, 9, 5, 3};
    return true;
  };
  return k;
}

// The yardstick's view of a file: literal text and numbers, each number with the form its
// field shows, so that std::to_chars writes its characters again.
struct Piece {
  enum class Form { Text, Int, Fixed, Sci, LeadingZeroSci };
  Form form = Form::Text;
  std::string text;  // Text: the characters
  double value = 0.0;
  long long ivalue = 0;
  int digits = 0;      // decimals of Fixed, digits after the point of the two Sci forms
  int exp_digits = 0;  // digits of the exponent
  char letter = 'E';
};

bool is_num_start(const std::string& s, std::size_t i) {
  const auto digit = [&](std::size_t j) { return j < s.size() && s[j] >= '0' && s[j] <= '9'; };
  if (digit(i)) return true;
  if (s[i] == '.' && digit(i + 1)) return true;
  if (s[i] == '-' && (digit(i + 1) || (i + 1 < s.size() && s[i + 1] == '.' && digit(i + 2))))
    return true;
  return false;
}

// Formats a number piece with std::to_chars; the two scientific forms differ only in where
// the point stands.
char* put_number(char* p, const Piece& n) {
  using F = Piece::Form;
  if (n.form == F::Int) return std::to_chars(p, p + 32, n.ivalue).ptr;
  if (n.form == F::Fixed)
    return std::to_chars(p, p + 400, n.value, std::chars_format::fixed, n.digits).ptr;
  char buf[64];
  const int prec = n.form == F::Sci ? n.digits : n.digits - 1;
  char* end =
      std::to_chars(buf, buf + sizeof buf, n.value, std::chars_format::scientific, prec).ptr;
  char* e = std::find(buf, end, 'e');
  int expo = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, expo);
  char* q = p;
  const char* m = buf;
  if (*m == '-') *q++ = *m++;
  if (n.form == F::Sci) {
    q = std::copy(m, static_cast<const char*>(e), q);
  } else {
    *q++ = '0';
    *q++ = '.';
    *q++ = *m;  // the first digit, then the rest without the point
    if (e - m > 2) q = std::copy(m + 2, static_cast<const char*>(e), q);
    if (n.value != 0.0) ++expo;
  }
  *q++ = n.letter;
  *q++ = expo < 0 ? '-' : '+';
  char ex[16];
  char* xe = std::to_chars(ex, ex + sizeof ex, expo < 0 ? -expo : expo).ptr;
  for (long pad = n.exp_digits - (xe - ex); pad > 0; --pad) *q++ = '0';
  return std::copy(ex, xe, q);
}

// The number that starts at s[i] as a piece; false when std::to_chars would not give the
// same characters (then they stay text).
bool number_piece(const std::string& s, std::size_t& i, Piece& n) {
  std::size_t j = i;
  if (s[j] == '-') ++j;
  std::size_t int_digits = 0, dec = 0;
  while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++int_digits;
  bool point = false;
  if (j < s.size() && s[j] == '.') {
    point = true;
    ++j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++dec;
  }
  std::string tok = s.substr(i, j - i);
  n = Piece{};
  if (point && j + 2 < s.size() && (s[j] == 'E' || s[j] == 'D') &&
      (s[j + 1] == '+' || s[j + 1] == '-')) {
    n.letter = s[j];
    std::size_t k = j + 2, xd = 0;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, ++xd;
    n.form = int_digits == 1 && tok[tok[0] == '-'] != '0' ? Piece::Form::Sci
                                                          : Piece::Form::LeadingZeroSci;
    n.digits = static_cast<int>(dec);
    n.exp_digits = static_cast<int>(xd);
    std::string num = s.substr(i, k - i);
    num[j - i] = 'E';
    n.value = std::strtod(num.c_str(), nullptr);
    tok = s.substr(i, k - i);
    j = k;
  } else if (point) {
    n.form = Piece::Form::Fixed;
    n.digits = static_cast<int>(dec);
    n.value = std::strtod(tok.c_str(), nullptr);
  } else {
    n.form = Piece::Form::Int;
    n.ivalue = std::strtoll(tok.c_str(), nullptr, 10);
  }
  char buf[512];
  const char* end = put_number(buf, n);
  if (std::string(static_cast<const char*>(buf), end) != tok) return false;
  i = j;
  return true;
}

std::vector<Piece> pieces_of(const std::string& s) {
  std::vector<Piece> out;
  auto text = [&out](char c) {
    if (out.empty() || out.back().form != Piece::Form::Text) out.emplace_back();
    out.back().text += c;
  };
  for (std::size_t i = 0; i < s.size();) {
    const bool after_word = i > 0 && (std::isalnum(static_cast<unsigned char>(s[i - 1])) ||
                                      s[i - 1] == '.' || s[i - 1] == '-');
    Piece n;
    if (!after_word && is_num_start(s, i) && number_piece(s, i, n)) {
      out.push_back(n);
    } else {
      text(s[i++]);
    }
  }
  return out;
}

std::size_t numbers_in(const std::vector<Piece>& ps) {
  return static_cast<std::size_t>(std::count_if(
      ps.begin(), ps.end(), [](const Piece& p) { return p.form != Piece::Form::Text; }));
}

void write_yardstick(const std::vector<Piece>& ps, std::vector<char>& buf,
                     const std::string& path) {
  char* p = buf.data();
  for (const Piece& piece : ps) {
    if (piece.form == Piece::Form::Text) {
      p = std::copy(piece.text.begin(), piece.text.end(), p);
    } else {
      p = put_number(p, piece);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(buf.data(), 1, static_cast<std::size_t>(p - buf.data()), f);
  std::fclose(f);
}

// The yardstick: the files of one run of the analysis (with its scratch files, which it
// writes too), cut into text and numbers, written again with std::to_chars and one fwrite
// per file.
class Yardstick {
 public:
  explicit Yardstick(const ExampleFolder& run) : paths_(run.written()) {
    std::size_t bytes = 0;
    for (const std::string& p : paths_) {
      want_.push_back(slurp(p));
      files_.push_back(pieces_of(want_.back()));
      numbers_ += numbers_in(files_.back());
      bytes += want_.back().size();
    }
    buf_.resize(bytes + 4096);
    bytes_ = bytes;
  }
  void write() {
    for (std::size_t f = 0; f < files_.size(); ++f)
      write_yardstick(files_[f], buf_, paths_[f] + ".copy");
  }
  bool same_bytes() const {
    for (std::size_t f = 0; f < files_.size(); ++f)
      if (slurp(paths_[f] + ".copy") != want_[f]) return false;
    return true;
  }
  std::size_t bytes() const { return bytes_; }
  std::size_t numbers() const { return numbers_; }

 private:
  std::vector<std::string> paths_, want_;
  std::vector<std::vector<Piece>> files_;
  std::vector<char> buf_;
  std::size_t bytes_ = 0, numbers_ = 0;
};

double thread_cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

// RWMAIN in process on one state, a call after a call as a host that runs a study makes
// them, and its yardstick in turn, each timed in CPU seconds of the thread; the ratio is
// taken pair by pair.
void BM_AnalysisAgainstYardstick(benchmark::State& state, const std::string& example) {
  ExampleFolder run(example);
  const fs::path old = fs::current_path();
  fs::current_path(run.dir);
  auto k = fixed_clock_state();
  RWMAIN(*k);  // the first call writes the files the yardstick copies
  Yardstick y(run);
  std::vector<double> a, b, r;
  for (auto _ : state) {
    const double t0 = thread_cpu();
    RWMAIN(*k);
    const double t1 = thread_cpu();
    y.write();
    const double t2 = thread_cpu();
    a.push_back(t1 - t0);
    b.push_back(t2 - t1);
    r.push_back((t1 - t0) / (t2 - t1));
  }
  fs::current_path(old);
  if (k->iter.outcome != Outcome::Converged) state.SkipWithError("the analysis did not close");
  if (!y.same_bytes()) state.SkipWithError("the yardstick does not write the same bytes");
  state.counters["analysis_us"] = median(a) * 1e6;
  state.counters["yardstick_us"] = median(b) * 1e6;
  state.counters["ratio"] = median(r);
  state.counters["bytes"] = static_cast<double>(y.bytes());
  state.counters["numbers"] = static_cast<double>(y.numbers());
}

BENCHMARK_CAPTURE(BM_AnalysisAgainstYardstick, nonlinear_springs, "nonlinear_springs")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnalysisAgainstYardstick, nonlinear_springs_400, "nonlinear_springs_400")
    ->Unit(benchmark::kMicrosecond);
// Generated p-y curves, a pressure table with a surcharge and a generated pressure
// distribution: the p-y and pressure rows.
BENCHMARK_CAPTURE(BM_AnalysisAgainstYardstick, soft_clay_layers, "soft_clay_layers")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnalysisAgainstYardstick, pressure_table_surcharge, "pressure_table_surcharge")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnalysisAgainstYardstick, generated_pressure, "generated_pressure")
    ->Unit(benchmark::kMicrosecond);

// CPU seconds (user and system) of one run of a command, from its own accounting.
double cpu_of_run(const std::vector<std::string>& argv) {
  std::vector<char*> a;
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, a[0], &fa, nullptr, a.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1.0;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1.0;
  const auto sec = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return sec(ru.ru_utime) + sec(ru.ru_stime);
}

// Whole processes, A then B in turn, the ratio taken pair by pair: the host command on a
// bundled example (or its usage text) against /bin/true.
void BM_WholeRunAgainstTrue(benchmark::State& state, std::vector<std::string> argv) {
  std::string t = (fs::temp_directory_path() / "kerlan-bench-XXXXXX").string();
  if (mkdtemp(t.data()) == nullptr) return state.SkipWithError("no folder");
  for (std::string& s : argv) {
    if (s == "@OUT") s = t;
    if (s.rfind("@EX/", 0) == 0) s = std::string(KERLAN_SOURCE_DIR) + "/examples/" + s.substr(4);
  }
  argv.insert(argv.begin(), std::string(KERLAN_BINARY_DIR) + "/kerlan");
  std::vector<double> a, b, r;
  for (auto _ : state) {
    const double ta = cpu_of_run(argv);
    const double tb = cpu_of_run({"/bin/true"});
    if (ta < 0 || tb < 0) {
      state.SkipWithError("a run failed");
      break;
    }
    a.push_back(ta);
    b.push_back(tb);
    if (tb > 0) r.push_back(ta / tb);
  }
  std::error_code ec;
  fs::remove_all(t, ec);
  state.counters["kerlan_cpu_us"] = median(a) * 1e6;
  state.counters["true_cpu_us"] = median(b) * 1e6;
  state.counters["cpu_ratio"] = median(r);
}

BENCHMARK_CAPTURE(BM_WholeRunAgainstTrue, nonlinear_springs,
                  std::vector<std::string>{"@EX/nonlinear_springs.dat", "-o", "@OUT"})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRunAgainstTrue, help, std::vector<std::string>{"--help"})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kerlan
