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

// Number of distinct layout texts parsed so far.
std::size_t layout_cache_size();

}  // namespace kerlan
