// Steps of the earth-pressure loads below EPDIST and PRSLOD: the pressure table of the
// input data file, the read-back of the pressure distribution file and the station loads.
#pragma once

#include "shared/flow.h"
#include "shared/state.h"

namespace kerlan {

// Pressure table: allocation of the work vectors with 2000 rows, heading, rows and echo.
// Vectors that cannot be taken end the run with the storage message.
Flow EPTABL(Kerlan& k);
// Read-back of the pressure distribution file into the allocated work vectors: the width
// switch below the excavation, the thinned echo, the loads per station.
Flow EPREAD(Kerlan& k);
// Station loads of the distribution, added to Q at stations 1..sL (sL the station nearest
// to the last row's depth, for a generated distribution NINC at most); station 0 takes
// none, station sL+1 is visited but takes none either. With KEPOP 4 each station asks PYEP4
// whether it takes its load.
Flow EPLOAD(Kerlan& k);

}  // namespace kerlan
