// Start of a call: the file list "NAMES.dat", the four main files, the state of the call.
#include <string>

#include "driver/phases.h"
#include "shared/filelist.h"
#include "textio/freeform.h"
#include "textio/textfile.h"

namespace kerlan {

namespace {

// A path record: its first 255 characters without trailing blanks.
std::string read_path(TextIn& names) {
  std::string s = read_text_record(names, kPathRecord, kPathRecord);
  const auto end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

// An output file at its path, or under its own name in the host's output folder; its
// messages name the path of the list either way.
void open_output(const Kerlan& k, TextOut& file, const std::string& path, int unit) {
  if (k.output_folder.empty()) {
    file.open(path, unit);
  } else {
    const std::string name = path.substr(path.rfind('/') + 1);
    file.open(k.output_folder + "/" + name, unit, path);
  }
  if (k.output_opened) k.output_opened(unit);
}

}  // namespace

void RDNAMS(Kerlan& k) {
  FILES& f = k.files;
  remember_run_folder();
  f.names.open("NAMES.dat", unit::kNames);
  f.VERTXT = read_text_record(f.names, 12, 12);
  for (int r = 2; r <= 4; ++r) read_text_record(f.names, 0, 0);
  // A path record can fail only by the end of the file, which ends the process.
  for (std::string* p :
       {&f.FNINP, &f.FNOUT, &f.FNPLT, &f.FNMON, &k.scrfn.name[0], &k.scrfn.name[1]})
    *p = read_path(f.names);
  f.names.close();
}

void RUNINI(Kerlan& k) {
  FILES& f = k.files;
  f.inp.open(f.FNINP, unit::kInput);
  open_output(k, f.out, f.FNOUT, unit::kOutput);
  open_output(k, f.plt, f.FNPLT, unit::kPlot);
  open_output(k, f.mon, f.FNMON, unit::kMonitor);
  k.call = CALLST{};
  k.pytab.NCURV = 0;  // the solver's curve table starts empty in every call
}

}  // namespace kerlan
