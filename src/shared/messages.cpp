/*
 * Writes each fatal input-check message to the output file and returns Flow::Finish, so the run
 * ends.
 */
#include "shared/messages.h"

#include "textio/layout.h"

namespace kerlan {

Flow too_much_data(Kerlan& k) {
  write_layout(k.files.out, R"(//"     TOO MUCH DATA FOR AVAILABLE STORAGE"//)");
  return Flow::Finish;
}

Flow not_in_order(Kerlan& k) {
  write_layout(k.files.out, R"(//"     ERROR STOP -- STATIONS NOT IN ORDER")");
  return Flow::Finish;
}

}  // namespace kerlan
