// Soft clay, static or cyclic: the model of soil code 1 and of every code outside 1..7.
#include <cmath>

#include "pycurves/frame.h"
#include "pycurves/generators.h"
#include "pycurves/lookups.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr ModelForm kForm{R"(TR1,TR20,2F20.3)", R"(I5,2(TR1,1P,E10.3))"};

constexpr const char* kHeading =
    R"(/TR9,"DEPTH BELOW GS",TR7,"DIAM",TR8,"C",TR7,"GAMMA AVG",TR6,"E50"/TR15,A2,TR13,A2,TR5,A3,A1,A2,A2,A1,TR2,A3,A1,A2,A2,A1)";
constexpr const char* kValues = R"(TR8,F10.2,TR6,F10.3,TR1,1P,E11.4,TR1,1P,E11.4,TR1,1P,E12.4)";
constexpr const char* kColumns = R"(/TR37,"Y,",A2,TR13,"P,",A3,A1,A2)";
constexpr const char* kSmallDeflection =
    R"(/TR29,"**** WARNING ****"/TR5,"DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM"/TR5,"USED A SOIL MODULUS OF ",D12.4)";

// The deflections of the points in units of 8 y50.
constexpr float kPointFactor[kCurvePoints] = {0.0f,  0.00025f, 0.0025f, 0.0075f, 0.02f, 0.04f,
                                              0.06f, 0.1f,     0.15f,   0.225f,  0.3f,  0.4f,
                                              0.5f,  0.65f,    0.8f,    1.0f,    1.2f};
constexpr double kThird = double(1.0f / 3.0f);
constexpr double kTwoThirds = double(2.0f / 3.0f);
constexpr double kCyclic = double(0.72f);  // the cyclic plateau, a share of pu

class SoftClay : public CurveModel {
 public:
  SoftClay() : CurveModel(kForm) {}

  void enter(Kerlan& k) override { k.runcom.YMIN = double(1e-14f); }

  // Strength, average unit weight and E50 at the excavation-side depth of the station.
  void values(Kerlan& k, const Side& st) override {
    if (st.side != 1) return;
    const double x = k.soilpr.XSTA(st.s);
    c_ = STRGAT(k, x);
    gamma_ = x >= k.soilpr.XSURF ? GAVGAT(k, x) : 0.0;
    e50_ = E50AT(k, x);
    k.eqcur.CEQ = c_;
    k.eqcur.GAMEQ = gamma_;
  }

  // The depth at which the resistance of the layer alone, from its top, equals R.
  double equivalent_depth(Kerlan& k, i32, double R) override {
    const EQCUR& e = k.eqcur;
    const double b = e.BEQ, c = e.CEQ, gamma = e.GAMEQ;
    const double xr = 6 * b * c / (b * gamma + 0.5 * c);
    double pd = 9 * b * c;
    double Rr = 0.0;
    if (k.runcom.KLOAD != 0) {
      Rr = ((0.5 * b * gamma + 0.25 * c) * xr + 3 * b * c) * xr;
    } else {
      pd = pd * kCyclic;
      Rr = kCyclic * (b * (xr * xr) * gamma / 3 + 1.5 * xr * b * c + (xr * xr) * c / 6);
    }
    if (R > Rr) return xr + (R - Rr) / pd;
    const double A = 0.5 * b * gamma + 0.25 * c;
    const double B = 3 * b * c;
    return (std::sqrt(B * B + 4 * A * R) - B) * 0.5 / A;
  }

  double offset(Kerlan& k, const Side& st) override { return clay_offset(k, st, c_); }

  void curve(Kerlan& k, const Side& st, Curve& pts) override {
    heading(k, st);
    ultimate(k, st);
    RUNCOM& rc = k.runcom;
    const double b = st.b;
    y50_ = 2.5 * e50_ * scale_width(k, b);
    ki_ = 0.5 * pu_ * std::pow(y50_ / rc.YMIN, kTwoThirds) / y50_;
    xr_ = 6 * b * c_ / (0.5 * c_ + gamma_ * b);
    if (xr_ < rc.TOLZ6) xr_ = b;
    pc_ = kCyclic * pu_;
    pr_ = pc_ * st.z / xr_;
    z_ = st.z;
    for (int j = 0; j < kCurvePoints; ++j) {
      const double y = double(kPointFactor[j]) * 8 * y50_;
      pts[j] = {y, resistance(k, y)};
    }
  }

  double layer_integral(Kerlan& k, const Side& st) override {
    if (k.runcom.KLOAD == 1) return pu_ * st.dX;
    if (k.runcom.KLOAD == 0) return (z_ >= xr_ ? pc_ : pr_) * st.dX;
    return 0.0;
  }

  void after_point(Kerlan& k, const Side&, int j, const CurvePoint& w) override {
    if (w.y < k.runcom.YMIN && j >= 2) write_layout(k.files.out, kSmallDeflection, {ki_});
  }

 private:
  void heading(Kerlan& k, const Side& st) {
    TextOut& out = k.files.out;
    const ULABELS& u = k.runcom.ULABEL;
    write_layout(out, kHeading,
                 {u.ULENS, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW, u.USQ, u.UFOR3, u.USLSH,
                  u.ULEN2, u.UPOW, u.UCUB});
    write_layout(out, kValues, {report_depth(k, st.X), st.b, c_, gamma_, e50_});
    write_layout(out, kColumns, {u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2});
  }

  // The ultimate resistance pu: the bearing capacity factor at z (reduced on the excavation
  // side of a slope rising away from the wall), limited to 9; for closely spaced elements
  // the resistance of a continuous wall.
  void ultimate(Kerlan& k, const Side& st) {
    const double b = st.b, z = st.z;
    double Np = c_ > 0 ? 3 + gamma_ * z / c_ + 0.5 * z / b : 0.0;
    const double theta = slope_radians(k);
    if (theta > 0 && st.side == 1) {
      k.runcom.YMIN = 1e-14;
      if (std::fabs(theta) > 1e-20) Np = Np * slope_factor(theta);
    }
    pu_ = Np <= 9 ? Np * c_ * b : 9 * c_ * b;
    if (closely_spaced(k)) pu_ = continuous_wall(k, st, gamma_, c_);
  }

  // p at the deflection y of the unmultiplied curve.
  double resistance(const Kerlan& k, double y) const {
    const double y50 = y50_;
    if (y < k.runcom.YMIN) return ki_ * y;
    const double power = 0.5 * pu_ * std::pow(y / y50, kThird);
    if (y <= 3 * y50) return power;
    if (k.runcom.KLOAD == 1) return y <= 8 * y50 ? power : pu_;
    if (z_ >= xr_) return pc_;
    if (y <= 15 * y50) return pc_ + (y - 3 * y50) * (pr_ - pc_) / (12 * y50);
    return pr_;
  }

  double c_ = 0, gamma_ = 0, e50_ = 0;                           // side 1 of the station
  double pu_ = 0, y50_ = 0, ki_ = 0, xr_ = 0, pc_ = 0, pr_ = 0;  // the current side
  double z_ = 0;
};

}  // namespace

void SOFTPY(Kerlan& k, i32 K, i32 L) {
  SoftClay model;
  generate(k, K, L, model);
}

}  // namespace kerlan
