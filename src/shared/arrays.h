// Fixed-size arrays indexed from 1, as the records of the analysis number their entries.
// Every index is range-checked: the readers reject out-of-range input before it gets here,
// so a failing check is a programming error, never a consequence of input.
//
// An array starts out zero. Inside the library state, which lives in pages that are zero
// when obtained from the system (Kerlan::operator new), the zeros are there already and
// are not written again: no page of the state is touched before the analysis needs it.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kerlan {

namespace detail {

// The fresh zero pages a library state is being built in (empty outside its construction).
struct FreshPages {
  std::uintptr_t begin = 0, end = 0;
};
extern FreshPages g_fresh_pages;

template <class T, std::size_t N>
void zero_unless_fresh(std::array<T, N>& a) {
  if constexpr (std::is_trivially_default_constructible_v<T>) {
    const auto at = reinterpret_cast<std::uintptr_t>(&a);
    if (at < g_fresh_pages.begin || at >= g_fresh_pages.end) a.fill(T{});
  }
}

}  // namespace detail

template <class T, int N>
struct Vec1 {
  std::array<T, N> a;

  Vec1() { detail::zero_unless_fresh(a); }

  static constexpr int size() { return N; }
  T& operator()(int i) {
    assert(i >= 1 && i <= N);
    return a[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(i >= 1 && i <= N);
    return a[static_cast<std::size_t>(i - 1)];
  }
  void fill(const T& v) { a.fill(v); }
};

// Two indices, both from 1: (i, j) with i in 1..N and j in 1..M.
template <class T, int N, int M>
struct Mat1 {
  std::array<T, static_cast<std::size_t>(N) * M> a;

  Mat1() { detail::zero_unless_fresh(a); }

  static constexpr int rows() { return N; }
  static constexpr int cols() { return M; }
  T& operator()(int i, int j) {
    assert(i >= 1 && i <= N && j >= 1 && j <= M);
    return a[static_cast<std::size_t>(i - 1) * M + static_cast<std::size_t>(j - 1)];
  }
  const T& operator()(int i, int j) const {
    assert(i >= 1 && i <= N && j >= 1 && j <= M);
    return a[static_cast<std::size_t>(i - 1) * M + static_cast<std::size_t>(j - 1)];
  }
  void fill(const T& v) { a.fill(v); }
};

// True when i lies in lo..hi; the readers use it to test counts and stations.
inline bool in_range(long long i, long long lo, long long hi) {
  return i >= lo && i <= hi;
}

}  // namespace kerlan
