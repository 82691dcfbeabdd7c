// Active earth and water forces per unit width of every working layer above the excavation
// level, with their lines of action, and their two tables.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "earthpressure/epress.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr const char* kHeading =
    R"(//TR6,"**************************************************"/TR6,"*      ACTIVE EARTH PRESSURE OF EACH LAYER       *"/TR6,"**************************************************"//TR6," LAYER     PA1     Z1        PA2     Z2        PA3     Z3","        PA4")";
constexpr const char* kUnits = R"(TR6,"  NO",3(TR4,A4,A1,A2,TR1,TR3,A3),TR4,A4,A1,A2)";
constexpr const char* kRow = R"(TR6,I4,3(TR1,F10.2,TR1,F6.2),TR1,F10.2)";
constexpr const char* kWaterHeading =
    R"(//TR6,"**************************************************"/TR6,"*      ACTIVE WATER PRESSURE OF EACH LAYER       *"/TR6,"**************************************************"//TR6," LAYER    PW1     Z1       PW2      Z2                "/TR6,"  NO",TR4,A4,A1,A2,TR1,TR1,A3,TR5,A4,A1,A2,TR1,TR2,A3/)";
constexpr const char* kWaterRow = R"(TR6,I2,2(TR1,F10.2,TR1,F6.2))";
constexpr const char* kNegativeLine = "Net active pressure is negative.\n";
constexpr const char* kNegative = R"(//TR5,"Net active pressure is negative."/)";

// A surcharge of a kind acts from this magnitude on.
constexpr double kNoLoad = double(1e-4f);
// Relative distance from which the point and line loads take their far forms.
constexpr double kNear = double(0.4f);

double cube(double x) {
  return x * x * x;
}

// Force of the current surcharge over a layer from ztop to ztop + h: ten sub-steps, each
// taking the pressure at its lower end.
double surcharge_force(const EPWORK& w, double ztop, double h) {
  const double H = w.HFREW;
  const double dz = h / 10.0;
  const double m = w.XH / H;
  const double m2 = m * m;
  const double qp = w.QPOINT, ql = w.QLINE, qs = w.QSTRIP, b = w.BSTRIP;
  const auto point = [&](double z) {
    const double n = z / H, n2 = n * n;
    if (m <= kNear) return double(0.28f) * qp * n2 / cube(double(0.16f) + n2) / (H * H);
    return double(1.77f) * qp * m2 * n2 / cube(m2 + n2) / (H * H);
  };
  const auto line = [&](double z) {
    const double n = z / H, n2 = n * n;
    const double a = m <= kNear ? double(0.16f) + n2 : m2 + n2;
    if (m <= kNear) return double(0.203f) * ql * n / (a * a) / H;
    return double(1.273f) * ql * m2 * n / (a * a) / H;
  };
  const auto strip = [&](double z) {
    const double t1 = std::atan((w.XH + b / 2) / z);
    const double t2 = std::atan((w.XH - b / 2) / z);
    const double beta = t1 - t2;
    return double(0.6366f) * qs * (beta - std::sin(beta) * std::cos(t1 + t2));
  };

  double force = 0.0;
  const auto add = [&](auto p) {
    for (int j = 1; j <= 10; ++j) force += dz * p(ztop + j * dz);
  };
  if (qp > kNoLoad) add(point);
  if (ql > kNoLoad) add(line);
  if (qs > kNoLoad) add(strip);
  return force;
}

// The forces of layer L and its row.
void layer_forces(Kerlan& k, i32 L) {
  EPWORK& w = k.epwork;
  const double h = w.THK(L), sigma = w.SIGVP(L);
  const double ka = w.KA(L), amod = w.AMOD(L), coh = w.COH(L), sqka = w.SQKA(L);
  w.PA1(L) = h * ka * sigma * amod + surcharge_force(w, w.ZTOP(L), h);
  const double gam = w.LSUB(L) && w.LDRAIN(L) ? w.GAM(L) - w.GAMW : w.GAM(L);
  w.PA2(L) = 0.5 * ka * amod * (h * h) * gam;
  w.PA3(L) = -(2 * coh * sqka) * h * amod;
  w.Z1(L) = w.ZTOP(L) + 0.5 * h;
  w.Z2(L) = w.ZTOP(L) + 2 * h / 3.0;

  if (!(w.PA1(L) + w.PA3(L) >= 0.0)) {
    // Tension at the layer top: only the part below the depth of zero pressure acts. An
    // undrained layer in the water carries the total stress (START), at its bottom too.
    const double sigb =
        !w.LDRAIN(L) && w.LSUB(L) ? w.SIGVP(L) + w.GAM(L) * w.THK(L) : w.SIGVP(L + 1);
    const double pt = ka * sigma - 2 * coh * sqka;
    const double pb = ka * sigb - 2 * coh * sqka;
    const double hplus = pb == pt ? 0.0 : h * pb / (pb - pt);
    w.PA1(L) = w.PA2(L) = w.PA3(L) = 0.0;
    w.PA4(L) = pb > 0.0 ? 0.5 * amod * hplus * pb : 0.0;
    w.Z3(L) = w.ZTOP(L + 1) - hplus / 3.0;
  }

  const i32 iunit = k.runcom.IUNIT;
  write_layout(k.files.out, kRow,
               {L, w.PA1(L), shown_depth(iunit, w.Z1(L)), w.PA2(L), shown_depth(iunit, w.Z2(L)),
                w.PA3(L), shown_depth(iunit, w.Z3(L)), w.PA4(L)});
}

// The water forces of the drained layers from the backfill water table down to the
// excavation level.
void water_forces(Kerlan& k) {
  EPWORK& w = k.epwork;
  if (!(w.LW >= 1 && w.LW < w.LP)) return;
  const ULABELS& u = k.runcom.ULABEL;
  const i32 iunit = k.runcom.IUNIT;
  double top = 0.0;  // the sum of the thicknesses above the layer
  for (i32 L = 1; L < w.LW; ++L) {
    w.PW1(L) = w.PW2(L) = 0.0;
    top += w.THK(L);
  }
  write_layout(k.files.out, kWaterHeading,
               {u.UFOR4, u.USLSH, u.ULEN2, u.ULENS, u.UFOR4, u.USLSH, u.ULEN2, u.ULENS});
  for (i32 L = w.LW; L <= w.LP - 1; ++L) {
    w.KWATW = 1;
    const double h = w.THK(L), amod = w.AMOD(L);
    // The top is in the water when its depth is, within the tolerance of the working
    // layers (the sum of the thicknesses may miss the water table by a rounding).
    if (w.LDRAIN(L) && w.LSUB(L)) {
      w.PW1(L) = -std::max(0.0, top - w.DWTBW) * w.GAMW * h * amod;
      w.PW2(L) = -0.5 * w.GAMW * amod * (h * h);
      write_layout(
          k.files.out, kWaterRow,
          {L, -w.PW1(L), shown_depth(iunit, w.Z1(L)), -w.PW2(L), shown_depth(iunit, w.Z2(L))});
    } else {
      w.PW1(L) = w.PW2(L) = 0.0;
    }
    top += h;
  }
}

}  // namespace

void FORCES(Kerlan& k) {
  EPWORK& w = k.epwork;
  const ULABELS& u = k.runcom.ULABEL;
  const std::string_view ls = std::string_view(u.ULENS).substr(0, 3);
  write_layout(k.files.out, kHeading);
  write_layout(k.files.out, kUnits,
               {u.UFOR4, u.USLSH, u.ULEN2, ls, u.UFOR4, u.USLSH, u.ULEN2, ls, u.UFOR4, u.USLSH,
                u.ULEN2, ls, u.UFOR4, u.USLSH, u.ULEN2});
  for (i32 L = 1; L <= w.LP - 1; ++L) layer_forces(k, L);
  water_forces(k);

  double f = 0.0;
  for (i32 L = 1; L <= w.LP - 1; ++L)
    f += w.PA1(L) + w.PA2(L) + w.PA3(L) + w.PA4(L) - w.PW1(L) - w.PW2(L);
  if (f < double(1e-5f)) {
    k.console.write(kNegativeLine);
    write_layout(k.files.out, kNegative);
  }
}

}  // namespace kerlan
