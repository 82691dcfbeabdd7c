// Specified deflections and slopes: the point list, the boundary codes of the nodes and
// their echo; then the node arrays are cleared for the stiffness-and-load table.
#include <vector>

#include "driver/phases.h"
#include "shared/messages.h"
#include "textio/freeform.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

// Boundary codes of the nodes (see the solver's forward elimination).
constexpr i32 kNone = 1, kDefl = 2, kBeforeSlope = 3, kDeflAtSlope = 4, kAfterSlope = 5;

// Per kind of point: the codes at the nodes before, at and after its station (0: left as
// it is), the echo row and the values it shows after the station and the kind.
struct Kind {
  i32 before, at, after;
  const char* row;
  bool defl, slope;
};
const Kind kKinds[] = {
    {0, kDefl, 0, R"(TR10,I3,TR7,I2,TR8,E10.3,TR9,"NONE")", true, false},
    {kBeforeSlope, 0, kAfterSlope, R"(TR10,I3,TR7,I2,TR11,"NONE",TR8,E10.3)", false, true},
    {kBeforeSlope, kDeflAtSlope, kAfterSlope, R"(TR10,I3,TR7,I2,TR3,2(TR5,E10.3))", true, true},
};

}  // namespace

Flow RDSPEC(Kerlan& k) {
  NODES& nd = k.nodes;
  SPECPT& sp = k.specpt;
  const i32 ninc = k.runcom.NINC;
  for (int n = 1; n <= ninc + 7; ++n) nd.KODE(n) = kNone;

  const i32 n = k.ctrl.NSPEC;
  if (n < 0) return Flow::Finish;
  TextOut& out = k.files.out;
  if (n == 0) {
    write_layout(out, R"(/"                    ")");
    return Flow::Go;
  }
  write_layout(
      out,
      R"(//TR6,"**************************************************"/TR6,"*        SPECIFIED DEFLECTIONS AND SLOPES        *"/TR6,"**************************************************"//TR5,"     STA      CASE       DEFLECTION        SLOPE"/TR5,"                            ",A2,"              RAD")",
      {k.runcom.ULABEL.ULENS});
  if (n > kMaxSpec) return too_much_data(k);

  int p = 3;  // node of the previous point; the first may lie at station -1
  for (int i = 1; i <= n; ++i) {
    read_free(k.files.inp, {fi(sp.CASE), fi(sp.ISPEC(i)), fr(sp.YSPEC(i)), fr(sp.SSPEC(i))});
    const long long node = static_cast<long long>(sp.ISPEC(i)) + 4;
    if (node < p) return not_in_order(k);
    const Kind& kind = kKinds[sp.CASE <= 1 ? 0 : (sp.CASE == 2 ? 1 : 2)];
    // The point must lie on the node arrays; a slope also needs the stations on both
    // sides of it among those the solver writes equations for.
    if (node > kNodes) return too_much_data(k);
    if (kind.slope && !in_range(sp.ISPEC(i), 0, ninc)) return too_much_data(k);
    const int kn = static_cast<int>(node);
    if (kind.before != 0) nd.KODE(kn - 1) = kind.before;
    if (kind.at != 0) nd.KODE(kn) = kind.at;
    if (kind.after != 0) nd.KODE(kn + 1) = kind.after;
    std::vector<Val> row = {sp.ISPEC(i), sp.CASE};
    if (kind.defl) row.emplace_back(sp.YSPEC(i));
    if (kind.slope) row.emplace_back(sp.SSPEC(i));
    write_layout(out, kind.row, row);
    p = kn;
  }
  return Flow::Go;
}

void NODCLR(Kerlan& k) {
  NODES& nd = k.nodes;
  const i32 last = k.runcom.NINC + 7;
  for (int n = 1; n <= last; ++n) {
    nd.EI(n) = 0.0;
    nd.Q(n) = 0.0;
    nd.S(n) = 0.0;
    nd.T(n) = 0.0;
    nd.R(n) = 0.0;
    nd.P(n) = 0.0;
  }
  // Start values of the forward elimination and of the back substitution.
  for (int n = 1; n <= 2; ++n) {
    nd.RCA(n) = 0.0;
    nd.RCB(n) = 0.0;
    nd.RCC(n) = 0.0;
  }
  nd.Y(last - 1) = 0.0;
  nd.Y(last) = 0.0;
}

}  // namespace kerlan
