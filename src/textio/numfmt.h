// Edit descriptors for single values, as the fixed-column line notation writes them.
// Reals are rounded from their exact binary value, ties away from zero; a value too
// wide for its field gives a field of asterisks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kerlan {

// Iw (m < 0) or Iw.m.
std::string fmt_I(int w, int m, std::int64_t v);
// Fw.d with the scale factor k (the value shown is v * 10^k).
std::string fmt_F(int w, int d, int k, double v);
// Ew.d (e = 0: exponent of two digits, its letter dropped beyond 99) or Ew.dEe, with the
// scale factor k; letter is 'E' or 'D'.
std::string fmt_E(int w, int d, int e, int k, double v, char letter = 'E');
// Aw (w < 0: the text in its own length).
std::string fmt_A(int w, std::string_view s);
// Lw.
std::string fmt_L(int w, bool b);

// Fields of a free-form record: an integer in 12 columns, a double in 24 columns.
std::string free_int(std::int32_t v);
std::string free_real(double v);

// The same editors writing into a buffer: each fills the w characters at f (nothing when
// w < 1), the free-form ones their 12 or 24.
inline constexpr int kFreeIntWidth = 12;
inline constexpr int kFreeRealWidth = 24;
void edit_I(char* f, int w, int m, std::int64_t v);
void edit_F(char* f, int w, int d, int k, double v);
void edit_E(char* f, int w, int d, int e, int k, double v, char letter = 'E');
void edit_L(char* f, int w, bool b);
void edit_free_int(char* f, std::int32_t v);
void edit_free_real(char* f, double v);

}  // namespace kerlan
