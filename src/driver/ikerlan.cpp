// The entry point a host calls.
#include "driver/phases.h"
#include "kerlan.h"

extern "C" __attribute__((visibility("default"))) int32_t IKERLAN(int32_t a, int32_t b) {
  if (a != KERLAN_ARG_A || b != KERLAN_ARG_B) return 1;
  kerlan::RWMAIN(kerlan::process_state());
  return 0;
}
