// kerlan INPUT [-o DIR]: runs the wall analysis of one input data file.
//
// The library reads its file list "NAMES.dat" from the current directory, so the command
// prepares a private work folder with that list, runs the analysis there in a child
// process (host/analysis.h) and removes the folder again. It refuses, before it writes
// anything, a run whose paths the file list cannot carry whole or whose outputs would
// overwrite its input.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/analysis.h"
#include "shared/abspath.h"
#include "shared/filelist.h"
#include "textio/writeall.h"

namespace {

using kerlan::host::kCommandFailure;

constexpr const char* kVersion = KERLAN_VERSION;  // also the version text of "NAMES.dat"
// The analysis takes the first kPathRecord bytes of a path record and drops its trailing
// blanks: a path must fit whole.
constexpr auto kPathRecord = static_cast<std::size_t>(kerlan::kPathRecord);

void usage(std::FILE* f) {
  std::fputs(
      "usage: kerlan INPUT [-o DIR] | kerlan --version\n"
      "  Analyses the input data file INPUT and writes DIR/<name>.out (output file),\n"
      "  DIR/<name>.plt (plot output file) and DIR/<name>.mon (monitoring file);\n"
      "  DIR defaults to the folder of INPUT. Each of the four paths, made absolute,\n"
      "  must fit in 255 bytes, hold no line break and not end with a blank, and no\n"
      "  output may be the input.\n"
      "exit status:\n"
      "  0         the run ended (the output file says how)\n"
      "  1, 2, 4   a stop code of the analysis (1 also a stop without a code)\n"
      "  24, 30, 38, 39, 59, 64\n"
      "            the number of a run-time error of the analysis (message on stderr)\n"
      "  125       the command's own failure: usage, a refused path, no input data\n"
      "            file or output folder, no work folder\n"
      "  128 + N   signal N ended the analysis, or ended the command: HUP (129) and\n"
      "            TERM (143) end the analysis and remove its work folder, and so does\n"
      "            INT, after which the command ends by INT itself (a shell shows 130)\n",
      f);
}

// One line on standard error, whatever paths it shows: a line break in them is escaped.
int fail(const std::string& msg) {
  std::string line = "kerlan: ";
  for (char c : msg) line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  kerlan::write_all(2, line + "\n");
  return kCommandFailure;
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

// A path of the file list with the name of the file it is for.
struct ListedPath {
  const char* file;
  std::string path;
};

// Why a path cannot go into the file list as it is, or empty when it can.
std::string refusal(const std::string& path) {
  if (path.find_first_of("\r\n") != std::string::npos) return "holds a line break";
  if (path.size() > kPathRecord) {
    std::string why = "has ";
    why += std::to_string(path.size());
    why += " bytes, more than ";
    why += std::to_string(kPathRecord);
    why += ": ";
    return why + path;
  }
  if (path.back() == ' ') return "ends with a blank: " + path;
  return "";
}

// The same existing file, however its paths are spelled.
bool same_file(const struct stat& a, const std::string& path) {
  struct stat b;
  return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The paths of a run as the file list takes them (input first, then the three outputs);
// false, after one line on standard error, for a path the analysis would not use as it is.
bool check_paths(const ListedPath (&paths)[4]) {
  for (const ListedPath& p : paths)
    if (const std::string why = refusal(p.path); !why.empty()) {
      fail(std::string("the path of the ") + p.file + " " + why);
      return false;
    }
  for (std::size_t i = 0; i < 4; ++i) {
    struct stat st;
    if (stat(paths[i].path.c_str(), &st) != 0) continue;
    for (std::size_t j = i + 1; j < 4; ++j)
      if (same_file(st, paths[j].path)) {
        fail(std::string("the ") + paths[j].file + " would overwrite the " + paths[i].file + ": " +
             paths[j].path);
        return false;
      }
  }
  return true;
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
      if (++i >= argc || *argv[i] == '\0') return fail("-o needs a folder");
      outdir = argv[i];
    } else if (input.empty() && !a.empty() && a[0] != '-') {
      input = a;
    } else {
      usage(stderr);
      return kCommandFailure;
    }
  }
  if (input.empty()) {
    usage(stderr);
    return kCommandFailure;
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
  const ListedPath paths[4] = {{"input data file", in},
                               {"output file", joined(dir, stem + ".out")},
                               {"plot output file", joined(dir, stem + ".plt")},
                               {"monitoring file", joined(dir, stem + ".mon")}};
  if (!check_paths(paths)) return kCommandFailure;

  // From the work folder on, the signals that end a run wait for the command to clean up.
  kerlan::host::block_signals();
  // The work folder by its absolute path, so that a relative temporary folder holds it.
  std::string work;
  if (!kerlan::absolute_path(joined(temp_folder(), "kerlan-XXXXXX"), work) ||
      mkdtemp(work.data()) == nullptr)
    return fail("cannot make a work folder");
  const int dirfd = open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd < 0) {
    rmdir(work.c_str());
    return fail("cannot make a work folder");
  }
  {
    std::string text = std::string(kVersion) + "\r\n\r\n\r\n\r\n";
    for (const ListedPath& p : paths) text += p.path + "\r\n";
    for (const char* s : kerlan::host::kScratch) text += std::string(s) + "\r\n";
    const int fd = openat(dirfd, "NAMES.dat", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool ok = fd >= 0 && kerlan::write_all(fd, text);
    if (fd < 0 || close(fd) != 0 || !ok) {
      kerlan::host::remove_work(dirfd, work.c_str());
      return fail("cannot write " + joined(work, "NAMES.dat"));
    }
  }
  std::string report;
  for (std::size_t i = 1; i < 4; ++i) report += paths[i].path + "\n";
  kerlan::host::run_analysis(dirfd, work, report);
}
