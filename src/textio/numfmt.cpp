#include "textio/numfmt.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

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
  int e2 = 0;
  const double f = std::frexp(x, &e2);
  std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  int e = e2 - 53;
  const int tz = std::countr_zero(m);
  m >>= tz;
  e += tz;
  if (e + 1 + q != 0) return false;
  if (q >= 0) return true;
  if (-q >= static_cast<int>(kPow5.size())) return false;
  return m % kPow5[-q] == 0;
}

// Adds one unit in the last place of a digit string ("" counts as 0); true when the
// string grew by a digit ("99" -> "100").
bool increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// The digits of the exact value in fixed point with q decimals, the point left out.
std::string fixed_print(double x, int q) {
  assert(q <= kMaxDecimals);
  char buf[kBufSize];
  const auto r = std::to_chars(buf, buf + kBufSize, x, std::chars_format::fixed, q);
  assert(r.ec == std::errc());
  std::string s;
  s.reserve(static_cast<std::size_t>(r.ptr - buf));
  for (const char* p = buf; p != r.ptr; ++p)
    if (*p != '.') s.push_back(*p);
  return s;
}

void strip_leading_zeros(std::string& s) {
  const std::size_t nz = s.find_first_not_of('0');
  s.erase(0, nz == std::string::npos ? s.size() : nz);
}

// round(x * 10^q), halves away from zero, as a digit string without leading zeros ("" for
// zero); x >= 0 and finite.
std::string fixed_digits(double x, int q) {
  if (x == 0.0) return {};
  std::string s;
  if (q >= 0) {
    // The print is exact but for its rounding, which breaks ties to even: redo ties one
    // decimal further (exact there, ending in 5) and round up.
    if (is_tie(x, q)) {
      s = fixed_print(x, q + 1);
      s.pop_back();
      increment(s);
    } else {
      s = fixed_print(x, q);
    }
    strip_leading_zeros(s);
    return s;
  }
  // Rounding left of the point: the exact integer part decides, from its first dropped digit.
  if (x >= 0x1p53) {
    s = fixed_print(x, 0);  // an integer: exact
  } else {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(x));
    s.assign(buf, r.ptr);
  }
  const std::size_t drop = static_cast<std::size_t>(-q);
  if (s.size() < drop) return {};
  const bool up = s[s.size() - drop] >= '5';
  s.resize(s.size() - drop);
  strip_leading_zeros(s);
  if (up) increment(s);
  return s;
}

// x (finite, positive) rounded to n significant digits, halves away from zero:
// x ~ 0.d1 d2 ... dn * 10^exp.
struct Sig {
  std::string digits;
  int exp;
};

Sig sci_print(double x, int n) {
  assert(n >= 1 && n <= kMaxDecimals);
  char buf[kBufSize];
  const auto r = std::to_chars(buf, buf + kBufSize, x, std::chars_format::scientific, n - 1);
  assert(r.ec == std::errc());
  Sig s;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') s.digits.push_back(*p);
  ++p;
  if (*p == '+') ++p;
  int e10 = 0;
  std::from_chars(p, r.ptr, e10);
  s.exp = e10 + 1;
  return s;
}

Sig sig_digits(double x, int n) {
  Sig s = sci_print(x, n);
  // After a carry (9.96 -> 1.0E+01) the tie test below looks one place too far left and
  // fails, which is right: that value was rounded up already.
  if (is_tie(x, n - s.exp)) {
    s = sci_print(x, n + 1);
    s.digits.pop_back();
    if (increment(s.digits)) {
      s.digits.pop_back();
      ++s.exp;
    }
  }
  return s;
}

std::string stars(int w) {
  return std::string(static_cast<std::size_t>(std::max(w, 0)), '*');
}

std::string right_justified(int w, std::string_view s) {
  std::string out(static_cast<std::size_t>(w) - s.size(), ' ');
  out += s;
  return out;
}

// Infinities and NaN in F and E fields: the long word, else the short one, else asterisks.
std::string non_finite(int w, double v) {
  std::string_view full = "NaN", brief = "NaN";
  if (std::isinf(v)) {
    full = v > 0 ? "Infinity" : "-Infinity";
    brief = v > 0 ? "Inf" : "-Inf";
  }
  if (w >= static_cast<int>(full.size())) return right_justified(w, full);
  if (w >= static_cast<int>(brief.size())) return right_justified(w, brief);
  return stars(w);
}

int digit_count(int a) {
  int n = 1;
  while (a >= 10) {
    a /= 10;
    ++n;
  }
  return n;
}

void append_padded(std::string& out, int a, int width) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, a);
  const int len = static_cast<int>(r.ptr - buf);
  if (width > len) out.append(static_cast<std::size_t>(width - len), '0');
  out.append(buf, r.ptr);
}

}  // namespace

std::string fmt_I(int w, int m, std::int64_t v) {
  if (m == 0 && v == 0) return std::string(static_cast<std::size_t>(std::max(w, 0)), ' ');
  const std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, a);
  const int len = static_cast<int>(r.ptr - buf);
  const int digits = std::max(len, m);
  const int total = digits + (v < 0 ? 1 : 0);
  if (total > w) return stars(w);
  std::string out(static_cast<std::size_t>(w - total), ' ');
  if (v < 0) out += '-';
  out.append(static_cast<std::size_t>(digits - len), '0');
  out.append(buf, r.ptr);
  return out;
}

std::string fmt_F(int w, int d, int k, double v) {
  if (!std::isfinite(v)) return non_finite(w, v);
  const bool neg = std::signbit(v) && v != 0.0;  // -0.0 prints without a sign
  // The shown value times 10^d, that is |v| * 10^(d+k), as an integer.
  const std::string s = fixed_digits(std::fabs(v), d + k);
  const std::size_t ud = static_cast<std::size_t>(d);
  const std::size_t int_len = s.size() > ud ? s.size() - ud : 0;
  int len = (neg ? 1 : 0) + static_cast<int>(int_len) + 1 + d;
  // The zero before the point is optional, but a field needs at least one digit.
  const bool lead_zero = int_len == 0 && (d == 0 || len < w);
  if (lead_zero) ++len;
  if (len > w) return stars(w);
  std::string out(static_cast<std::size_t>(w - len), ' ');
  if (neg) out += '-';
  if (lead_zero) out += '0';
  out.append(s, 0, int_len);
  out += '.';
  if (s.size() < ud) out.append(ud - s.size(), '0');
  out.append(s, int_len, std::string::npos);
  return out;
}

std::string fmt_E(int w, int d, int e, int k, double v, char letter) {
  if (!std::isfinite(v)) return non_finite(w, v);
  if (k <= -d || k >= d + 2) return stars(w);  // no significant digit would be left
  const bool neg = std::signbit(v) && v != 0.0;
  const int n = k <= 0 ? d + k : d + 1;
  // Rounded first, so that the exponent is that of the rounded value.
  Sig s{std::string(static_cast<std::size_t>(n), '0'), k};  // zero has exponent 0
  if (v != 0.0) s = sig_digits(std::fabs(v), n);
  const int expo = s.exp - k;
  const int a = std::abs(expo);
  const char sign = expo < 0 ? '-' : '+';
  std::string ex;
  if (e == 0) {
    if (a > 999) return stars(w);
    if (a <= 99) ex += letter;
    ex += sign;
    append_padded(ex, a, a <= 99 ? 2 : 3);
  } else {
    if (digit_count(a) > e) return stars(w);
    ex += letter;
    ex += sign;
    append_padded(ex, a, e);
  }
  std::string mant;
  if (k <= 0) {
    mant += '.';
    mant.append(static_cast<std::size_t>(-k), '0');
    mant += s.digits;
  } else {
    mant.append(s.digits, 0, static_cast<std::size_t>(k));
    mant += '.';
    mant.append(s.digits, static_cast<std::size_t>(k), std::string::npos);
  }
  int len = (neg ? 1 : 0) + static_cast<int>(mant.size() + ex.size());
  const bool lead_zero = k <= 0 && len < w;  // "0." only where it fits
  if (lead_zero) ++len;
  if (len > w) return stars(w);
  std::string out(static_cast<std::size_t>(w - len), ' ');
  if (neg) out += '-';
  if (lead_zero) out += '0';
  out += mant;
  out += ex;
  return out;
}

std::string fmt_A(int w, std::string_view s) {
  if (w < 0) return std::string(s);
  const std::size_t uw = static_cast<std::size_t>(w);
  if (s.size() >= uw) return std::string(s.substr(0, uw));
  return right_justified(w, s);
}

std::string fmt_L(int w, bool b) {
  if (w <= 0) return {};
  std::string out(static_cast<std::size_t>(w - 1), ' ');
  out += b ? 'T' : 'F';
  return out;
}

std::string free_int(std::int32_t v) {
  return fmt_I(12, -1, v);
}

std::string free_real(double v) {
  if (!std::isfinite(v)) return non_finite(24, v);
  if (v != 0.0) {
    // The decimal exponent of the value rounded to 15 digits chooses fixed point.
    const int x = sig_digits(std::fabs(v), 15).exp;
    if (x >= 0 && x <= 15) return fmt_F(19, 15 - x, 0, v) + "     ";
  }
  return fmt_E(24, 15, 3, 0, v);
}

}  // namespace kerlan
