// The work folder of a run: a private folder inside the output folder that holds the file
// list, the scratch files and the three outputs while the analysis writes them. The outputs
// go into place together once the analysis has ended, so the output folder only ever holds
// whole files of one run.
#pragma once

#include <string>

namespace kerlan::host {

// The scratch files, named relative to the work folder, which is the analysis' current
// folder: their records of the file list stay short.
inline constexpr const char* kScratch[] = {"pycurves.tmp", "pressure.tmp"};

// An output of a run: the name of the file in the work folder and its place.
struct Output {
  std::string name, path;
};

struct Run {
  std::string dir;    // the output folder
  std::string work;   // the work folder inside it
  Output outputs[3];  // output file, plot output file, monitoring file
};

// p / name: a separator between them unless p ends with one.
inline std::string joined(const std::string& p, const std::string& name) {
  return !p.empty() && p.back() == '/' ? p + name : p + "/" + name;
}

// Makes a new work folder in the output folder (false, with errno, when it cannot).
bool make_work_folder(const std::string& dir, std::string& work);

// Removes the work folder with whatever it holds (the files a run puts there by their
// names, so that it goes also where no folder can be opened for a listing).
void remove_work_folder(const Run& run);

// Moves the outputs that the analysis wrote into place, all three together (an output it
// never opened, as after a failed open of another, takes the earlier file of its name with
// it), and removes the work folder; nothing when it opened none. The caller holds the lock
// of the output folder. False, after a line on standard error, when one cannot be put in
// place: the work folder then stays with what is left in it.
bool place_outputs(const Run& run);

}  // namespace kerlan::host
