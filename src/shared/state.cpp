#include "shared/state.h"

#include <ctime>
#include <iostream>
#include <new>

namespace kerlan {

namespace {

bool local_time(DateTime& dt) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) return false;
  dt.year = tm.tm_year + 1900;
  dt.month = tm.tm_mon + 1;
  dt.day = tm.tm_mday;
  dt.hour = tm.tm_hour;
  dt.minute = tm.tm_min;
  dt.second = tm.tm_sec;
  return true;
}

}  // namespace

Kerlan::Kerlan() : clock(local_time), console(&std::cerr) {}

namespace {

Kerlan* g_state = nullptr;  // lives until the process ends, like loaded data

}  // namespace

Kerlan& process_state() {
  if (g_state == nullptr) g_state = new Kerlan();
  return *g_state;
}

Kerlan& reset_process_state() {
  if (g_state == nullptr) return process_state();
  // The same storage again: a harness calls this once per input, and fresh pages each
  // time would cost more than the run.
  g_state->~Kerlan();
  return *new (g_state) Kerlan();
}

}  // namespace kerlan
