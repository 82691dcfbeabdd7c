#include "textio/layout.h"

#include <array>
#include <cassert>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "textio/numfmt.h"

namespace kerlan {

namespace {

// One item of a parsed layout. Groups and repeat counts are unrolled when parsed, so a
// layout is a flat list that is read front to back.
struct Item {
  // The data descriptors come first: they take a value each.
  enum class Op : unsigned char { I, F, E, D, A, L, Scale, Skip, Text, Slash, Dollar };
  Op op = Op::Slash;
  int w = 0;  // field width; the factor of Scale; the columns of Skip
  int d = 0;  // decimals; the minimum digits of I (-1: none)
  int e = 0;  // exponent digits of E (0: the default form)
  // Text: where its characters stand in the texts of the layout.
  std::uint32_t at = 0, len = 0;

  bool is_data() const { return op <= Op::L; }
};

Item make_item(Item::Op op, int w = 0) {
  Item f;
  f.op = op;
  f.w = w;
  return f;
}

}  // namespace

struct ParsedLayout {
  std::vector<Item> items;
  std::string texts;          // the quoted texts, one after the other
  std::size_t reversion = 0;  // where a line restarts while values remain
  bool reversion_has_data = false;
};

namespace {

using Parsed = ParsedLayout;

// Blanks outside quoted texts mean nothing.
std::string without_blanks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  char quote = 0;
  for (char c : s) {
    if (quote != 0) {
      if (c == quote) quote = 0;  // a doubled quote closes and reopens
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ' ' || c == '\t') {
      continue;
    }
    out += c;
  }
  assert(quote == 0 && "unterminated text in a layout");
  return out;
}

class Parser {
 public:
  explicit Parser(std::string_view layout) : s_(without_blanks(layout)) {}

  Parsed run() {
    Parsed p;
    list(p.items, &p.reversion);
    p.texts = std::move(texts_);
    assert(at_ == s_.size() && "unbalanced parenthesis in a layout");
    for (std::size_t i = p.reversion; i < p.items.size(); ++i)
      p.reversion_has_data = p.reversion_has_data || p.items[i].is_data();
    return p;
  }

 private:
  bool more() const { return at_ < s_.size(); }
  char peek() const { return more() ? s_[at_] : '\0'; }
  char next() {
    assert(more() && "layout ends inside a descriptor");
    return s_[at_++];
  }
  bool digit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }
  char upper() { return static_cast<char>(std::toupper(static_cast<unsigned char>(next()))); }

  int number() {
    assert(digit() && "number expected in a layout");
    int n = 0;
    while (digit()) n = n * 10 + (next() - '0');
    return n;
  }
  int decimals() {
    [[maybe_unused]] const char dot = next();
    assert(dot == '.' && "decimals expected in a layout");
    return number();
  }

  // A quoted text, kept with the texts of the layout.
  Item quoted() {
    Item t = make_item(Item::Op::Text);
    t.at = static_cast<std::uint32_t>(texts_.size());
    const char q = next();
    for (;;) {
      const std::size_t end = s_.find(q, at_);
      assert(end != std::string::npos && "unterminated text in a layout");
      texts_.append(s_, at_, end - at_);
      at_ = end + 1;
      if (peek() != q) break;
      texts_ += q;  // a doubled quote stands for one
      ++at_;
    }
    t.len = static_cast<std::uint32_t>(texts_.size() - t.at);
    return t;
  }

  // Items up to the closing parenthesis of the group (or the end of the layout); a
  // top-level list notes where its last group starts.
  void list(std::vector<Item>& out, std::size_t* last_group) {
    using Op = Item::Op;
    while (more() && peek() != ')') {
      const char c = peek();
      if (c == ',') {
        ++at_;
      } else if (c == '/') {
        ++at_;
        out.push_back(make_item(Op::Slash));
      } else if (c == '$') {
        ++at_;
        out.push_back(make_item(Op::Dollar));
      } else if (c == '"' || c == '\'') {
        out.push_back(quoted());
      } else {
        descriptor(out, last_group);
      }
    }
  }

  void descriptor(std::vector<Item>& out, std::size_t* last_group) {
    using Op = Item::Op;
    int sign = 1;
    if (peek() == '-' || peek() == '+') sign = next() == '-' ? -1 : 1;
    const bool counted = digit();
    const int n = counted ? number() : 1;
    const char c = upper();
    if (c == 'P') {
      assert(counted && "P needs its scale factor");
      out.push_back(make_item(Op::Scale, sign * n));
      return;
    }
    assert(sign == 1 && "a sign belongs to a scale factor only");
    if (c == 'X') {
      assert(counted && "X needs its count");
      out.push_back(make_item(Op::Skip, n));
      return;
    }
    if (c == 'T') {
      [[maybe_unused]] const char r = upper();
      assert(r == 'R' && !counted && "only TRn tabs are known");
      out.push_back(make_item(Op::Skip, number()));
      return;
    }
    if (c == '(') {
      std::vector<Item> group;
      list(group, nullptr);
      [[maybe_unused]] const char close = next();
      assert(close == ')');
      if (last_group != nullptr) *last_group = out.size();
      for (int i = 0; i < n; ++i) out.insert(out.end(), group.begin(), group.end());
      return;
    }
    Item f = make_item(Op::I);
    switch (c) {
      case 'I':
        f.w = number();
        f.d = peek() == '.' ? decimals() : -1;
        break;
      case 'F':
      case 'D':
        f.op = c == 'F' ? Op::F : Op::D;
        f.w = number();
        f.d = decimals();
        break;
      case 'E':
        f.op = Op::E;
        f.w = number();
        f.d = decimals();
        if (std::toupper(static_cast<unsigned char>(peek())) == 'E') {
          ++at_;
          f.e = number();
        }
        break;
      case 'A':
        f.op = Op::A;
        f.w = digit() ? number() : -1;
        break;
      case 'L':
        f.op = Op::L;
        f.w = number();
        break;
      default:
        assert(false && "unknown descriptor in a layout");
    }
    for (int i = 0; i < n; ++i) out.push_back(f);
  }

  std::string s_;
  std::size_t at_ = 0;
  std::string texts_;
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, Parsed, TextHash, std::equal_to<>>& cache() {
  static std::unordered_map<std::string, Parsed, TextHash, std::equal_to<>> c;
  return c;
}

// Most layouts are texts of the code that stay where they are: a small table keyed by
// where a text lies answers a lookup with one comparison of the text with its key.
struct Recent {
  const char* at = nullptr;
  std::string_view key;  // the key in the cache, which stays
  const Parsed* parsed = nullptr;
};
constexpr std::size_t kRecent = 256;

const Parsed& parsed(std::string_view layout) {
  static std::array<Recent, kRecent> recent;
  const auto at = reinterpret_cast<std::uintptr_t>(layout.data());
  Recent& r = recent[((at >> 4) ^ (at >> 12) ^ layout.size()) % kRecent];
  if (r.at == layout.data() && r.key == layout) return *r.parsed;
  auto& c = cache();
  auto it = c.find(layout);
  if (it == c.end()) it = c.emplace(std::string(layout), Parser(layout).run()).first;
  r = {layout.data(), it->first, &it->second};
  return it->second;
}

// Each field is edited straight into the line.
void write_field(TextOut& out, const Item& f, int k, const Val& v) {
  using Op = Item::Op;
  using Kind = Val::Kind;
  switch (f.op) {
    case Op::I:
      assert(v.kind == Kind::Int && "I field needs an integer");
      edit_I(out.field(f.w), f.w, f.d, v.i);
      break;
    case Op::F:
      assert(v.kind == Kind::Real && "F field needs a real");
      edit_F(out.field(f.w), f.w, f.d, k, v.r);
      break;
    case Op::E:
    case Op::D:
      assert(v.kind == Kind::Real && "E or D field needs a real");
      edit_E(out.field(f.w), f.w, f.d, f.e, k, v.r, f.op == Op::E ? 'E' : 'D');
      break;
    case Op::A: {
      assert(v.kind == Kind::Text && "A field needs a text");
      // A text longer than its field shows its leftmost characters, a shorter one stands
      // at the right.
      const std::size_t n = v.t.size();
      const std::size_t w = f.w < 0 ? n : static_cast<std::size_t>(f.w);
      char* p = out.field(static_cast<int>(w));
      if (n >= w) {
        std::memcpy(p, v.t.data(), w);
      } else {
        std::memset(p, ' ', w - n);
        std::memcpy(p + (w - n), v.t.data(), n);
      }
      break;
    }
    case Op::L:
      assert(v.kind == Kind::Logical && "L field needs a logical");
      edit_L(out.field(f.w), f.w, v.l);
      break;
    default:
      assert(false);
  }
}

void write_parsed(TextOut& out, const Parsed& p, std::span<const Val> values) {
  using Op = Item::Op;
  const std::size_t end = p.items.size();
  std::size_t vi = 0;
  std::size_t i = 0;
  int k = 0;  // scale factor: from kP to the next kP, across lines
  bool open = false;
  for (;;) {
    if (i == end) {
      if (vi == values.size()) break;
      assert(p.reversion_has_data && "values left but no field to take them");
      out.end_line();
      open = false;
      i = p.reversion;
      continue;
    }
    const Item& f = p.items[i++];
    if (f.is_data()) {
      if (vi == values.size()) break;  // output stops at the first field without a value
      write_field(out, f, k, values[vi++]);
      continue;
    }
    switch (f.op) {
      case Op::Scale:
        k = f.w;
        break;
      case Op::Skip:
        out.skip(f.w);
        break;
      case Op::Text:
        out.put(std::string_view(p.texts).substr(f.at, f.len));
        break;
      case Op::Slash:
        out.end_line();
        break;
      case Op::Dollar:
        open = true;
        break;
      default:
        break;
    }
  }
  if (!open) out.end_line();
}

}  // namespace

void write_layout(TextOut& out, std::string_view layout, std::span<const Val> values) {
  write_parsed(out, parsed(layout), values);
}

Layout::Layout(std::string_view text) : parsed_(&parsed(text)) {}

void write_layout(TextOut& out, const Layout& layout, std::span<const Val> values) {
  write_parsed(out, *layout.parsed_, values);
}

std::size_t layout_cache_size() {
  return cache().size();
}

}  // namespace kerlan
