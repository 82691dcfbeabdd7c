// Messages of the input checks that end the run (written to the output file only).
#pragma once

#include "shared/flow.h"
#include "shared/state.h"

namespace kerlan {

// "     TOO MUCH DATA FOR AVAILABLE STORAGE", then the end of the run.
Flow too_much_data(Kerlan& k);
// "     ERROR STOP -- STATIONS NOT IN ORDER", then the end of the run.
Flow not_in_order(Kerlan& k);

}  // namespace kerlan
