// Report-row writers: each puts one value on the current line of a report file and
// leaves the line open; WEOL writes one blank and ends it. And the unit labels.
#pragma once

#include <string_view>

#include "shared/records.h"
#include "textio/textfile.h"

namespace kerlan {

// x in W columns with N significant digits.
void WREAL(TextOut& f, int W, int N, double x);
void WINT(TextOut& f, int W, i32 i);
void WBLANK(TextOut& f, int N);
void WTX1(TextOut& f, std::string_view text);
void WTX2(TextOut& f, std::string_view text);
void WTX3(TextOut& f, std::string_view text);
void WEOL(TextOut& f);

// The fifteen unit labels: English for K > 0, SI for K < 0, generic for K = 0.
void UNITLB(ULABELS& u, i32 K);

}  // namespace kerlan
