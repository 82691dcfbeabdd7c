// A fresh state for calling the input phases directly: the input data file read from a
// text, the output file kept in memory, the unit labels of a unit system set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shared/state.h"
#include "support/harness.h"
#include "textio/freeform.h"

namespace kerlan::test {

struct PhaseState {
  std::unique_ptr<Kerlan> owner;
  Kerlan& k;

  // iunit 1 English, 2 SI (any other value takes the generic labels); NINC stations of
  // length h.
  explicit PhaseState(const std::string& input, i32 iunit = 2, i32 ninc = 20, double h = 1.0)
      : owner(problem_state(iunit)), k(*owner) {
    k.runcom.NINC = ninc;
    k.runcom.HINC = h;
    k.files.inp.open_text(input, unit::kInput, "in.dat");
    keep_seed("records", input);
  }
  // The finished lines of the output file.
  std::vector<std::string> lines() const { return crlf_lines(k.files.out.text()); }
  // The next record of the input as one integer (a sentinel after the records read).
  i32 next_int() {
    i32 v = 0;
    read_free(k.files.inp, {fi(v)});
    return v;
  }
};

inline const std::string kNotInOrder = "     ERROR STOP -- STATIONS NOT IN ORDER";

// True when the output holds the line.
inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

}  // namespace kerlan::test
