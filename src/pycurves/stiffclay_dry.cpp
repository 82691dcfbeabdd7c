// Stiff clay without free water, static or cyclic: the model of soil code 3. A quarter-power
// curve up to pu at 16 y50; under cyclic loading every deflection grows with the logarithm
// of the number of load cycles.
#include <cmath>

#include "pycurves/frame.h"
#include "pycurves/generators.h"
#include "pycurves/lookups.h"
#include "pycurves/models.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr ModelForm kForm{R"(TR1,TR20,2F20.5)", R"(I5,TR1,1P,E10.3,TR1,1P,E10.3)"};

constexpr const char* kHeading =
    R"(//TR10,"DEPTH BELOW GS",TR5,"DIAM",TR8,"C",TR7,"CAVG",TR4,"GAMMA AVG",TR5,"E50"/TR16,A2,TR12,A2,TR5,3(A3,A1,A2,A2,A1,TR1)/TR10,F10.2,TR5,F10.3,1P,3E10.2,1P,E12.4/TR38,"Y",TR19,"P"/TR38,A2,TR15,A3,A1,A2)";

// The deflections of points 1 to 15 in units of yu = 16 y50.
constexpr float kPointFactor[15] = {0.0f,   1e-5f, 5e-5f,  1e-4f, 5e-4f, 1e-3f, 5e-3f, 0.01f,
                                    0.025f, 0.05f, 0.075f, 0.1f,  0.25f, 0.5f,  1.0f};

class StiffClayDry : public CurveModel {
 public:
  StiffClayDry() : CurveModel(kForm) {}

  // Strength, average strength of the layer from its top, average unit weight and E50 at
  // the excavation-side depth. The equivalent depth takes the strength at the station as
  // the average.
  void values(Kerlan& k, const Side& st) override {
    if (st.side != 1) return;
    const double x = k.soilpr.XSTA(st.s);
    c_ = STRGAT(k, x);
    ca_ = CAVGAT(k, x, st.L);
    gamma_ = GAVGAT(k, x);
    e50_ = E50AT(k, x);
    k.eqcur.CEQ = c_;
    k.eqcur.CAEQ = c_;
    k.eqcur.GAMEQ = gamma_;
  }

  // The depth at which the resistance of the layer alone, (3 b + 0.5 z) ca + gamma b z up
  // to xt and 9 c b below, integrated from the top equals R.
  double equivalent_depth(Kerlan& k, i32, double R) override {
    const EQCUR& e = k.eqcur;
    const double b = e.BEQ, c = e.CEQ, ca = e.CAEQ, gamma = e.GAMEQ;
    const double xt = (9 * c - 3 * ca) * b / (b * gamma + 0.5 * c);
    const double A = 0.5 * b * gamma + 0.25 * c;
    const double B = 3 * b * c;
    const double Rt = (A * xt + B) * xt;
    if (R > Rt) return xt + (R - Rt) / (9 * b * c);
    return (std::sqrt(B * B + 4 * A * R) - B) * 0.5 / A;
  }

  double offset(Kerlan& k, const Side& st) override { return clay_offset(k, st, c_); }

  void curve(Kerlan& k, const Side& st, Curve& pts) override {
    heading(k, st);
    ultimate(k, st);
    if (st.side == 1) pu1_.next(pu_);

    RUNCOM& rc = k.runcom;
    const double y50 = 2.5 * e50_ * scale_width(k, st.b);
    if (rc.KLOAD == 1) rc.CYCLES = 1.0;
    const double N = rc.KLOAD == 1 ? 1.0 : rc.CYCLES;
    const double yu = 16 * y50;
    const double ylast = 1.25 * y50 * (16 + double(9.6f) * std::log10(N));
    for (int j = 0; j < 15; ++j) pts[j].y = double(kPointFactor[j]) * yu;
    pts[15].y = (yu + ylast) / 2;
    pts[16].y = ylast;

    // Cyclic loading stretches the deflections of the static curve by k.
    const double stretch = 1 + double(0.6f) * std::log10(N);
    for (CurvePoint& pt : pts) {
      const double y = pt.y;
      if (y == 0)
        pt.p = 0.0;
      else if (rc.KLOAD == 0)
        pt.p = capped(pu_, 0.5 * pu_ * std::pow(y / (stretch * y50), 0.25));
      else
        pt.p = y <= yu ? 0.5 * pu_ * std::pow(y / y50, 0.25) : pu_;
    }
  }

  double layer_integral(Kerlan&, const Side& st) override { return pu1_.mean() * st.dX; }

 private:
  void heading(Kerlan& k, const Side& st) {
    const ULABELS& u = k.runcom.ULABEL;
    write_layout(k.files.out, kHeading,
                 {u.ULENS, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,
                  u.USQ,   u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,  u.USQ,
                  u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,  u.UCUB,  report_depth(k, st.X),
                  st.b,    c_,      ca_,     gamma_,  e50_,    u.ULEN2,
                  u.UFOR3, u.USLSH, u.ULEN2});
  }

  // pu at z with the average strength (reduced on the excavation side of a slope of either
  // sign), limited by 9 c b with the strength at the station; for closely spaced elements
  // the resistance of a continuous wall.
  void ultimate(Kerlan& k, const Side& st) {
    const double b = st.b, z = st.z;
    double pu = (0.5 * z + 3 * b) * ca_ + gamma_ * b * z;
    const double theta = slope_radians(k);
    if (st.side == 1 && std::fabs(theta) > 1e-20) pu = pu * slope_factor(theta);
    pu_ = capped(pu, 9 * c_ * b);
    if (closely_spaced(k)) pu_ = continuous_wall(k, st, gamma_, c_);
  }

  double c_ = 0, ca_ = 0, gamma_ = 0, e50_ = 0;  // side 1 of the station
  double pu_ = 0;                                // the current side
  StationPair pu1_;                              // pu of side 1 at this station and the one before
};

}  // namespace

std::unique_ptr<CurveModel> stiff_clay_dry_model() {
  return std::make_unique<StiffClayDry>();
}

void STFNPY(Kerlan& k, i32 K, i32 L) {
  StiffClayDry model;
  generate(k, K, L, model);
}

}  // namespace kerlan
