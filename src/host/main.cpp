// kerlan INPUT [-o DIR]: runs the wall analysis of one input data file.
//
// The library reads its file list "NAMES.dat" from the current directory, so the command
// prepares a private work folder inside the output folder with that list, runs the analysis
// there in a child process (host/analysis.h) and puts its files in place when it has ended
// (host/workfolder.h). It refuses, before it writes anything, a run whose paths the file
// list cannot carry whole, whose outputs would overwrite its input or cannot be put in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/analysis.h"
#include "host/signals.h"
#include "shared/filelist.h"
#include "textio/abspath.h"
#include "textio/writeall.h"

namespace {

using kerlan::joined;
using kerlan::host::kCommandFailure;

constexpr const char* kVersion = KERLAN_VERSION;  // also the version text of "NAMES.dat"
// The analysis takes the first kPathRecord bytes of a path record and drops its trailing
// blanks: a path must fit whole.
constexpr auto kPathRecord = static_cast<std::size_t>(kerlan::kPathRecord);

// The help text: how to call the command, what a run does, and its exit statuses.
std::string usage() {
  return std::string(
             "usage: kerlan INPUT [-o DIR] | kerlan --version\n"
             "  Analyses the input data file INPUT and writes DIR/<name>.out (output file),\n"
             "  DIR/<name>.plt (plot output file) and DIR/<name>.mon (monitoring file);\n"
             "  DIR defaults to the folder of INPUT. Each of the four paths, made absolute,\n"
             "  must fit in 255 bytes, hold no line break and not end with a blank; no output\n"
             "  may be the input or a folder, and DIR must be writable and readable (the\n"
             "  command locks it). The analysis writes into a work folder DIR/.kerlan-XXXXXX;\n"
             "  when it has ended, however it ended, the files it began replace those in DIR\n"
             "  together, under the lock. Its console lines pass through the command: a\n"
             "  standard error that takes no more loses them, and nothing else.\n"
             "  KILL, and the signals 32 and 33 that the C library keeps for itself, end the\n"
             "  command at once: the analysis ends with it, and the work folder stays behind\n"
             "  with what is left of the run; DIR keeps its earlier files, but for those\n"
             "  already replaced when the signal came while the files were put in place.\n") +
         kerlan::host::exit_status_help();
}

// Writes the text to standard output: false, after a line on standard error, when it
// cannot.
bool print(const std::string& text) {
  if (kerlan::write_all(1, text)) return true;
  kerlan::host::say("cannot write to standard output: " + kerlan::host::reason());
  return false;
}

// One line on standard error; the command's own failure.
int fail(const std::string& msg) {
  kerlan::host::say(msg);
  return kCommandFailure;
}

bool is_kind(const std::string& path, mode_t kind) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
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

// False, after one line on standard error, when the outputs could not be put in place: a
// folder stands at one's path, or a file of another user does in a folder with the sticky
// bit. (An output folder the user may not write gives no work folder.)
bool check_replaceable(const std::string& dir, const ListedPath (&paths)[4]) {
  struct stat d;
  const bool sticky = stat(dir.c_str(), &d) == 0 && (d.st_mode & S_ISVTX) != 0;
  for (std::size_t i = 1; i < 4; ++i) {
    struct stat st;
    if (lstat(paths[i].path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      fail(std::string("the ") + paths[i].file + " would replace a folder: " + paths[i].path);
      return false;
    }
    const uid_t me = geteuid();
    if (sticky && me != 0 && st.st_uid != me && d.st_uid != me) {
      fail(std::string("the ") + paths[i].file + " belongs to another user: " + paths[i].path);
      return false;
    }
  }
  return true;
}

// A descriptor 0, 1 or 2 that the caller left closed is opened on /dev/null, so that no
// file the command or the analysis opens takes its place and gets text meant for the
// console. False when it cannot be.
bool open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDWR) != fd) return false;
  return true;
}

// The file list of the run in its work folder: the input and output paths as the report
// shows them, the scratch files relative to the work folder.
bool write_file_list(const std::string& work, const ListedPath (&paths)[4]) {
  std::string text = std::string(kVersion) + "\r\n\r\n\r\n\r\n";
  for (const ListedPath& p : paths) text += p.path + "\r\n";
  for (const char* s : kerlan::host::kScratch) text += std::string(s) + "\r\n";
  const std::string list = joined(work, "NAMES.dat");
  const int fd = open(list.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  bool ok = fd >= 0 && kerlan::write_all(fd, text);
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (!ok) fail("cannot write " + list + ": " + kerlan::host::reason());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  kerlan::host::keep_caller_signals();
  if (!open_standard_descriptors()) return kCommandFailure;
  std::string input, outdir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      return print(usage()) ? 0 : kCommandFailure;
    } else if (a == "--version") {
      return print(std::string("kerlan ") + kVersion + "\n") ? 0 : kCommandFailure;
    } else if (a == "-o") {
      if (++i >= argc || *argv[i] == '\0') return fail("-o needs a folder");
      outdir = argv[i];
    } else if (input.empty() && !a.empty() && a[0] != '-') {
      input = a;
    } else {
      kerlan::write_all(2, usage());
      return kCommandFailure;
    }
  }
  if (input.empty()) {
    kerlan::write_all(2, usage());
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
  if (!check_paths(paths) || !check_replaceable(dir, paths)) return kCommandFailure;

  kerlan::host::Run run;
  run.dir = dir;
  for (std::size_t i = 1; i < 4; ++i) {
    const std::string& p = paths[i].path;
    run.outputs[i - 1] = {paths[i].file, p.substr(p.rfind('/') + 1), p};
  }
  // Runs into one folder put their files in place one at a time, or not at all.
  if (!kerlan::host::open_output_folder(run))
    return fail("cannot lock the output folder " + dir + ": " + kerlan::host::reason());
  // From the work folder on, the signals that end a run wait for the command to clean up.
  if (!kerlan::host::block_signals())
    return fail("cannot wait for signals: " + kerlan::host::reason());
  if (!kerlan::host::make_work_folder(run))
    return fail("cannot make a work folder in " + dir + ": " + kerlan::host::reason());
  if (!write_file_list(run.work, paths)) {
    kerlan::host::remove_work_folder(run);
    return kCommandFailure;
  }
  kerlan::host::run_analysis(run);
}
