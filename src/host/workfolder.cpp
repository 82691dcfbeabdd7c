#include "host/workfolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/analysis.h"

namespace kerlan::host {

bool make_work_folder(const std::string& dir, std::string& work) {
  work = dir;
  if (work.back() != '/') work += '/';
  work += ".kerlan-XXXXXX";
  return mkdtemp(work.data()) != nullptr;
}

void remove_work_folder(const Run& run) {
  const std::string in = run.work + "/";
  std::vector<std::string> names = {"NAMES.dat", kScratch[0], kScratch[1]};
  for (const Output& o : run.outputs) names.push_back(o.name);
  for (const std::string& n : names) unlink((in + n).c_str());
  if (rmdir(run.work.c_str()) == 0) return;
  std::error_code ec;
  std::filesystem::remove_all(run.work, ec);
}

bool place_outputs(const Run& run) {
  // A lock that the output folder's file system does not give only leaves runs of the same
  // name at the same time to mix their files, as a copy would.
  const int dirfd = open(run.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) flock(dirfd, LOCK_EX);
  bool placed = true;
  for (const Output& o : run.outputs) {
    // An analysis that ended before it opened its outputs has none to put in place.
    const std::string from = run.work + "/" + o.name;
    if (access(from.c_str(), F_OK) != 0 || std::rename(from.c_str(), o.path.c_str()) == 0) continue;
    say("cannot put " + o.path + " in place: " + reason() + "; the run's files stay in " +
        run.work);
    placed = false;
    break;
  }
  if (dirfd >= 0) close(dirfd);
  if (placed) remove_work_folder(run);
  return placed;
}

}  // namespace kerlan::host
