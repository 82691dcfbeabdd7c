#include "textio/numfmt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kerlan {

namespace {

// Room for every digit of the largest double in fixed point plus the decimals of any field.
constexpr int kMaxDecimals = 400;
constexpr int kBufSize = 768;

// Powers of five that fit in the 53-bit significand of a double: 5^0 .. 5^22.
constexpr auto kPow5 = [] {
  std::array<std::uint64_t, 23> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// x * 10^q (x finite and positive) lies exactly halfway between two integers, that is
// 2 * x * 10^q is an odd integer. With x = M * 2^E, M odd, that number is
// M * 5^q * 2^(E+1+q): odd exactly when E + 1 + q = 0 and, for q < 0, 5^-q divides M.
bool is_tie(double x, int q) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  const int tz = std::countr_zero(m);
  m >>= tz;
  e += tz;
  if (e + 1 + q != 0) return false;
  if (q >= 0) return true;
  if (-q >= static_cast<int>(kPow5.size())) return false;
  return m % kPow5[-q] == 0;
}

// A digit string in a buffer of its own, with room in front for a carry.
struct Digits {
  char buf[kBufSize];
  char* begin = buf + 1;
  char* end = buf + 1;
  int size() const { return static_cast<int>(end - begin); }
};

// Adds one unit in the last place ("" counts as 0); true when the string grew by a digit
// in front ("99" -> "100").
bool increment(Digits& s) {
  for (char* p = s.end; p != s.begin;) {
    --p;
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  *--s.begin = '1';
  return true;
}

// The digits of the exact value in fixed point with q decimals, the point left out.
void fixed_print(Digits& s, double x, int q) {
  assert(q <= kMaxDecimals);
  s.begin = s.buf + 1;
  const auto r = std::to_chars(s.begin, s.buf + kBufSize, x, std::chars_format::fixed, q);
  assert(r.ec == std::errc());
  s.end = r.ptr;
  if (q > 0) {
    char* point = s.end - q - 1;
    std::memmove(point, point + 1, static_cast<std::size_t>(q));
    --s.end;
  }
}

void strip_leading_zeros(Digits& s) {
  while (s.begin != s.end && *s.begin == '0') ++s.begin;
}

// round(x * 10^q), halves away from zero, as a digit string without leading zeros ("" for
// zero); x >= 0 and finite.
void fixed_digits(Digits& s, double x, int q) {
  s.begin = s.end = s.buf + 1;
  if (x == 0.0) return;
  if (q >= 0) {
    // The print is exact but for its rounding, which breaks ties to even: redo ties one
    // decimal further (exact there, ending in 5) and round up.
    if (is_tie(x, q)) {
      fixed_print(s, x, q + 1);
      --s.end;
      strip_leading_zeros(s);
      increment(s);
    } else {
      fixed_print(s, x, q);
      strip_leading_zeros(s);
    }
    return;
  }
  // Rounding left of the point: the exact integer part decides, from its first dropped digit.
  if (x >= 0x1p53) {
    fixed_print(s, x, 0);  // an integer: exact
  } else {
    s.end = std::to_chars(s.begin, s.buf + kBufSize, static_cast<std::uint64_t>(x)).ptr;
  }
  const int drop = -q;
  if (s.size() < drop) {
    s.end = s.begin;
    return;
  }
  const bool up = s.end[-drop] >= '5';
  s.end -= drop;
  strip_leading_zeros(s);
  if (up) increment(s);
}

// x (finite, positive) rounded to n significant digits, halves away from zero:
// x ~ 0.d1 d2 ... dn * 10^exp.
struct Sig {
  Digits digits;
  int exp = 0;
};

void sci_print(Sig& s, double x, int n) {
  assert(n >= 1 && n <= kMaxDecimals);
  char* p = s.digits.buf + 1;
  const auto r = std::to_chars(p, s.digits.buf + kBufSize, x, std::chars_format::scientific, n - 1);
  assert(r.ec == std::errc());
  // d.ddd...e+XX: the point goes, the exponent is read.
  char* e = p + (n > 1 ? n + 1 : 1);
  assert(*e == 'e');
  if (n > 1) std::memmove(p + 1, p + 2, static_cast<std::size_t>(n - 1));
  s.digits.begin = p;
  s.digits.end = p + n;
  const char* q = e + 1;
  const bool neg = *q == '-';
  ++q;
  int e10 = 0;
  for (; q != r.ptr; ++q) e10 = e10 * 10 + (*q - '0');
  s.exp = (neg ? -e10 : e10) + 1;
}

void sig_digits(Sig& s, double x, int n) {
  sci_print(s, x, n);
  // After a carry (9.96 -> 1.0E+01) the tie test below looks one place too far left and
  // fails, which is right: that value was rounded up already.
  if (is_tie(x, n - s.exp)) {
    sci_print(s, x, n + 1);
    --s.digits.end;
    if (increment(s.digits)) {
      --s.digits.end;
      ++s.exp;
    }
  }
}

void stars(char* f, int w) {
  if (w > 0) std::memset(f, '*', static_cast<std::size_t>(w));
}

void blanks(char*& p, int n) {
  if (n > 0) {
    std::memset(p, ' ', static_cast<std::size_t>(n));
    p += n;
  }
}

void copy(char*& p, const char* s, std::size_t n) {
  std::memcpy(p, s, n);
  p += n;
}

void right_justified(char* f, int w, std::string_view s) {
  blanks(f, w - static_cast<int>(s.size()));
  copy(f, s.data(), s.size());
}

// Infinities and NaN in F and E fields: the long word, else the short one, else asterisks.
void non_finite(char* f, int w, double v) {
  std::string_view full = "NaN", brief = "NaN";
  if (std::isinf(v)) {
    full = v > 0 ? "Infinity" : "-Infinity";
    brief = v > 0 ? "Inf" : "-Inf";
  }
  if (w >= static_cast<int>(full.size()))
    right_justified(f, w, full);
  else if (w >= static_cast<int>(brief.size()))
    right_justified(f, w, brief);
  else
    stars(f, w);
}

int digit_count(int a) {
  int n = 1;
  while (a >= 10) {
    a /= 10;
    ++n;
  }
  return n;
}

void zeros(char*& p, int n) {
  if (n > 0) {
    std::memset(p, '0', static_cast<std::size_t>(n));
    p += n;
  }
}

// The start of a number of len characters (and a zero before its point) in its field:
// the blanks before it, its sign and that zero; null, with the field filled with
// asterisks, when it does not fit.
char* number_start(char* f, int w, int len, bool neg, bool lead_zero) {
  if (lead_zero) ++len;
  if (len > w) {
    stars(f, w);
    return nullptr;
  }
  char* p = f;
  blanks(p, w - len);
  if (neg) *p++ = '-';
  if (lead_zero) *p++ = '0';
  return p;
}

// Fw.d from s = the shown value times 10^d, without leading zeros.
void put_fixed(char* f, int w, int d, bool neg, const Digits& s) {
  const int n = s.size();
  const int int_len = n > d ? n - d : 0;
  const int len = (neg ? 1 : 0) + int_len + 1 + d;
  // The zero before the point is optional, but a field needs at least one digit.
  char* p = number_start(f, w, len, neg, int_len == 0 && (d == 0 || len < w));
  if (p == nullptr) return;
  copy(p, s.begin, static_cast<std::size_t>(int_len));
  *p++ = '.';
  zeros(p, d - n);
  copy(p, s.begin + int_len, static_cast<std::size_t>(n - int_len));
}

// Ew.d (Ew.dEe) with the scale factor k from the digits of the value rounded to its n
// significant digits, exp its exponent (0.d1 d2 ... * 10^exp).
void put_exponent(char* f, int w, int e, int k, bool neg, const Sig& s, char letter) {
  const int expo = s.exp - k;
  const int a = std::abs(expo);
  // Ew.d: two digits after the letter, three in place of it beyond 99.
  bool with_letter = true;
  if (e == 0) {
    if (a > 999) return stars(f, w);
    with_letter = a <= 99;
    e = with_letter ? 2 : 3;
  } else if (digit_count(a) > e) {
    return stars(f, w);
  }
  char ad[16];
  const int len_a = static_cast<int>(std::to_chars(ad, ad + sizeof ad, a).ptr - ad);
  const int n = s.digits.size();
  const int mant = k <= 0 ? 1 - k + n : n + 1;
  const int len = (neg ? 1 : 0) + mant + (with_letter ? 1 : 0) + 1 + e;
  char* p = number_start(f, w, len, neg, k <= 0 && len < w);  // "0." only where it fits
  if (p == nullptr) return;
  if (k <= 0) {
    *p++ = '.';
    zeros(p, -k);
    copy(p, s.digits.begin, static_cast<std::size_t>(n));
  } else {
    copy(p, s.digits.begin, static_cast<std::size_t>(k));
    *p++ = '.';
    copy(p, s.digits.begin + k, static_cast<std::size_t>(n - k));
  }
  if (with_letter) *p++ = letter;
  *p++ = expo < 0 ? '-' : '+';
  zeros(p, e - len_a);
  copy(p, ad, static_cast<std::size_t>(len_a));
}

template <class Edit>
std::string edited(int w, Edit edit) {
  std::string s(static_cast<std::size_t>(std::max(w, 0)), ' ');
  edit(s.data());
  return s;
}

}  // namespace

void edit_I(char* f, int w, int m, std::int64_t v) {
  if (w <= 0) return;
  if (m == 0 && v == 0) return blanks(f, w);
  const std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, a);
  const int len = static_cast<int>(r.ptr - buf);
  const int digits = std::max(len, m);
  const int total = digits + (v < 0 ? 1 : 0);
  char* p = number_start(f, w, total, v < 0, false);
  if (p == nullptr) return;
  zeros(p, digits - len);
  copy(p, buf, static_cast<std::size_t>(len));
}

void edit_F(char* f, int w, int d, int k, double v) {
  if (w <= 0) return;
  if (!std::isfinite(v)) return non_finite(f, w, v);
  const bool neg = std::signbit(v) && v != 0.0;  // -0.0 prints without a sign
  // The shown value times 10^d, that is |v| * 10^(d+k), as an integer.
  Digits s;
  fixed_digits(s, std::fabs(v), d + k);
  put_fixed(f, w, d, neg, s);
}

void edit_E(char* f, int w, int d, int e, int k, double v, char letter) {
  if (w <= 0) return;
  if (!std::isfinite(v)) return non_finite(f, w, v);
  if (k <= -d || k >= d + 2) return stars(f, w);  // no significant digit would be left
  const bool neg = std::signbit(v) && v != 0.0;
  const int n = k <= 0 ? d + k : d + 1;
  // Rounded first, so that the exponent is that of the rounded value.
  Sig s;
  if (v != 0.0) {
    sig_digits(s, std::fabs(v), n);
  } else {
    std::memset(s.digits.begin, '0', static_cast<std::size_t>(n));
    s.digits.end = s.digits.begin + n;
    s.exp = k;  // zero has exponent 0
  }
  put_exponent(f, w, e, k, neg, s, letter);
}

void edit_L(char* f, int w, bool b) {
  if (w <= 0) return;
  blanks(f, w - 1);
  *f = b ? 'T' : 'F';
}

void edit_free_int(char* f, std::int32_t v) {
  edit_I(f, kFreeIntWidth, -1, v);
}

void edit_free_real(char* f, double v) {
  constexpr int w = kFreeRealWidth;
  if (!std::isfinite(v)) return non_finite(f, w, v);
  const bool neg = std::signbit(v) && v != 0.0;
  Sig s;
  if (v != 0.0) {
    // The decimal exponent of the value rounded to 15 digits chooses fixed point, and those
    // 15 digits are the digits of either form.
    sig_digits(s, std::fabs(v), 15);
    if (s.exp >= 0 && s.exp <= 15) {
      put_fixed(f, w - 5, 15 - s.exp, neg, s.digits);
      std::memset(f + w - 5, ' ', 5);
      return;
    }
  } else {
    std::memset(s.digits.begin, '0', 15);
    s.digits.end = s.digits.begin + 15;
  }
  put_exponent(f, w, 3, 0, neg, s, 'E');
}

std::string fmt_I(int w, int m, std::int64_t v) {
  return edited(w, [&](char* f) { edit_I(f, w, m, v); });
}

std::string fmt_F(int w, int d, int k, double v) {
  return edited(w, [&](char* f) { edit_F(f, w, d, k, v); });
}

std::string fmt_E(int w, int d, int e, int k, double v, char letter) {
  return edited(w, [&](char* f) { edit_E(f, w, d, e, k, v, letter); });
}

std::string fmt_A(int w, std::string_view s) {
  if (w < 0) return std::string(s);
  const std::size_t uw = static_cast<std::size_t>(w);
  if (s.size() >= uw) return std::string(s.substr(0, uw));
  return edited(w, [&](char* f) { right_justified(f, w, s); });
}

std::string fmt_L(int w, bool b) {
  return edited(w, [&](char* f) { edit_L(f, w, b); });
}

std::string free_int(std::int32_t v) {
  return edited(kFreeIntWidth, [&](char* f) { edit_free_int(f, v); });
}

std::string free_real(double v) {
  return edited(kFreeRealWidth, [&](char* f) { edit_free_real(f, v); });
}

}  // namespace kerlan
