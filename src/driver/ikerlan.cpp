// The entry point a host calls. No C++ exception crosses it: a run that cannot get the
// memory it needs, or that meets a fault of the program, ends as a stop does, with a line and
// a status of its own.
#include "driver/phases.h"
#include "kerlan.h"
#include "textio/rterror.h"

extern "C" __attribute__((visibility("default"))) int32_t IKERLAN(int32_t a, int32_t b) {
  if (a != KERLAN_ARG_A || b != KERLAN_ARG_B) return 1;
  kerlan::end_on_exception([] { kerlan::RWMAIN(kerlan::process_state()); });
  return 0;
}
