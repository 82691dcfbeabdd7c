#include "textio/freeform.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "textio/numfmt.h"
#include "textio/rterror.h"

namespace kerlan {

namespace {

constexpr std::string_view kEndOfFileText = "end of file during read";
constexpr std::string_view kConversionText = "input conversion error";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_sign(char c) {
  return c == '+' || c == '-';
}
// A bare value ends at any of these (or at the end of the line).
bool ends_word(char c) {
  return is_blank(c) || c == ',' || c == '/';
}

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool is_letter(char c) {
  return lower(c) >= 'a' && lower(c) <= 'z';
}
bool is_exponent_letter(char c) {
  return lower(c) == 'e' || lower(c) == 'd' || lower(c) == 'q';
}

// A value as a read error shows it: control bytes as '?', a long one cut.
std::string shown(std::string_view s) {
  constexpr std::size_t kLongest = 40;
  std::string r;
  for (char c : s.substr(0, kLongest)) {
    const auto u = static_cast<unsigned char>(c);
    r += u < 0x20 || u == 0x7f ? '?' : c;
  }
  if (s.size() > kLongest) r += "...";
  return r;
}

bool same_word(std::string_view s, std::string_view lower_word) {
  if (s.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (lower(s[i]) != lower_word[i]) return false;
  return true;
}

// Where a value in fixed columns ends within a bare word: at a sign right after the digits
// of its exponent (a letter with an optional sign, or a sign alone) or after a word
// (Infinity, NaN), where the next field touches it; else at the end of the word.
std::size_t touching_end(std::string_view w) {
  std::size_t i = is_sign(w[0]) ? 1 : 0;
  if (i < w.size() && is_letter(w[i])) {
    while (i < w.size() && !is_sign(w[i])) ++i;
    return i;
  }
  while (i < w.size() && (is_digit(w[i]) || w[i] == '.')) ++i;
  if (i < w.size() && is_exponent_letter(w[i])) {
    if (++i < w.size() && is_sign(w[i])) ++i;
  } else if (i + 1 < w.size() && is_sign(w[i]) && is_digit(w[i + 1])) {
    ++i;
  } else {
    return w.size();
  }
  while (i < w.size() && is_digit(w[i])) ++i;
  return i < w.size() && is_sign(w[i]) ? i : w.size();
}

// One value of the record, or a run of null values, or the "/" that ends the read.
struct Token {
  enum class Kind { Value, Null, Slash };
  Kind kind = Kind::Value;
  std::int64_t repeat = 1;
  std::string_view text;  // the value as written (a quoted text without its delimiters)
  bool quoted = false;
};

// Splits the lines of one read into tokens. A read pulls lines only while it needs values,
// so whatever is left of the line it ends on is never looked at.
class Tokenizer {
 public:
  // touching: the values may stand in fixed columns that touch (touching_end).
  Tokenizer(TextIn& in, bool touching) : in_(in), touching_(touching) {}

  Token next() {
    for (;;) {
      skip_blanks();
      const char c = line_[at_];
      if (c == ',') {
        ++at_;
        // A comma after a comma (or first in the read) stands for a null value; after a
        // value it is that value's separator.
        if (after_comma_) return mark_token(Token::Kind::Null, 1);
        after_comma_ = true;
        continue;
      }
      if (c == '/') return mark_token(Token::Kind::Slash, 1);
      after_comma_ = false;
      return value_token();
    }
  }

  // The run-time error of the read, naming the line it is on and what is wrong there.
  [[noreturn]] void fail(int number, std::string_view text, std::string_view detail = {}) const {
    read_fail(number, text, in_, detail);
  }

 private:
  bool at_eol() const { return at_ >= line_.size(); }

  void next_line() {
    if (!in_.next_line(line_)) fail(ioerr::kEndOfFile, kEndOfFileText);
    at_ = 0;
  }

  // Skips blanks and line ends (a line end is one more blank, so it never makes a null).
  void skip_blanks() {
    for (;;) {
      while (!at_eol() && is_blank(line_[at_])) ++at_;
      if (!at_eol()) return;
      next_line();
    }
  }

  static Token mark_token(Token::Kind kind, std::int64_t repeat) {
    Token t;
    t.kind = kind;
    t.repeat = repeat;
    return t;
  }

  // A value, "r*value" or "r*" (r null values).
  Token value_token() {
    std::size_t p = at_;
    while (p < line_.size() && is_digit(line_[p])) ++p;
    if (p == at_ || p >= line_.size() || line_[p] != '*') return value();
    std::int64_t r = 0;
    for (std::size_t i = at_; i < p && r <= std::numeric_limits<std::int32_t>::max(); ++i)
      r = r * 10 + (line_[i] - '0');
    if (r == 0 || r > std::numeric_limits<std::int32_t>::max()) {
      std::size_t e = p;
      while (e < line_.size() && !ends_word(line_[e])) ++e;
      fail(ioerr::kConversion, kConversionText,
           "the repeat count of '" + shown(line_.substr(at_, e - at_)) +
               "' is not from 1 to 2147483647");
    }
    at_ = p + 1;
    if (at_eol() || ends_word(line_[at_])) return mark_token(Token::Kind::Null, r);
    Token t = value();
    t.repeat = r;
    return t;
  }

  Token value() {
    Token t;
    const char c = line_[at_];
    if (c == '\'' || c == '"') {
      t.quoted = true;
      t.text = quoted(c);
      if (!at_eol() && !ends_word(line_[at_]))
        fail(ioerr::kConversion, kConversionText,
             "the quoted text '" + shown(t.text) + "' runs on after its closing quote");
      return t;
    }
    const std::size_t start = at_;
    while (!at_eol() && !ends_word(line_[at_])) ++at_;
    t.text = line_.substr(start, at_ - start);
    if (touching_) {
      t.text = t.text.substr(0, touching_end(t.text));
      at_ = start + t.text.size();
    }
    return t;
  }

  // A text between delimiters; a doubled delimiter stands for one, and a text left open
  // goes on with the next line (the line end adds nothing). The token views the text kept
  // here.
  std::string_view quoted(char delim) {
    std::string& s = quoted_;
    s.clear();
    ++at_;
    for (;;) {
      if (at_eol()) {
        next_line();
        continue;
      }
      const char c = line_[at_++];
      if (c != delim) {
        s += c;
        continue;
      }
      if (at_eol() || line_[at_] != delim) return s;
      s += delim;
      ++at_;
    }
  }

  TextIn& in_;
  std::string_view line_;  // the line in the file's text
  std::string quoted_;
  std::size_t at_ = 0;
  bool after_comma_ = true;  // the start of a read counts as just after a comma
  bool touching_;
};

// [sign] digits, within 32 bits.
bool parse_int(std::string_view s, std::int32_t& v) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && is_sign(s[i])) neg = s[i++] == '-';
  if (i == s.size()) return false;
  std::int64_t acc = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    acc = acc * 10 + (s[i] - '0');
    if (acc > std::int64_t{1} << 31) return false;
  }
  if (neg) acc = -acc;
  if (acc > std::numeric_limits<std::int32_t>::max()) return false;
  v = static_cast<std::int32_t>(acc);
  return true;
}

// Infinity, Inf, NaN and NaN(...), in any case.
bool parse_special(std::string_view s, bool neg, double& v) {
  double mag;
  if (same_word(s, "inf") || same_word(s, "infinity")) {
    mag = std::numeric_limits<double>::infinity();
  } else if (same_word(s, "nan") ||
             (s.size() >= 5 && same_word(s.substr(0, 4), "nan(") && s.back() == ')' &&
              s.substr(4, s.size() - 5).find(')') == std::string_view::npos)) {
    mag = std::numeric_limits<double>::quiet_NaN();
  } else {
    return false;
  }
  v = neg ? -mag : mag;
  return true;
}

// [sign] mantissa [exponent]: the mantissa digits [. [digits]] or . digits, the exponent
// a letter E, D or Q (either case) with [sign] digits, or a sign and digits alone. The
// text is rewritten in the form std::from_chars reads (strtod where that reports a result
// out of range), both rounding correctly.
bool parse_real(std::string_view s, double& v) {
  char small[64];
  std::string large;
  char* norm = small;
  if (s.size() + 2 > sizeof small) {
    large.resize(s.size() + 2);
    norm = large.data();
  }
  std::size_t n = 0;
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && is_sign(s[i])) {
    neg = s[i] == '-';
    if (neg) norm[n++] = '-';
    ++i;
  }
  if (parse_special(s.substr(i), neg, v)) return true;
  std::size_t digits = 0;
  for (; i < s.size() && is_digit(s[i]); ++i, ++digits) norm[n++] = s[i];
  if (i < s.size() && s[i] == '.') {
    norm[n++] = s[i++];
    for (; i < s.size() && is_digit(s[i]); ++i, ++digits) norm[n++] = s[i];
  }
  if (digits == 0) return false;
  if (i < s.size()) {
    const char c = lower(s[i]);
    if (c == 'e' || c == 'd' || c == 'q')
      ++i;
    else if (!is_sign(c))
      return false;
    norm[n++] = 'e';
    if (i < s.size() && is_sign(s[i])) norm[n++] = s[i++];
    std::size_t exp_digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i, ++exp_digits) norm[n++] = s[i];
    if (exp_digits == 0 || i != s.size()) return false;
  }
  norm[n] = '\0';
  const auto r = std::from_chars(norm, norm + n, v);
  if (r.ec != std::errc() || r.ptr != norm + n) v = std::strtod(norm, nullptr);
  return true;
}

// The conversion error of a value that is not one of its item: "'2O.0' is not a number".
[[noreturn]] void not_a(const Token& t, std::string_view what, const Tokenizer& tok) {
  std::string s = t.quoted ? "the quoted text '" : "'";
  s.append(shown(t.text)).append("' is not ").append(what);
  tok.fail(ioerr::kConversion, kConversionText, s);
}

void store(const FItem& item, const Token& t, const Tokenizer& tok) {
  switch (item.kind) {
    case FItem::Kind::Int:
      if (t.quoted || !parse_int(t.text, *static_cast<std::int32_t*>(item.target)))
        not_a(t, "a whole number", tok);
      return;
    case FItem::Kind::Real:
      if (t.quoted || !parse_real(t.text, *static_cast<double*>(item.target)))
        not_a(t, "a number", tok);
      return;
    case FItem::Kind::Text: {
      std::string& s = *static_cast<std::string*>(item.target);
      s = t.text;
      s.resize(static_cast<std::size_t>(std::max(item.len, 0)), ' ');
      return;
    }
  }
}

constexpr int kLastColumn = 80;

// The lines of one record, each begun with one blank; a value that would pass the last
// column goes to a new line. Every field is edited straight into the line.
void write_record(TextOut& out, std::span<const Val> values) {
  out.put(" ");
  int len = 1;
  for (const Val& v : values) {
    assert(v.kind == Val::Kind::Int || v.kind == Val::Kind::Real);
    const bool integer = v.kind == Val::Kind::Int;
    const int w = integer ? kFreeIntWidth : kFreeRealWidth;
    if (len > 1 && len + w > kLastColumn) {
      out.end_line();
      out.put(" ");
      len = 1;
    }
    if (integer)
      edit_free_int(out.field(w), v.i);
    else
      edit_free_real(out.field(w), v.r);
    len += w;
  }
  out.end_line();
}

void read_record(TextIn& in, std::span<const FItem> items, bool touching) {
  Tokenizer tok(in, touching);
  if (items.empty()) {
    // A read of no items still takes its line.
    std::string line;
    if (!in.next_line(line)) tok.fail(ioerr::kEndOfFile, kEndOfFileText);
    return;
  }
  std::size_t k = 0;
  while (k < items.size()) {
    const Token t = tok.next();
    if (t.kind == Token::Kind::Slash) return;
    for (std::int64_t r = 0; r < t.repeat && k < items.size(); ++r, ++k)
      if (t.kind == Token::Kind::Value) store(items[k], t, tok);
  }
}

}  // namespace

void read_free(TextIn& in, std::span<const FItem> items) {
  read_record(in, items, false);
}

void read_free_columns(TextIn& in, std::span<const FItem> items) {
  read_record(in, items, true);
}

std::string read_text_record(TextIn& in, int n, int field) {
  std::string line;
  if (!in.next_line(line)) read_fail(ioerr::kEndOfFile, kEndOfFileText, in);
  std::string s = line.substr(0, std::min(line.size(), static_cast<std::size_t>(std::max(n, 0))));
  s.resize(static_cast<std::size_t>(std::max(field, 0)), ' ');
  return s;
}

void write_free(TextOut& out, std::span<const Val> values) {
  // An empty record ends the line in progress, or else is an empty line of its own.
  if (values.empty()) {
    out.end_line();
    return;
  }
  if (out.in_line()) out.end_line();
  write_record(out, values);
}

std::string free_record_text(std::span<const Val> values) {
  TextOut mem;
  mem.open_memory();
  if (!values.empty()) write_record(mem, values);
  // The lines joined by '\n', without a line end after the last.
  std::string text;
  const std::string& t = mem.text();
  for (std::size_t at = 0; at < t.size();) {
    const std::size_t e = t.find("\r\n", at);
    if (at > 0) text += '\n';
    text.append(t, at, e - at);
    at = e + 2;
  }
  return text;
}

}  // namespace kerlan
