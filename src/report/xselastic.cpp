// Elastic cross sections: a type line, the dimensions of the type (top and bottom for a
// tapered section) and Young's modulus.
#include <span>

#include "report/xsblocks.h"

namespace kerlan {

namespace {

// A dimension line: its label and the column k of XSDIM (and XSDIMB).
struct DimLine {
  const char* label;
  int k;
};

constexpr const char* kEquivDiam = " EQUIVALENT DIAMETER : ";
constexpr const char* kExtDiam = " EXTERNAL DIAMETER   : ";
constexpr const char* kIntDiam = " INTERNAL DIAMETER   : ";

constexpr DimLine kGeneralDims[] = {{kEquivDiam, 1}};
constexpr DimLine kPipeDims[] = {{kExtDiam, 1}, {kIntDiam, 2}};
constexpr DimLine kRectPipeDims[] = {{kEquivDiam, 1},
                                     {" EXTERNAL WIDTH      : ", 3},
                                     {" EXTERNAL DEPTH      : ", 4},
                                     {" INTERNAL WIDTH      : ", 5},
                                     {" INTERNAL DEPTH      : ", 6}};
// I and H sections; an AISC shape shows the same lines after its diameter.
constexpr DimLine kShapeDims[] = {{kEquivDiam, 1},
                                  {" EXTERNAL WIDTH      : ", 3},
                                  {" EXTERNAL DEPTH      : ", 4},
                                  {" FLANGE THICKNESS    : ", 7},
                                  {" WEB THICKNESS       : ", 8}};
constexpr DimLine kSheetDims[] = {
    {" WIDTH               : ", 3}, {" DEPTH               : ", 4}, {" WEB THICKNESS       : ", 8}};

struct ElasticType {
  const char* text;        // after " CROSS SECTION TYPE  :" (type 5: by family)
  const char* name_label;  // the catalog-name line, when the type has one
  std::span<const DimLine> dims;
};

// By XSTYP 0..6. The AISC type chooses its lines by family (aisc_dims).
constexpr ElasticType kTypes[] = {
    {" GENERAL SECTION  ", nullptr, kGeneralDims},
    {" CIRCULAR PIPE    ", nullptr, kPipeDims},
    {" RECTANGULAR PIPE ", nullptr, kRectPipeDims},
    {" I SECTION        ", nullptr, kShapeDims},
    {" H SECTION        ", nullptr, kShapeDims},
    {nullptr, " AISC SECTION NAME   : ", {}},
    {" SHEET PILING     ", " SECTION NAME        : ", kSheetDims},
};
constexpr int kAisc = 5;

struct Family {
  i32 code;
  const char* text;
};
constexpr Family kFamilies[] = {
    {0, " AISC SECTION (W) "}, {1, " AISC SECTION (M) "},    {2, " AISC SECTION (S) "},
    {3, " AISC SECTION (HP)"}, {11, " AISC SECTION (HSS) "}, {12, " AISC SECTION (PIPE)"},
};
constexpr const char* kOtherFamily = " AISC SECTION       ";

const char* type_text(const XSEC& x, int j, int t) {
  if (t != kAisc) return kTypes[t].text;
  for (const Family& f : kFamilies)
    if (f.code == x.XSFAM(j)) return f.text;
  return kOtherFamily;
}

void dim_lines(const XSEC& x, int j, std::span<const DimLine> dims, XsLines& lines) {
  for (const DimLine& d : dims) lines.value(d.label, x.XSDIM(j, d.k), Unit::Length);
}

// The diameter (equivalent or external), then a pipe by its bore and wall or a shape.
void aisc_dims(const XSEC& x, int j, XsLines& lines) {
  lines.value(x.XSEXD(j) == 0 ? kEquivDiam : kExtDiam, x.XSDIM(j, 1), Unit::Length);
  if (x.XSFAM(j) > 11) {
    lines.value(kIntDiam, x.XSDIM(j, 2), Unit::Length);
    lines.value(" THICKNESS           : ", x.XSTHK(j), Unit::Length);
  } else {
    dim_lines(x, j, std::span(kShapeDims).subspan(1), lines);
  }
}

constexpr const char* kYoung = " YOUNG MODULUS       : ";

void untapered(const XSEC& x, int j, XsLines& lines) {
  const i32 t = x.XSTYP(j);
  if (t >= 0 && t <= 6) {
    const ElasticType& et = kTypes[t];
    lines.type(type_text(x, j, t));
    if (et.name_label != nullptr) lines.name(et.name_label, x.XSCAT(j));
    if (t == kAisc)
      aisc_dims(x, j, lines);
    else
      dim_lines(x, j, et.dims, lines);
  }
  lines.value(kYoung, x.XSPRP(j, 9), Unit::Stress);
}

// Types above 3 (and below 0) are shown as H sections, with the I and H lines.
void tapered(const XSEC& x, int j, XsLines& lines) {
  const i32 t = x.XSTYP(j);
  const bool listed = t >= 0 && t <= 3;
  lines.type(kTypes[listed ? t : 4].text);
  lines.text(R"(TR5," TAPERED SECTION       ","         TOP                  BOTTOM")");
  for (const DimLine& d : kTypes[listed ? t : 3].dims)
    lines.tapered(d.label, x.XSDIM(j, d.k), x.XSDIMB(j, d.k), Unit::Length);
  lines.tapered(kYoung, x.XSPRP(j, 9), x.XSPRPB(j, 9), Unit::Stress);
}

}  // namespace

void echo_elastic(const XSEC& x, int j, XsLines& lines) {
  if (x.XSTAP(j) == 0)
    untapered(x, j, lines);
  else
    tapered(x, j, lines);
}

}  // namespace kerlan
