#include "pycurves/pyfile.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

#include "textio/freeform.h"
#include "textio/layout.h"
#include "textio/rterror.h"

namespace kerlan {

void open_curve_file(Kerlan& k) {
  k.files.pyc.open(k.scrfn.name[0], unit::kPyCurves);
}

void close_curve_file(Kerlan& k) {
  k.files.pyc.close();
}

void write_user_curves(Kerlan& k) {
  const UPYTAB& u = k.upytab;
  TextOut& f = k.files.pyc;
  write_free(f, {k.soilpr.NSTPY + u.NUPY});
  for (int c = 1; c <= u.NUPY; ++c) {
    write_free(f, {u.IDUPY(c), u.NPUPY(c)});
    for (int j = 1; j <= u.NPUPY(c); ++j) write_free(f, {j, u.PUPY(c, j), u.YUPY(c, j)});
  }
}

void write_curve_header(Kerlan& k, double depth) {
  write_free(k.files.pyc, {depth, kGeneratedPoints});
}

void write_point_record(Kerlan& k, std::string_view layout, i32 j, double p, double y) {
  write_layout(k.files.pyc, layout, {j, p, y});
}

namespace {

bool is_sign(char c) {
  return c == '+' || c == '-';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_alpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

bool same_word(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != lower[i]) return false;
  return true;
}

// The values of one record, taken from as many lines as it needs. A value ends at a
// separator, at the end of a line, or at a sign that follows the digits of its exponent
// (where the next field touches it).
class RecordScanner {
 public:
  explicit RecordScanner(TextIn& in) : in_(in) {}

  // The next value; false at a "/", which ends the record early.
  bool next(std::string& value) {
    for (;;) {
      while (at_ < line_.size() && is_separator(line_[at_])) ++at_;
      if (at_ < line_.size()) break;
      if (!in_.next_line(line_)) fail(ioerr::kEndOfFile, "end of file during read");
      at_ = 0;
    }
    if (line_[at_] == '/') return false;
    const std::size_t start = at_;
    if (is_sign(line_[at_])) ++at_;
    if (at_ < line_.size() && is_alpha(line_[at_])) {
      while (at_ < line_.size() && is_alpha(line_[at_])) ++at_;
    } else {
      while (at_ < line_.size() && (is_digit(line_[at_]) || line_[at_] == '.')) ++at_;
      exponent();
    }
    const bool ends =
        at_ == line_.size() || is_separator(line_[at_]) || line_[at_] == '/' || is_sign(line_[at_]);
    if (at_ == start || !ends) fail(ioerr::kConversion, "input conversion error");
    value.assign(line_, start, at_ - start);
    return true;
  }

  [[noreturn]] void fail(int number, std::string_view text) const {
    io_fail(number, text, in_.unit(), in_.path());
  }

 private:
  // A letter E, D or Q with an optional sign, or a sign alone, then digits.
  void exponent() {
    const std::size_t n = line_.size();
    std::size_t p = at_;
    if (p < n && std::string_view("EeDdQq").find(line_[p]) != std::string_view::npos) {
      ++p;
      if (p < n && is_sign(line_[p])) ++p;
    } else if (p < n && is_sign(line_[p]) && p + 1 < n && is_digit(line_[p + 1])) {
      ++p;
    } else {
      return;
    }
    while (p < n && is_digit(line_[p])) ++p;
    at_ = p;
  }

  TextIn& in_;
  std::string line_;
  std::size_t at_ = 0;
};

bool parse_int(const std::string& s, i32& v) {
  const char* b = s.data() + (s[0] == '+' ? 1 : 0);
  const char* e = s.data() + s.size();
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

// [sign] digits [. digits] [exponent], or Infinity, Inf, NaN.
bool parse_real(const std::string& s, double& v) {
  std::size_t i = is_sign(s[0]) ? 1 : 0;
  const bool neg = s[0] == '-';
  const std::string_view word(s.data() + i, s.size() - i);
  if (same_word(word, "infinity") || same_word(word, "inf")) {
    v = neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (same_word(word, "nan")) {
    v = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  std::string norm(s, 0, i);
  int digits = 0, points = 0;
  for (; i < s.size() && (is_digit(s[i]) || s[i] == '.'); ++i) {
    if (s[i] == '.')
      ++points;
    else
      ++digits;
    norm += s[i];
  }
  if (digits == 0 || points > 1) return false;
  if (i < s.size()) {
    if (!is_sign(s[i])) ++i;  // the exponent letter
    norm += 'e';
    const std::size_t exp_start = norm.size();
    for (; i < s.size(); ++i) norm += s[i];
    const std::size_t exp_digits = norm.size() - exp_start - (is_sign(norm[exp_start]) ? 1 : 0);
    if (exp_digits == 0) return false;
  }
  // std::from_chars rounds as strtod does, faster; strtod takes what it reports out of range.
  const auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (r.ec != std::errc() || r.ptr != norm.data() + norm.size())
    v = std::strtod(norm.c_str(), nullptr);
  return true;
}

}  // namespace

void read_point_record(TextIn& in, i32& j, double& p, double& y) {
  RecordScanner scan(in);
  std::string value;
  if (!scan.next(value)) return;
  if (!parse_int(value, j)) scan.fail(ioerr::kConversion, "input conversion error");
  for (double* v : {&p, &y}) {
    if (!scan.next(value)) return;
    if (!parse_real(value, *v)) scan.fail(ioerr::kConversion, "input conversion error");
  }
}

}  // namespace kerlan
