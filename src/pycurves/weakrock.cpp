// Weak rock: a straight line of slope Kir from the origin up to the knee ya, then the power
// curve (pur/2)(y/yrm)^0.25, limited to pur, at 17 fixed multiples of yrm. The resistance
// depth is measured from the top of the rock mass (the uppermost of a run of rock and
// weak-rock layers). Static and cyclic loading give the same curve. The model takes no
// equivalent depth, adds nothing to the layer integral and has no offset, slope factor or
// multiplier line; a zero strength stops the run.
#include <algorithm>
#include <cmath>

#include "pycurves/frame.h"
#include "pycurves/generators.h"
#include "pycurves/lookups.h"
#include "shared/soilcodes.h"
#include "textio/layout.h"
#include "textio/rterror.h"

namespace kerlan {

namespace {

constexpr ModelForm kForm{.row = R"(TR21,2E20.3)",
                          .record = R"(I5,2(TR2,E10.3))",
                          .multiplier_line = false,
                          .side_title = true,
                          .eqdep = EqDepth::None,
                          .zeroes_sumpu = false};

constexpr const char* kHeading =
    R"(//TR14,"DEPTH",TR5,"DIAM",TR7,"Qu",TR7," Eu ",TR3,"GAMMA AVG",TR6,"E50",TR7,"RQD"/TR16,A2,TR7,A2,TR4,3(A3,A1,A2,A2,A1,TR1),TR16,"%"/TR10,F10.2,F10.3,1P,3E10.2,1P,E12.3,0P,F9.3/TR37,"Y",TR19,"P"/TR37,A2,TR16,A3,A1,A2)";
constexpr const char* kZeroStrength =
    R"(/TR7,"--------------------WARNING----------------------"/TR7,"THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT"/TR7,"DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.")";

// The deflections of the points in units of yrm.
constexpr double kPointFactor[kCurvePoints] = {double(0.0005f),
                                               double(0.001f),
                                               double(0.003f),
                                               double(0.006f),
                                               double(0.009f),
                                               double(0.02f),
                                               double(0.04f),
                                               double(0.06f),
                                               double(0.08f),
                                               double(0.1f),
                                               0.25,
                                               0.5,
                                               0.75,
                                               1,
                                               4,
                                               8,
                                               12};
constexpr double kRqdFactor = double(0.006666667f);  // 2/3 of 1/100 per cent of RQD
constexpr double kDepthStep = double(1e-8f);         // keeps a station off a layer top
constexpr double kNoStrength = 1e-10;
constexpr double kYminFactor = 2e-5;

class WeakRock : public CurveModel {
 public:
  WeakRock() : CurveModel(kForm) {}

  void enter(Kerlan& k) override {
    if (k.runcom.CYCLES == 0) k.runcom.CYCLES = 1.0;
  }

  void values(Kerlan& k, const Side& st) override {
    k.runcom.YMIN = st.b * kYminFactor;
    const SOILPR& sp = k.soilpr;
    if (st.side == 1) {
      const double x = sp.XSTA(st.s);
      qu_ = STRGAT(k, x);
      rqd_ = GAMAT(k, x);
      krm_ = E50AT(k, x);
      gamma_ = GAVGAT(k, x);
      const double top_mean = (STRGAT(k, sp.ZTOPPY(st.L) + kDepthStep) + qu_) / 2;
      qa_ = st.L == 1 ? CAVGAT(k, x, 1) : top_mean;
      k.eqcur.CEQ = qu_;
      k.eqcur.CAEQ = top_mean;
      k.eqcur.GAMEQ = gamma_;
    }
    if (!st.first && qu_ < kNoStrength) {
      console_layout(k, kZeroStrength, {});
      plain_stop();
    }
    // The continuous wall of closely spaced elements needs the overburden of the backfill
    // side, which ends with the input layers.
    if (st.side == 2 && closely_spaced(k)) below_layers_stop(k, st.X);
  }

  void curve(Kerlan& k, const Side& st, Curve& pts) override {
    const SOILPR& sp = k.soilpr;
    const double b = st.b;
    const double alpha = 1 - kRqdFactor * rqd_;
    // Depth below the top of the rock mass.
    double xr = st.X + kDepthStep - sp.ZTOPPY(st.L);
    for (i32 up = st.L - 1; up >= 1 && soil_code(sp.IDSOIM(up)).rock; --up)
      xr = xr + (sp.ZBOTPY(up) - sp.ZTOPPY(up));
    const double eir = sp.KSUBPY(st.L);
    double kir = 500, pur = 0;
    if (xr <= 3 * b) {
      kir = 100 + (400 * xr) / (3 * b);
      pur = alpha * qa_ * (b + double(1.4f) * xr);
    } else {
      pur = double(5.2f) * alpha * qa_ * b;
    }
    const double Kir = kir * eir;
    const double yrm = krm_ * b;
    const double ya = std::pow((pur / 2) / (std::pow(yrm, 0.25) * Kir), 4.0 / 3.0);

    heading(k, st, eir);
    for (int j = 0; j < kCurvePoints; ++j) {
      const double y = kPointFactor[j] * yrm;
      const double p = y < ya ? Kir * y : std::min(pur, (pur / 2) * std::pow(y / yrm, 0.25));
      pts[j] = {y, p};
    }
  }

 private:
  void heading(Kerlan& k, const Side& st, double eir) {
    const ULABELS& u = k.runcom.ULABEL;
    double depth = st.X < double(1e-6f) ? 0.0 : st.X;
    if (k.runcom.IUNIT == 1) depth = depth / 12;
    write_layout(
        k.files.out, kHeading,
        {u.ULENS, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,  u.USQ,   u.UFOR3, u.USLSH, u.ULEN2,
         u.UPOW,  u.USQ,   u.UFOR3, u.USLSH, u.ULEN2, u.UPOW,  u.UCUB,  depth,   st.b,    qu_,
         eir,     gamma_,  krm_,    rqd_,    u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2});
  }

  double qu_ = 0, rqd_ = 0, krm_ = 0, gamma_ = 0, qa_ = 0;  // side 1 of the station
};

}  // namespace

void WROKPY(Kerlan& k, i32 K, i32 L) {
  WeakRock model;
  generate(k, K, L, model);
}

}  // namespace kerlan
