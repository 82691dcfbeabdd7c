// Free-form records: values separated by blanks, commas, tabs or line ends; "/" ends a
// read early (items not read keep their values); r*value and r* repeat a value or a
// null value (a null leaves its item unchanged). Every read starts on a new line, may
// run over several lines, and drops the rest of the line it ends on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "textio/textfile.h"
#include "textio/value.h"

namespace kerlan {

// One item of a free-form read: where the value goes and how it is read.
struct FItem {
  enum class Kind { Int, Real, Text };
  Kind kind;
  void* target;
  int len = 0;  // text items: the length of the field (padded with blanks or cut)
};
inline FItem fi(std::int32_t& v) {
  return {FItem::Kind::Int, &v, 0};
}
inline FItem fr(double& v) {
  return {FItem::Kind::Real, &v, 0};
}
inline FItem ft(std::string& s, int len) {
  return {FItem::Kind::Text, &s, len};
}

// Reads one free-form record into the items. A malformed value or the end of the file
// before the items are read ends the process with a run-time error that names the line.
void read_free(TextIn& in, std::span<const FItem> items);
inline void read_free(TextIn& in, std::initializer_list<FItem> items) {
  read_free(in, std::span<const FItem>(items.begin(), items.size()));
}

// Reads one free-form record whose values may also stand in fixed columns that touch, as a
// layout writes them (1P,2E10.3 of a negative value): besides where a free-form value ends,
// a value ends at a sign right after the digits of its exponent or after Infinity or NaN.
void read_free_columns(TextIn& in, std::span<const FItem> items);
inline void read_free_columns(TextIn& in, std::initializer_list<FItem> items) {
  read_free_columns(in, std::span<const FItem>(items.begin(), items.size()));
}

// Reads the next line as a text record: its first n characters, padded with blanks to
// `field` characters (field >= n). The end of the file ends the process.
std::string read_text_record(TextIn& in, int n, int field);

// Writes one free-form record (integers and doubles). An empty record ends a line left
// open, or else writes an empty line.
void write_free(TextOut& out, std::span<const Val> values);
inline void write_free(TextOut& out, std::initializer_list<Val> values = {}) {
  write_free(out, std::span<const Val>(values.begin(), values.size()));
}

// The lines of one free-form record joined by '\n', without a line end after the last
// (for console lines).
std::string free_record_text(std::span<const Val> values);
inline std::string free_record_text(std::initializer_list<Val> values) {
  return free_record_text(std::span<const Val>(values.begin(), values.size()));
}

}  // namespace kerlan
