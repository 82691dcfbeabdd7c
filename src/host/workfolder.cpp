#include "host/workfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "host/say.h"
#include "host/signals.h"

namespace kerlan::host {

namespace {

// The name of the work folder in the output folder.
std::string work_name(const Run& run) {
  return run.work.substr(run.work.rfind('/') + 1);
}

// The work folder is gone: removed (with its files) while the analysis ran or its files
// were put in place.
bool work_folder_removed(const Run& run) {
  struct stat st;
  return fstat(run.work_fd, &st) == 0 && st.st_nlink == 0;
}

// Every name in the work folder, as far as it can be listed.
std::vector<std::string> listed(const Run& run) {
  std::vector<std::string> names;
  const int fd = dup(run.work_fd);
  DIR* d = fd >= 0 ? fdopendir(fd) : nullptr;
  if (d == nullptr) {
    if (fd >= 0) close(fd);
    return names;
  }
  rewinddir(d);
  while (const dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  return names;
}

}  // namespace

bool open_output_folder(Run& run) {
  run.dir_fd = open(run.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st;
  if (run.dir_fd < 0 || fstat(run.dir_fd, &st) != 0) return false;
  run.dir_dev = st.st_dev;
  run.dir_ino = st.st_ino;
  // The lock the files are put in place under; one that another run holds shows that the
  // folder takes locks.
  if (flock(run.dir_fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  flock(run.dir_fd, LOCK_UN);
  return true;
}

bool make_work_folder(Run& run) {
  run.work = joined(run.dir, ".kerlan-XXXXXX");
  if (mkdtemp(run.work.data()) == nullptr) return false;
  run.work_fd = open(run.work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (run.work_fd >= 0) return true;
  const int err = errno;
  rmdir(run.work.c_str());
  errno = err;
  return false;
}

void remove_work_folder(const Run& run) {
  // The files a run puts there by their names first, also where the folder cannot be listed.
  std::vector<std::string> names = {"NAMES.dat", kScratch[0], kScratch[1]};
  for (const Output& o : run.outputs) names.push_back(o.name);
  for (const std::string& n : listed(run)) names.push_back(n);
  for (const std::string& n : names) unlinkat(run.work_fd, n.c_str(), 0);
  unlinkat(run.dir_fd, work_name(run).c_str(), AT_REMOVEDIR);
}

int lock_output_folder(const Run& run) {
  const auto said_at = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  bool said = false;
  for (;;) {
    if (flock(run.dir_fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return -1;
    if (!said && std::chrono::steady_clock::now() >= said_at) {
      say("waiting for the lock of the output folder " + run.dir);
      said = true;
    }
    if (const int sig = wait_for_ending(20)) return sig;
  }
}

bool place_outputs(const Run& run, const Opened& opened) {
  if (!opened[0] && !opened[1] && !opened[2]) {
    if (work_folder_removed(run))
      say("the work folder " + run.work + " was removed while the analysis ran");
    remove_work_folder(run);
    return true;
  }
  struct stat st;
  if (stat(run.dir.c_str(), &st) != 0 || st.st_dev != run.dir_dev || st.st_ino != run.dir_ino) {
    say("the output folder " + run.dir +
        " was moved or removed while the analysis ran: the run's files are not put in place");
    remove_work_folder(run);
    return false;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const Output& o = run.outputs[i];
    if (opened[i] && fstatat(run.work_fd, o.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      say(std::string("the ") + o.file + " of the run is missing from its work folder " + run.work +
          ": " + reason() + "; " + run.dir + " keeps its earlier files");
      remove_work_folder(run);
      return false;
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const Output& o = run.outputs[i];
    const char* name = o.name.c_str();
    if (opened[i] ? renameat(run.work_fd, name, run.dir_fd, name) == 0
                  : unlinkat(run.dir_fd, name, 0) == 0 || errno == ENOENT)
      continue;
    const std::string why = reason();
    say("cannot put " + o.path + " in place: " + why +
        (work_folder_removed(run) ? "; the work folder " + run.work + " was removed"
                                  : "; the run's files stay in " + run.work));
    return false;
  }
  remove_work_folder(run);
  return true;
}

}  // namespace kerlan::host
