// The library state: every shared record, the tables of the driver, the files of a run
// and the state of a call. IKERLAN uses one process-wide instance; tests make fresh ones
// (with new: the tables are large, and only new gives them their zero pages).
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "shared/records.h"
#include "shared/wall_records.h"
#include "textio/textfile.h"

namespace kerlan {

// Where the library's console lines go: the standard error stream of the process, or a
// stream of the caller's (any with write and flush, such as a std::ostream of a test).
// The library itself needs no stream machinery, which would be set up at every load.
class Console {
 public:
  template <class Stream>
  Console& operator=(Stream* s) {
    stream_ = s;
    put_ = [](void* to, std::string_view text) {
      auto* st = static_cast<Stream*>(to);
      st->write(text.data(), static_cast<std::streamsize>(text.size()));
      st->flush();
    };
    return *this;
  }
  // Writes the text at once.
  void write(std::string_view text) const;

 private:
  void* stream_ = nullptr;
  void (*put_)(void*, std::string_view) = nullptr;  // none: standard error
};

// Local date and time of the platform.
struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The files of a run and the names "NAMES.dat" gives them.
struct FILES {
  TextIn names;  // "NAMES.dat"
  TextIn inp;    // input data file
  TextOut out;   // output file
  TextOut plt;   // plot output file
  TextOut mon;   // monitoring file
  TextOut pyc;   // p-y curve file, while the generation writes it
  std::string VERTXT;
  std::string FNINP, FNOUT, FNPLT, FNMON;
};

// Unit numbers of the files (named in run-time error messages).
namespace unit {
inline constexpr int kNames = 1;
inline constexpr int kInput = 5;
inline constexpr int kOutput = 6;
inline constexpr int kPlot = 7;
inline constexpr int kMonitor = 8;
inline constexpr int kPyCurves = 11;
inline constexpr int kPressure = 12;
}  // namespace unit

// State of a call, set afresh at its start.
struct CALLST {
  i32 NPROB = 0;
  std::string TITLE1;  // 80 characters
  i32 KFAIL = 0;
  i32 NSTEP = 0, NPLOT = 0;
  i32 KSUBEP = 0;  // subgrade modulus of the pressure-derived p-y curves, station to station
  // Problems of the call that wrote no result tables: their iteration failed, or the run
  // ended before their results (an input check, the echo alone, storage). A host tells a
  // run without results from one with them by it.
  int no_results = 0;
};

// State of a problem.
struct PROBST {
  std::string TITLE;    // 80 characters
  i32 KCONT = 0;        // continuation code
  i32 EPFLAG = 0;       // earth pressure generated internally
  i32 PYFLAG = 0;       // p-y curves generated internally
  bool ALLOC = false;   // this problem allocated the station work vectors
  bool RESULT = false;  // this problem reached its results (or its failure lines)
};

struct Kerlan {
  RUNCOM runcom;
  EPINP epinp;
  SURLD surld;
  EPWORK epwork;
  EPDIAG epdiag;
  SCRFN scrfn;
  UPYTAB upytab;
  PYMOD pymod;
  SOILPR soilpr;
  EQCUR eqcur;

  CTRL ctrl;
  WALLREC wall;
  NODES nodes;
  SPECPT specpt;
  WSEC wsec;
  XSEC xsec;
  XSCNT xscnt;
  UEISET uei;
  MCTAB mctab;
  STIFF stiff;
  TIEB tieb;
  PYTAB pytab;
  ITERST iter;
  PLOTAR plot;

  FILES files;
  CALLST call;
  PROBST prob;

  // Injectable platform services: the clock (false when it gives no time) and the console.
  std::function<bool(DateTime&)> clock;
  Console console;
  // Where the output, plot output and monitoring files are written, under their own names:
  // empty, at the paths of the file list. A host that puts the files of a run in place only
  // once it has ended names a folder of its own; the report shows the paths of the list.
  std::string output_folder;
  // Told of each of those three files once it is open (its unit): a host that puts the
  // files of a run in place learns which ones the run began, however the run ends.
  std::function<void(int unit)> output_opened;

  Kerlan();

  // The state lives in pages of its own, zero when obtained from the system: its tables
  // are not written before the analysis needs them (see arrays.h), and every field is zero
  // at the start.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
};

// The process-wide instance that IKERLAN runs on.
Kerlan& process_state();
// Replaces it by a fresh one, as if the library were loaded anew (for a harness that runs
// many independent calls in one process); files the old one held open are written out.
Kerlan& reset_process_state();

}  // namespace kerlan
