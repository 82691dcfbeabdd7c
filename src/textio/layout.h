// The fixed-column line notation: a layout text such as
//   //TR6,"NO OF WALL SECTIONS = ",I2
// is parsed once (and cached) and interpreted against a list of values.
//
// Descriptors: Iw Iw.m Fw.d Ew.d Ew.dEe Dw.d kP Aw A Lw nX TRn "text" 'text' / and a
// trailing $ (the line stays open); repeat counts on descriptors and on parenthesised
// groups; commas between items are optional. Output stops at the first data field for
// which no value is left; with values left at the end of the layout a new line starts
// at the last parenthesised group (or at the beginning when there is none).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "textio/textfile.h"
#include "textio/value.h"

namespace kerlan {

void write_layout(TextOut& out, std::string_view layout, std::span<const Val> values);
inline void write_layout(TextOut& out, std::string_view layout,
                         std::initializer_list<Val> values = {}) {
  write_layout(out, layout, std::span<const Val>(values.begin(), values.size()));
}

struct ParsedLayout;

// A layout taken from the cache once and kept, for the rows a run writes again and again:
//   static const Layout kRow(R"(TR2,I4,TR2,1P,E10.3,1P,7E12.3)");
//   write_layout(out, kRow, {...});
// writes what the text itself would, without looking the text up for every row.
class Layout {
 public:
  explicit Layout(std::string_view text);

 private:
  friend void write_layout(TextOut& out, const Layout& layout, std::span<const Val> values);
  const ParsedLayout* parsed_;
};

void write_layout(TextOut& out, const Layout& layout, std::span<const Val> values);
inline void write_layout(TextOut& out, const Layout& layout,
                         std::initializer_list<Val> values = {}) {
  write_layout(out, layout, std::span<const Val>(values.begin(), values.size()));
}

// Number of distinct layout texts parsed so far.
std::size_t layout_cache_size();

}  // namespace kerlan
