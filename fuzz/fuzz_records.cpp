// The free-form reader and the layout engine on arbitrary bytes: the bytes are read as the
// records of an input data file come (title lines, integer records, records of integers,
// reals and texts, records cut short, lines skipped), and every value read is written back
// through free-form records and fixed-column fields and layouts.
//
// Besides the sanitizers, it checks what must hold for any value: every field keeps its
// width, and a value written as a free-form record reads back to one that writes the same
// text (within half a unit of the fifteenth digit of the value).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_stop.h"
#include "textio/freeform.h"
#include "textio/layout.h"
#include "textio/numfmt.h"

namespace {

using namespace kerlan;
using i32 = std::int32_t;

// The shapes of the records read in turn: 'i' an integer, 'r' a real, 't' a text of 12,
// 'T' a text of 70; "title" a title line (70 characters in 80), "" a record of no items.
const char* const kShapes[] = {
    "title", "iiiiiiiiiiii", "irrrrrrrii", "iirr",       "rr",          "iiirr",
    "t",     "rrrrrrr",      "iiirrr",     "",           "Tt",          "ir",
    "i",     "rrrrrrrrrrrr", "tirrrrrrr",  "iiiiiiiiii", "rrrrrrrrrrr",
};

[[noreturn]] void broken() {
  __builtin_trap();
}

void expect(bool ok) {
  if (!ok) broken();
}

// Reads a free-form record of one value back from the text of a written one.
template <class T>
T read_back(const std::string& text, FItem (*item)(T&)) {
  TextIn in;
  in.open_text(text);
  T v{};
  read_free(in, {item(v)});
  return v;
}

void check_int(i32 v) {
  for (int w : {1, 2, 3, 4, 5, 10, 12})
    for (int m : {-1, 0, 2}) expect(static_cast<int>(fmt_I(w, m, v).size()) == w);
  const std::string text = free_int(v);
  expect(text.size() == 12);
  expect(read_back<i32>(text, fi) == v);
}

void check_real(double v) {
  const struct {
    char kind;
    int w, d, k;
  } fields[] = {{'F', 10, 3, 0}, {'F', 10, 2, 0}, {'F', 8, 3, -2}, {'F', 12, 0, 1},
                {'E', 10, 3, 0}, {'E', 10, 3, 1}, {'E', 12, 5, 0}, {'E', 13, 4, 1},
                {'E', 15, 4, 1}, {'E', 12, 3, 2}, {'E', 9, 3, -1}, {'D', 24, 15, 0}};
  for (const auto& f : fields) {
    const std::string s =
        f.kind == 'F' ? fmt_F(f.w, f.d, f.k, v) : fmt_E(f.w, f.d, 0, f.k, v, f.kind);
    expect(static_cast<int>(s.size()) == f.w);
  }
  expect(fmt_E(24, 15, 3, 0, v).size() == 24);

  const std::string text = free_real(v);
  expect(text.size() == 24);
  const double back = read_back<double>(text, fr);
  if (std::isnan(v)) {
    expect(std::isnan(back));
    return;
  }
  // The largest doubles round up past the range of doubles at 15 digits.
  if (std::isinf(back) && !std::isinf(v)) return;
  expect(free_real(back) == text);
  if (std::isfinite(v)) expect(std::fabs(back - v) <= 5e-15 * std::fabs(v) + 5e-324);
}

void check_text(const std::string& t) {
  for (int w : {0, 1, 3, 12, 70}) expect(static_cast<int>(fmt_A(w, t).size()) == w);
  expect(fmt_A(-1, t) == t);
}

// The values of one record through layouts of the report: fields left open across calls,
// groups that restart while values remain, and output that stops where the values end.
void through_layouts(TextOut& out, const std::vector<i32>& ints, const std::vector<double>& reals,
                     const std::vector<std::string>& texts) {
  std::vector<Val> iv(ints.begin(), ints.end()), rv(reals.begin(), reals.end());
  std::vector<Val> tv;
  for (const std::string& t : texts) tv.emplace_back(t);
  write_layout(out, "TR2,I4,$", std::vector<Val>(iv.begin(), iv.begin() + (iv.empty() ? 0 : 1)));
  write_layout(out, "TR2,1P,E10.3,1P,7E12.3", rv);
  write_layout(out, "2I4,(TR2,I6)", iv);
  write_layout(out, "TR1,1P,E13.4,(TR2,F10.3,TR1,0P,E12.5)", rv);
  write_layout(out, "7(TR1,1P,E13.4)", rv);
  write_layout(out, R"(/"  ",A12,(TR1,A3))", tv);
  write_free(out, iv);
  write_free(out, rv);
  write_free(out);
}

void read_all(TextIn& in, TextOut& out) {
  for (std::size_t r = 0;; ++r) {
    const std::string shape = kShapes[r % std::size(kShapes)];
    std::vector<i32> ints;
    std::vector<double> reals;
    std::vector<std::string> texts;
    if (shape == "title") {
      texts.push_back(read_text_record(in, 70, 80));
      expect(texts.back().size() == 80);
    } else {
      // Values left from the record before stand where a record is cut short by "/".
      ints.assign(shape.size(), static_cast<i32>(r));
      reals.assign(shape.size(), 0.5 * static_cast<double>(r));
      texts.assign(shape.size(), "KEPT");
      std::vector<FItem> items;
      for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'i') items.push_back(fi(ints[i]));
        if (shape[i] == 'r') items.push_back(fr(reals[i]));
        if (shape[i] == 't') items.push_back(ft(texts[i], 12));
        if (shape[i] == 'T') items.push_back(ft(texts[i], 70));
      }
      read_free(in, items);
      std::vector<i32> ri;
      std::vector<double> rr;
      std::vector<std::string> rt;
      for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'i') ri.push_back(ints[i]);
        if (shape[i] == 'r') rr.push_back(reals[i]);
        if (shape[i] == 't' || shape[i] == 'T') {
          expect(texts[i] == "KEPT" || texts[i].size() == (shape[i] == 't' ? 12u : 70u));
          rt.push_back(texts[i]);
        }
      }
      ints.swap(ri);
      reals.swap(rr);
      texts.swap(rt);
    }
    for (i32 v : ints) check_int(v);
    for (double v : reals) check_real(v);
    for (const std::string& t : texts) check_text(t);
    out.open_memory(6);  // a fresh line buffer per record keeps the memory flat
    through_layouts(out, ints, reals, texts);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::install_stop();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextIn in;
  in.open_text(std::string_view(reinterpret_cast<const char*>(data), size), 5, "fuzz.dat");
  TextOut out;
  const fuzz::QuietConsole quiet;
  try {
    read_all(in, out);  // every input ends at its end of file, or at a bad value
  } catch (const fuzz::Stopped&) {
  }
  return 0;
}
