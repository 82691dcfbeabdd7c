#include "host/workfolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/say.h"

namespace kerlan::host {

bool make_work_folder(const std::string& dir, std::string& work) {
  work = joined(dir, ".kerlan-XXXXXX");
  return mkdtemp(work.data()) != nullptr;
}

namespace {

// Where the analysis wrote an output.
std::string from(const Run& run, const Output& o) {
  return run.work + "/" + o.name;
}

}  // namespace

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
  bool any = false;
  for (const Output& o : run.outputs) any = any || access(from(run, o).c_str(), F_OK) == 0;
  if (!any) {
    remove_work_folder(run);
    return true;
  }
  for (const Output& o : run.outputs) {
    const std::string f = from(run, o);
    if (access(f.c_str(), F_OK) == 0 ? std::rename(f.c_str(), o.path.c_str()) == 0
                                     : unlink(o.path.c_str()) == 0 || errno == ENOENT)
      continue;
    say("cannot put " + o.path + " in place: " + reason() + "; the run's files stay in " +
        run.work);
    return false;
  }
  remove_work_folder(run);
  return true;
}

}  // namespace kerlan::host
