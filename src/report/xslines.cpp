/*
 * Writes the labelled lines of the cross-section echo. Each piece starts with a layout ending in
 * ",$" so the line stays open. A line is closed by a unit suffix, by the empty free-form record of
 * end, or by a layout without "$", as in name and type. XsLines only holds references to the
 * output file and the unit labels, so both must outlive it.
 */
#include "report/xslines.h"

#include "report/writers.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

void XsLines::text(std::string_view layout) {
  write_layout(out_, layout);
}

void XsLines::end() {
  write_free(out_);
}

// Each suffix ends the line; a value without a unit is ended by an empty record.
void XsLines::suffix(Unit unit) {
  switch (unit) {
    case Unit::Length:
      write_layout(out_, R"(" ",A2)", {u_.UDEFL});
      break;
    case Unit::Stress:
      write_layout(out_, R"(" ",A3,A1,A2,A2,A1)", {u_.UFOR3B, u_.USLSH, u_.ULEN2, u_.UPOW, u_.USQ});
      break;
    case Unit::Area:
      write_layout(out_, R"(" ",A2,A2,A1)", {u_.ULEN2, u_.UPOW, u_.USQ});
      break;
    case Unit::None:
      end();
      break;
  }
}

void XsLines::value(std::string_view label, double v, Unit unit) {
  write_layout(out_, "TR5,A,$", {label});
  WREAL(out_, 13, 5, v);
  suffix(unit);
}

void XsLines::count(std::string_view label, i32 n) {
  write_layout(out_, "TR5,A,$", {label});
  WINT(out_, 13, n);
  end();
}

void XsLines::name(std::string_view label, std::string_view t) {
  write_layout(out_, "TR5,A,A32", {label, t});
}

void XsLines::word(std::string_view label, const char* w) {
  write_layout(out_, "TR5,A,$", {label});
  if (w != nullptr) write_layout(out_, "TR5,A", {w});
}

void XsLines::type(std::string_view t) {
  write_layout(out_, R"(TR5," CROSS SECTION TYPE  :",A)", {t});
}

void XsLines::tapered(std::string_view label, double top, double bottom, Unit unit) {
  write_layout(out_, "TR5,A,$", {label});
  WREAL(out_, 13, 5, top);
  // The top unit fills ten columns in both cases, 1 + 2 + 7 for a length and 1 + 3 + 1 + 2 + 2 + 1
  // for a stress, so the bottom values line up. Other units write nothing here.
  WBLANK(out_, 1);
  // The unit of the top value, written piece by piece.
  if (unit == Unit::Length) {
    WTX2(out_, u_.UDEFL);
    WBLANK(out_, 7);
  } else if (unit == Unit::Stress) {
    WTX3(out_, u_.UFOR3B);
    WTX1(out_, u_.USLSH);
    WTX2(out_, u_.ULEN2);
    WTX2(out_, u_.UPOW);
    WTX1(out_, u_.USQ);
  }
  WREAL(out_, 13, 5, bottom);
  suffix(unit);
}

}  // namespace kerlan
