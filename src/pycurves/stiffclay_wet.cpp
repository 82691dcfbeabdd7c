// Stiff clay with free water, static or cyclic: the model of soil code 2. The resistance of
// the wedge grows with depth up to the flow around the element; the static curve softens
// past its peak, the cyclic curve peaks at Ac pc and falls to a residual.
#include <array>
#include <cmath>

#include "pycurves/frame.h"
#include "pycurves/generators.h"
#include "pycurves/lookups.h"
#include "pycurves/models.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr ModelForm kForm{R"(TR21,2F20.3)", R"(I5,TR1,1P,E10.3,TR1,1P,E10.3)"};

constexpr const char* kHeading =
    R"(//TR9,"DEPTH BELOW GS",TR6,"DIAM",TR8,"C",TR9,"CAVG",TR4,"GAMMA AVG",TR6,"E50"/TR15,A2,TR13,A2,TR5,2(A3,A1,2A2,A1,TR2),A3,A1,2A2,A1/TR9,F10.2,TR5,F10.3,3(TR1,1P,E10.2),1P,E12.4)";

// The coefficients of the static (As) and the cyclic (Ac) resistance over x/b.
constexpr std::array<double, 6> kAsGrid = {0, 1, 2, 3, 4, 5};
constexpr std::array<double, 6> kAs = {double(0.223f), double(0.46f), double(0.55f),
                                       double(0.59f),  double(0.60f), double(0.60f)};
constexpr std::array<double, 4> kAcGrid = {0, 1, 2, 3};
constexpr std::array<double, 4> kAc = {double(0.20f), double(0.29f), double(0.30f), double(0.30f)};

constexpr double kWedge = double(2.83f);  // growth of the wedge resistance with ca x

double ASFAC(const Kerlan& k, double x) {
  return table_at(kAsGrid, kAs, 6, x / k.epinp.WP);
}
double ACFAC(const Kerlan& k, double x) {
  return table_at(kAcGrid, kAc, 4, x / k.epinp.WP);
}

// The large-deflection resistance as a share of pc: static, cyclic, and 0 for any other
// loading code.
double large_deflection_share(i32 kload, double As, double Ac) {
  if (kload == 1) return double(1.225f) * std::sqrt(As) - double(0.411f) - 0.75 * As;
  if (kload == 0) return double(0.936f) * Ac - double(0.418f) * As;
  return 0.0;
}

class StiffClayWet : public CurveModel {
 public:
  StiffClayWet() : CurveModel(kForm) {}

  // Strength, average strength, average unit weight and E50 at the excavation-side depth.
  // The average strength of the first layer is that of its strength line from the top; a
  // lower layer averages the strengths of its own stations.
  void values(Kerlan& k, const Side& st) override {
    if (st.side != 1) return;
    const SOILPR& sp = k.soilpr;
    const double x = sp.XSTA(st.s);
    const double c_before = c_;
    c_ = STRGAT(k, x);
    if (st.L == 1) {
      ca_ = CAVGAT(k, x, 1);
    } else if (st.first) {
      sum_ = 0.0;
      ca_ = c_;
    } else {
      sum_ += (c_before + c_) / 2 * st.dX;
      const double span = x - sp.XSTA(sp.ISTA1(st.L));
      // Stations of one depth average over nothing: the strength there.
      ca_ = span != 0.0 ? sum_ / span : c_;
    }
    gamma_ = GAVGAT(k, x);
    e50_ = E50AT(k, x);
    ks_ = sp.KSUBPY(st.L);
    k.eqcur.CEQ = c_;
    k.eqcur.CAEQ = ca_;
    k.eqcur.GAMEQ = gamma_;
  }

  // The depth at which the wedge resistance of the layer alone, times its large-deflection
  // share, integrated from the top in 40 steps, equals R.
  double equivalent_depth(Kerlan& k, i32, double R) override {
    const EQCUR& e = k.eqcur;
    const double b = e.BEQ, c = e.CEQ, ca = e.CAEQ, gamma = e.GAMEQ;
    const i32 kload = k.runcom.KLOAD;
    const double xt = (11 * c - 2 * ca) * b / (gamma * b + kWedge * ca);
    double share = 0.0;
    auto amount = [&](double z, double h) {
      if (kload == 0 || kload == 1) share = large_deflection_share(kload, ASFAC(k, z), ACFAC(k, z));
      return (2 * ca * b + (gamma * b + kWedge * ca) * z) * h * share;
    };
    return stepped_depth(R, xt, 40, amount, [&] { return 11 * b * c * share; });
  }

  double offset(Kerlan& k, const Side& st) override { return clay_offset(k, st, c_); }

  void curve(Kerlan& k, const Side& st, Curve& pts) override {
    heading(k, st);
    const double x = st.z;
    const double As = ASFAC(k, x), Ac = ACFAC(k, x);
    ultimate(k, st, x);
    if (st.side == 1) pc1_.next(pc_);
    share_ = large_deflection_share(k.runcom.KLOAD, As, Ac);
    const double y50 = e50_ * scale_width(k, st.b);
    const double line = ks_ * x;  // the initial line ks x y limits every point
    if (k.runcom.KLOAD == 1)
      static_curve(pts, As, y50);
    else
      cyclic_curve(pts, As, Ac, y50);
    for (CurvePoint& pt : pts) pt.p = capped(pt.p, line * pt.y);
  }

  double layer_integral(Kerlan&, const Side& st) override { return pc1_.mean() * share_ * st.dX; }

 private:
  void heading(Kerlan& k, const Side& st) {
    const ULABELS& u = k.runcom.ULABEL;
    write_layout(k.files.out, kHeading,
                 {u.ULENS, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,
                  u.USQ,   u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,  u.USQ,
                  u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,  u.UCUB,  report_depth(k, st.X),
                  st.b,    c_,      ca_,     gamma_,  e50_});
  }

  // pc: the lesser of the wedge (reduced on the excavation side of a slope) and the flow
  // around the element; for closely spaced elements the resistance of a continuous wall.
  void ultimate(Kerlan& k, const Side& st, double x) {
    const double b = st.b;
    double pct = 2 * ca_ * b + gamma_ * b * x + kWedge * ca_ * x;
    const double theta = slope_radians(k);
    if (st.side == 1 && std::fabs(theta) > 1e-20) pct = pct * slope_factor(theta);
    const double pcd = 11 * c_ * b;
    pc_ = capped(pct, pcd);
    if (closely_spaced(k)) pc_ = continuous_wall(k, st, gamma_, c_);
  }

  // Deflections by steps of 0.5 As y50 up to 6 As y50, of 4 As y50 up to 18 As y50, and a
  // last point at 200 As y50; the branches compare the summed deflections.
  void static_curve(Curve& pts, double As, double y50) const {
    const double pc = pc_;
    double y = 0.0;
    for (int j = 1; j <= kCurvePoints; ++j) {
      if (j >= 2 && j <= 13) y = y + 0.5 * As * y50;
      if (j >= 14 && j <= 16) y = y + 4 * As * y50;
      if (j == 17) y = 200 * As * y50;
      double p = 0.0;
      if (y <= As * y50)
        p = 0.5 * pc * std::pow(y / y50, 0.5);
      else if (y <= 6 * As * y50)
        p = pc *
            (0.5 * std::pow(y / y50, 0.5) - double(0.055f) * std::pow(y / (As * y50) - 1, 1.25));
      else if (y <= 18 * As * y50)
        p = 0.5 * pc * std::pow(6 * As, 0.5) - double(0.411f) * pc -
            0.0625 * pc * (y - 6 * As * y50) / y50;
      else
        p = 0.5 * pc * std::pow(6 * As, 0.5) - double(0.411f) * pc - 0.75 * As * pc;
      pts[j - 1] = {y, p};
    }
  }

  // Deflections by steps of 0.05 yp up to 0.6 yp, of 0.4 yp up to 1.8 yp, and a last point
  // at 20 yp, yp = 4.1 As y50.
  void cyclic_curve(Curve& pts, double As, double Ac, double y50) const {
    const double pc = pc_;
    const double yp = double(4.1f) * As * y50;
    double y = 0.0;
    for (int j = 1; j <= kCurvePoints; ++j) {
      if (j >= 2 && j <= 13) y = y + double(0.05f) * yp;
      if (j >= 14 && j <= 16) y = y + double(0.4f) * yp;
      if (j == 17) y = 20 * yp;
      double p = 0.0;
      if (y <= double(0.6f) * yp) {
        const double u = std::fabs((y - double(0.45f) * yp) / (double(0.45f) * yp));
        p = Ac * pc * (1 - std::sqrt(u) * (u * u));
      } else if (y <= double(1.8f) * yp) {
        p = double(0.936f) * Ac * pc - double(0.085f) * pc * (y - double(0.6f) * yp) / y50;
      } else {
        p = double(0.936f) * Ac * pc - double(0.102f) * pc * yp / y50;
      }
      pts[j - 1] = {y, p};
    }
  }

  double c_ = 0, ca_ = 0, gamma_ = 0, e50_ = 0, ks_ = 0;  // side 1 of the station
  double sum_ = 0;                                        // strength integral of the layer
  double pc_ = 0, share_ = 0;                             // the current side
  StationPair pc1_;  // pc of side 1 at this station and the one before
};

}  // namespace

std::unique_ptr<CurveModel> stiff_clay_wet_model() {
  return std::make_unique<StiffClayWet>();
}

void STFWPY(Kerlan& k, i32 K, i32 L) {
  StiffClayWet model;
  generate(k, K, L, model);
}

}  // namespace kerlan
