#include "shared/state.h"

#include <sys/mman.h>

#include <cstdio>
#include <ctime>
#include <new>

// The leak checker of a sanitized build looks for pointers in the heap, the stacks and the
// globals: the pages of a state, which hold the only pointers to its strings and vectors,
// are shown to it.
#if defined(__SANITIZE_ADDRESS__)
#define KERLAN_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERLAN_LEAK_CHECKED 1
#endif
#endif
#ifdef KERLAN_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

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

namespace detail {
FreshPages g_fresh_pages;
}  // namespace detail

void Console::write(std::string_view text) const {
  if (put_ != nullptr) {
    put_(stream_, text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

Kerlan::Kerlan() : clock(local_time) {
  detail::g_fresh_pages = {};
}

void* Kerlan::operator new(std::size_t size) {
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_NOHUGEPAGE
  madvise(p, size, MADV_NOHUGEPAGE);  // a huge page would be zero-filled whole at its first write
#endif
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  detail::g_fresh_pages = {at, at + size};
#ifdef KERLAN_LEAK_CHECKED
  __lsan_register_root_region(p, size);
#endif
  return p;
}

void Kerlan::operator delete(void* p, std::size_t size) {
#ifdef KERLAN_LEAK_CHECKED
  __lsan_unregister_root_region(p, size);
#endif
  munmap(p, size);
}

namespace {

Kerlan* g_state = nullptr;  // lives until the process ends, like loaded data

}  // namespace

Kerlan& process_state() {
  if (g_state == nullptr) g_state = new Kerlan();
  return *g_state;
}

Kerlan& reset_process_state() {
  delete g_state;
  g_state = new Kerlan();
  return *g_state;
}

}  // namespace kerlan
