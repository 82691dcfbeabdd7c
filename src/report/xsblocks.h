// The block of one cross section in "* CROSS SECTIONS *" after its head lines: the
// elastic block (by type and taper flag) and the nonlinear block (by nonlinear type).
#pragma once

#include "report/xslines.h"
#include "shared/state.h"

namespace kerlan {

void echo_elastic(const XSEC& x, int j, XsLines& lines);
void echo_nonlinear(const XSEC& x, int j, XsLines& lines);

}  // namespace kerlan
