// The work folder of a run: a private folder inside the output folder that holds the file
// list, the scratch files and the three outputs while the analysis writes them. The outputs
// go into place together once the analysis has ended, under a lock on the output folder
// that every run into it takes, so the output folder only ever holds whole files of one
// run. The command holds both folders open from the start: it finds the work folder's files
// however the folder is named by then, and it tells an output folder that is gone or moved
// from the one it began with.
#pragma once

#include <sys/types.h>

#include <string>

#include "textio/abspath.h"

namespace kerlan::host {

// The scratch files, named relative to the work folder, which is the analysis' current
// folder: their records of the file list stay short.
inline constexpr const char* kScratch[] = {"pycurves.tmp", "pressure.tmp"};

// An output of a run: what it is, its name in the work folder and its place.
struct Output {
  const char* file = "";
  std::string name, path;
};

struct Run {
  std::string dir;    // the output folder
  std::string work;   // the work folder inside it
  Output outputs[3];  // output file, plot output file, monitoring file
  int dir_fd = -1;    // the output folder, as it was when the run began
  int work_fd = -1;
  dev_t dir_dev = 0;
  ino_t dir_ino = 0;
};

// Opens the output folder and makes sure it can be locked; false, with the reason in errno,
// when it cannot (a folder the user may write but not read, a file system without locks).
bool open_output_folder(Run& run);

// Makes a new work folder in the output folder (false, with errno, when it cannot).
bool make_work_folder(Run& run);

// Removes the work folder with whatever files it holds.
void remove_work_folder(const Run& run);

// Takes the lock of the output folder. While another process holds it, waits, and says so
// once after two seconds; a signal from outside that ends the run ends the wait: that
// signal, 0 with the lock held, or -1 (with errno) when the folder takes no lock.
int lock_output_folder(const Run& run);

// Which of the three outputs the analysis opened.
using Opened = bool[3];

// Puts the outputs of the run in place, all three together, and removes the work folder.
// An analysis that opened none leaves the output folder as it was (with a line when its
// work folder was removed while it ran, which an open then met); an output it never
// opened, as after a failed open of another, takes the earlier file of its name with it.
// The caller holds the lock. False, after a line on standard error, when the output folder
// is no longer the one the run began with, when an output the analysis opened is not in
// the work folder (the output folder then keeps its earlier files), or when one cannot be
// put in place (the run's files then stay in the work folder).
bool place_outputs(const Run& run, const Opened& opened);

}  // namespace kerlan::host
