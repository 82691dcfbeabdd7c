// One value handed to a layout or to a free-form record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kerlan {

struct Val {
  enum class Kind { Int, Real, Text, Logical };
  Kind kind;
  std::int32_t i = 0;
  double r = 0.0;
  std::string_view t;
  bool l = false;

  Val(std::int32_t v) : kind(Kind::Int), i(v) {}
  Val(double v) : kind(Kind::Real), r(v) {}
  Val(const char* s) : kind(Kind::Text), t(s) {}
  Val(std::string_view s) : kind(Kind::Text), t(s) {}
  Val(const std::string& s) : kind(Kind::Text), t(s) {}
  static Val logical(bool b) {
    Val v(0);
    v.kind = Kind::Logical;
    v.l = b;
    return v;
  }
};

}  // namespace kerlan
