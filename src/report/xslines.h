// Line pieces of the cross-section echo: a label in its column followed by a value, a
// count, a name or a word, and the unit that ends the line.
#pragma once

#include <string_view>

#include "shared/records.h"
#include "textio/textfile.h"

namespace kerlan {

enum class Unit { None, Length, Stress, Area };

class XsLines {
 public:
  XsLines(TextOut& out, const ULABELS& u) : out_(out), u_(u) {}

  // A whole line, or a piece of one, written by a layout without values.
  void text(std::string_view layout);
  // Label, the value in 13 columns with 5 significant digits, the unit.
  void value(std::string_view label, double v, Unit unit);
  // Label, the count in 13 columns.
  void count(std::string_view label, i32 n);
  // Label, the first 32 characters of the name.
  void name(std::string_view label, std::string_view text);
  // Label and word; without a word the line stays open for the next piece.
  void word(std::string_view label, const char* w);
  // Label, the top and the bottom value, each followed by its unit.
  void tapered(std::string_view label, double top, double bottom, Unit unit);
  // The type line: " CROSS SECTION TYPE  :" and the type text.
  void type(std::string_view t);
  // An empty free-form record: ends the line in progress.
  void end();

  TextOut& out() { return out_; }
  const ULABELS& labels() const { return u_; }

 private:
  void suffix(Unit unit);

  TextOut& out_;
  const ULABELS& u_;
};

}  // namespace kerlan
