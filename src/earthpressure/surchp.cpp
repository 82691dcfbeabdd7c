// Lateral pressure on the wall of point, line and strip surcharges behind it, summed over
// the surcharges of the problem at one depth.
#include <cmath>

#include "earthpressure/epress.h"

namespace kerlan {

namespace {

constexpr int kGrid = 200;  // depth points over the wall length
// Relative distance from which the point and line loads take their far forms.
constexpr double kNear = double(0.4f);
// Below this free height the pressures take their limits for a vanishing free height.
constexpr double kNoFreeHeight = double(1e-6f);

double sq(double x) {
  return x * x;
}
double cube(double x) {
  return x * x * x;
}

// The largest k in 1..200 whose grid depth k*delta lies strictly above zs; 0 when none.
int grid_point(double zs, double delta) {
  const auto above = [&](int k) { return double(k) * delta < zs; };
  int k = 0;
  if (delta > 0.0 && std::isfinite(delta)) {
    // The grid depths increase with k: start from the quotient and settle on the exact
    // comparisons (zs often lies on a grid depth, where the quotient may round either way).
    const double q = zs / delta;
    if (q >= kGrid)
      k = kGrid;
    else if (q >= 1.0)
      k = static_cast<int>(q);
    while (k < kGrid && above(k + 1)) ++k;
    while (k > 0 && !above(k)) --k;
    return k;
  }
  for (k = kGrid; k >= 1; --k)
    if (above(k)) return k;
  return 0;
}

double point_load(double q, double x, double d, double H) {
  if (H < kNoFreeHeight) {
    const double x2 = x * x, d2 = d * d;
    return x > 0.0 ? double(1.77f) * q * x2 * d2 / cube(x2 + d2) : 0.0;
  }
  const double m = x / H, n = d / H;
  const double m2 = m * m, n2 = n * n;
  if (m <= kNear) return ((n2 * (double(0.28f) * q)) / (H * H)) / cube(double(0.16f) + n2);
  return ((n2 * ((q * double(1.77f)) * m2)) / (H * H)) / cube(m2 + n2);
}

double line_load(double q, double x, double d, double H) {
  if (H < kNoFreeHeight) {
    const double x2 = x * x;
    return x > 0.0 ? 4.0 * q * x2 * d / (kPi * sq(x2 + d * d)) : 0.0;
  }
  const double m = x / H, n = d / H;
  const double m2 = m * m, n2 = n * n;
  if (m <= kNear) return ((n * (double(0.203f) * q)) / H) / sq(double(0.16f) + n2);
  return (((n * (4.0 * q)) * m2) / (H * kPi)) / sq(n2 + m2);
}

double strip_load(double q, double x, double b, double d, double H) {
  const double dd = H < kNoFreeHeight ? d : (d / H) * H;
  const double t1 = std::atan((x - b / 2) / dd);
  const double t2 = std::atan((x + b / 2) / dd);
  const double beta = t2 - t1;
  return ((beta - std::sin(beta) * std::cos(t1 + t2)) * (2 * q)) / kPi;
}

}  // namespace

void SURCHP(Kerlan& k, double z) {
  EPWORK& w = k.epwork;
  const SURLD& s = k.surld;
  if (s.NSUR <= 0) {
    w.QPRE = 0.0;
    return;
  }
  const double H = w.HFREW;
  const double delta = w.WLEN / 200.0;
  double sum = 0.0;
  for (i32 i = 1; i <= s.NSUR; ++i) {
    const double q = s.SQ(i) * s.SFAC(i);
    const int kd = grid_point(z + s.SYV(i), delta);
    if (kd == 0) continue;
    const double d = double(kd) * delta;
    switch (s.KSUR(i)) {
      case 2:
        sum += line_load(q, s.SXH(i), d, H);
        break;
      case 3:
        sum += strip_load(q, s.SXH(i), s.SBW(i), d, H);
        break;
      default:
        sum += point_load(q, s.SXH(i), d, H);
        break;
    }
  }
  w.QPRE = sum;
}

}  // namespace kerlan
