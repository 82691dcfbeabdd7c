/*
 * Writes single values onto a report line through write_layout. Each writer builds or picks a
 * layout, and all except WEOL end it with ",$" so the line stays open for the next piece. WREAL
 * chooses a fixed or an exponent layout from the value's magnitude, and UNITLB fills the unit
 * labels that other report code writes beside values.
 */
#include "report/writers.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "textio/layout.h"

namespace kerlan {

namespace {

// The writers build their layout from a descriptor and two-digit numbers, as "F13.5".
std::string two_digit_layout(const char* head, int w, int d) {
  char buf[32];
  // Head "F", w 14 and d 3 give "F14.03,$".
  std::snprintf(buf, sizeof buf, "%s%02d.%02d,$", head, w, d);
  return buf;
}

std::string int_layout(int w) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "I%02d,$", w);
  return buf;
}

}  // namespace

void WREAL(TextOut& f, int W, int N, double x) {
  const double ax = std::fabs(x);
  // Zero and magnitudes below 1e-50 print as 0.0 with N decimals.
  if (x == 0.0 || ax < 1e-50) {
    write_layout(f, two_digit_layout("F", W, N), {0.0});
    return;
  }
  // The bounds are single-precision powers of ten.
  const double lo = static_cast<double>(std::pow(10.0f, static_cast<float>(1 - N)));
  const double hi = static_cast<double>(std::pow(10.0f, static_cast<float>(N)));
  if (ax > lo && ax < hi) {                    // NaN and infinities fail this test
    int k = static_cast<int>(std::log10(ax));  // truncated toward zero
    // Truncation moves negative logs toward zero, so one is taken off below 1; an exact power such
    // as 0.01 (log -2) also drops to -3.
    if (k < 0) k -= 1;
    // With N = 5: 123.4 gives k = 2 and d = 3; 0.0123 gives k = -2 and d = 7; 0.00123 gives k = -3
    // and d = 8, which is beyond N + 2 and so falls to the exponent layout.
    const int d = N - k;
    if (d <= N + 2) {
      write_layout(f, two_digit_layout("F", W, d), {x});
      return;
    }
  }
  // NaN, infinities and out-of-bound magnitudes all land here.
  write_layout(f, two_digit_layout("1PE", W, N), {x});
}

void WINT(TextOut& f, int W, i32 i) {
  write_layout(f, int_layout(W), {i});
}

void WBLANK(TextOut& f, int N) {
  for (int n = 0; n < N; ++n) write_layout(f, R"(" ",$)");
}

void WTX1(TextOut& f, std::string_view text) {
  write_layout(f, "A1,$", {text});
}
void WTX2(TextOut& f, std::string_view text) {
  write_layout(f, "A2,$", {text});
}
void WTX3(TextOut& f, std::string_view text) {
  write_layout(f, "A3,$", {text});
}

void WEOL(TextOut& f) {
  write_layout(f, R"(" ")");
}

void UNITLB(ULABELS& u, i32 K) {
  // Columns: English, SI, generic.
  struct Row {
    std::string ULABELS::*label;
    const char* text[3];
  };
  static const Row kRows[] = {
      {&ULABELS::ULEN3, {" IN", "  M", "  L"}},
      {&ULABELS::UFOR4, {" LBS", "  KN", "   F"}},
      {&ULABELS::ULEN2, {"IN", " M", " L"}},
      {&ULABELS::UFOR3, {"LBS", " KN", "  F"}},
      {&ULABELS::USLSH, {"/", "/", "/"}},
      {&ULABELS::UDASH, {"-", "-", "-"}},
      {&ULABELS::UPOW, {"**", "**", "**"}},
      {&ULABELS::USQ, {"2", "2", "2"}},
      {&ULABELS::UCUB, {"3  ", "3  ", "3  "}},
      {&ULABELS::UQUAD, {"4", "4", "4"}},
      {&ULABELS::URAD, {"RAD", "RAD", "RAD"}},
      {&ULABELS::ULENL, {" FT     ", "  M     ", "  L     "}},
      {&ULABELS::ULENS, {"FT      ", " M      ", " L      "}},
      {&ULABELS::UDEFL, {"IN", "MM", " L"}},
      {&ULABELS::UFOR3B, {"LBS", " KN", "  F"}},
  };
  // For example, K = -1 selects column 1, so ULEN3 becomes "  M" and UDEFL becomes "MM".
  const int col = K > 0 ? 0 : (K < 0 ? 1 : 2);
  for (const Row& r : kRows) u.*(r.label) = r.text[col];
}

}  // namespace kerlan
