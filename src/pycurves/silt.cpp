// Silt, a soil with cohesion and friction, static or cyclic: the model of soil code 5. The
// friction part is the sand model's at the resistance depth; a cohesion part of the clay
// kind adds to the resistance at b/60. Each curve takes one of three point schemes: the
// four pieces of the sand curve, a line k z y met by the line through (b/60, pm) below
// 3b/80, or the line k z y straight up to the ultimate resistance.
#include <cmath>

#include "pycurves/frame.h"
#include "pycurves/frictional.h"
#include "pycurves/generators.h"
#include "pycurves/lookups.h"
#include "pycurves/models.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr ModelForm kForm{R"(TR21,2E20.3)", R"(I5,2(TR2,E10.3))", true, true, EqDepth::Every};

// The last column, headed "Pu" and phi (0xED in code page 437), holds ps.
constexpr const char* kHeading =
    R"(//TR5,"DEPTH",TR6,"DIAM",TR6,"PHI",TR2,"GAMMA AVG",TR8,"A",TR9,"B",TR5,"Puc",TR7,"Pu)"
    "\xED"
    R"("/TR7,A2,TR8,A2,TR12,A3,A1,A2,A2,A1/2F10.2,F10.1,1P,E10.3,0P,2F10.2,1P,2E10.3//TR37,"Y",TR19,"P"/TR37,A2,TR16,A3,A1,A2)";

// Wall friction of the passive wedge of a continuous wall: 10 degrees.
constexpr double kWallFriction = double(0.17453332f);
constexpr double kCosWallFriction = 0.9848076840296858;

class Silt : public CurveModel {
 public:
  Silt() : CurveModel(kForm) {}

  void enter(Kerlan& k) override {
    k.runcom.PI = 3.141592653589793;
    k.runcom.YMIN = 1e-14;
    set_xbgrid(k);
  }

  // Average unit weight, friction angle and cohesion at the excavation-side depth; the
  // active coefficient of the wedge is the sloping one on both sides.
  void values(Kerlan& k, const Side& st) override {
    if (st.side == 1) {
      const double x = k.soilpr.XSTA(st.s);
      gamma_ = GAVGAT(k, x);
      phi_ = PHIAT(k, x);
      c_ = STRGAT(k, x);
    }
    w_ = wedge_of(k, phi_);
    theta_ = std::fabs(slope_radians(k));
    Kaw_ = w_.Ka;
    if (theta_ > double(1e-10f)) {
      const double ct = std::cos(theta_), cp = std::cos(phi_);
      const double r = std::sqrt(ct * ct - cp * cp);
      Kaw_ = ct * (ct - r) / (ct + r);
    }
    k.eqcur.CEQ = c_;
    store_wedge(k, w_, gamma_, Kaw_);
  }

  // The depth at which the cohesion part and A times the wedge resistance of the layer
  // alone, integrated from the top in 50 steps, equal R; below xt the flow at the station's
  // own depth and 9 c b.
  double equivalent_depth(Kerlan& k, i32, double R) override {
    const EQCUR& e = k.eqcur;
    const double b = e.BEQ, c = e.CEQ, gamma = e.GAMEQ;
    const FrictionDepth d = friction_depth(k);
    auto amount = [&](double z, double h) {
      const double Av = equivalent_depth_coefficient(k, z);
      return ((gamma * b + 0.5 * c) * z +
              Av * (d.C1 * z / b + d.C2 * ((z / b) * (z / b))) * gamma * (b * b) + 3 * b * c) *
             h;
    };
    auto deep = [&] { return double(0.88f) * e.ZEQ * d.Cd * gamma * (b * b) / b + 9 * b * c; };
    return stepped_depth(R, d.xt, 50, amount, deep);
  }

  double offset(Kerlan& k, const Side& st) override {
    const double cb = 2 * c_ * std::sqrt(w_.Ka) * st.b;
    const double qt = QTABAT(k, st.ZW) / k.pymod.SOVB - cb;
    const double q = qt > -cb ? qt : -cb;
    return q < double(1e-5f) ? 0.0 : q;
  }

  void curve(Kerlan& k, const Side& st, Curve& pts) override {
    const double b = st.b, z = st.z;
    const double bs = scale_width(k, b);
    const double theta = theta_;
    const double fs = slope_factor(theta);
    const bool wall = closely_spaced(k);

    // Friction part: wedge (its sloping form only in front of a rising excavation), flow.
    double pst = st.side == 1 && theta > 1e-15 && slope_radians(k) > k.runcom.YMIN
                     ? sloping_wedge_resistance(w_, gamma_, z, b, Kaw_, theta)
                     : wedge_resistance(w_, gamma_, z, b, Kaw_);
    const double psd = flow_resistance(w_, gamma_, z, b);
    if (theta > double(1e-10f) && 1 + std::tan(theta) * std::tan(w_.beta) <= double(1e-10f))
      pst = psd;
    double ps = capped(pst, psd);
    double Kp = 0.0;
    if (wall) {
      const double delta = st.side == 1 ? theta : 0.0;
      Kp = passive_coefficient(phi_, kCosWallFriction, std::sin(phi_ + kWallFriction), delta);
      ps = st.side == 1 ? b * (st.X - k.soilpr.XSURF) * gamma_ * Kp : OVBAT(k, st.X) * Kp * b;
    }

    // Cohesion part, of the clay kind.
    double Np = 3 + gamma_ * z / c_ + 0.5 * z / b;
    if (st.side == 1 && theta > 1e-20) Np = Np * fs;
    double Puc = Np < 9 ? Np * c_ * b : 9 * c_ * b;
    if (wall) {
      Puc = 2 * c_ * std::sqrt(Kp) * b;
      if (st.side == 1 && theta > 1e-20) Puc = Puc * fs;
    }

    const bool statics = k.runcom.KLOAD == 1;
    const double A = ABCOEF(k, z, statics ? ASTAT : ACYCL);
    const double B = ABCOEF(k, z, statics ? BSTAT : BCYCL);
    const double Puphi = A * ps;
    if (st.side == 1) pu1_.next(Puphi);

    const ULABELS& u = k.runcom.ULABEL;
    write_layout(
        k.files.out, kHeading,
        {u.ULENS, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW, u.UCUB, report_depth(k, st.X), b,
         phi_ * 180 / k.runcom.PI, gamma_, A, B, Puc, ps, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2});

    PieceCurve c;
    c.pu = Puphi;
    c.pm = 1.5 * ps + Puc;
    c.yu = 3 * bs / 80;
    c.ym = bs / 60;
    c.kz = k.soilpr.KSUBPY(st.L) * z;
    if (!(z > 0)) {
      // No depth to resist with: no resistance, at the deflections of the first scheme.
      c.yk = 2 * bs;
      c.place(pts);
      for (CurvePoint& pt : pts) pt.p = 0.0;
      return;
    }
    choose_scheme(c);
    if (scheme_ == 2)
      line_scheme(c, pts);
    else if (scheme_ == 3)
      bilinear_scheme(c, pts);
    else
      piece_scheme(c, pts);
  }

  double layer_integral(Kerlan&, const Side& st) override { return pu1_.mean() * st.dX; }
  // The part of the layer below its last station, at the resistance of that station.
  double layer_tail(Kerlan& k, const Side& st) override {
    return (k.soilpr.ZBOTPY(st.L) - k.soilpr.XSTA(st.s)) * pu1_.now;
  }

 private:
  // Scheme 1 when the parabola meets k z y below ym; else scheme 2 when the line through
  // (ym, pm) meets k z y between ym and yu; else scheme 3 when k z y reaches the ultimate
  // resistance only at or past yu, scheme 1 before it. A curve whose values decide none of
  // these keeps the scheme of the curve before.
  void choose_scheme(PieceCurve& c) {
    c.form(true);
    if (c.yk >= 0 && c.yk < c.ym) {
      scheme_ = 1;
      return;
    }
    y2_ = (c.pm - c.m * c.ym) / (c.kz - c.m);
    if (c.ym <= y2_ && y2_ < c.yu) {
      scheme_ = 2;
      return;
    }
    yp_ = c.pu / c.kz;
    if (c.yu <= yp_) scheme_ = 3;
    if (c.yu > yp_) scheme_ = 1;
  }

  // The four pieces of the sand curve, each piece up to and including its end.
  static void piece_scheme(PieceCurve& c, Curve& pts) {
    c.fit_initial_slope();
    c.place(pts);
    for (CurvePoint& pt : pts) {
      const double y = pt.y;
      double p = 0.0;
      if (y <= c.yk)
        p = c.kz * y;
      else if (y <= c.ym)
        p = c.C * std::pow(y, 1 / c.n);
      else if (y <= c.yu)
        p = c.pm + c.m * (y - c.ym);
      else
        p = c.pu;
      pt.p = capped(p, c.kz * y);
    }
  }

  // The line k z y up to y2, then the line of slope m up to yu, then the ultimate
  // resistance. y2 is held twice and 0.75 y2 not at all.
  void line_scheme(const PieceCurve& c, Curve& pts) const {
    constexpr double kShare[8] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.875, 1, 1};
    const double y2 = y2_, yu = c.yu;
    pts[0].y = 0.0;
    for (int j = 0; j < 8; ++j) pts[1 + j].y = y2 * kShare[j];
    for (int j = 1; j <= 5; ++j) pts[8 + j].y = y2 + (yu - y2) * j / 6;
    pts[14].y = yu;
    pts[15].y = double(1.1f) * yu;
    pts[16].y = double(1.2f) * yu;
    for (CurvePoint& pt : pts) {
      const double y = pt.y;
      double p = 0.0;
      if (y <= y2)
        p = c.kz * y;
      else if (y <= yu)
        p = c.kz * y2 + c.m * (y - y2);
      else
        p = c.pu;
      pt.p = capped(p, c.kz * y);
    }
  }

  // The line k z y up to yp, where it reaches the ultimate resistance, then flat.
  void bilinear_scheme(const PieceCurve& c, Curve& pts) const {
    constexpr float kBeyond[4] = {1.05f, 1.1f, 1.15f, 1.2f};
    const double yp = yp_;
    pts[0].y = 0.0;
    for (int j = 1; j <= 11; ++j) pts[j].y = yp * j / 12;
    pts[12].y = yp;
    for (int j = 0; j < 4; ++j) pts[13 + j].y = double(kBeyond[j]) * yp;
    for (CurvePoint& pt : pts) {
      const double y = pt.y;
      const double p = y <= yp ? c.kz * y : c.pu;
      pt.p = capped(p, c.kz * y);
    }
  }

  double gamma_ = 0, phi_ = 0, c_ = 0;  // side 1 of the station
  Wedge w_;
  double theta_ = 0, Kaw_ = 0;
  int scheme_ = 1;  // the scheme of the curve before (the first until a curve decides)
  double y2_ = 0, yp_ = 0;
  StationPair pu1_;  // Pu-phi of side 1 at this station and the one before
};

}  // namespace

std::unique_ptr<CurveModel> silt_model() {
  return std::make_unique<Silt>();
}

void SILTPY(Kerlan& k, i32 K, i32 L) {
  Silt model;
  generate(k, K, L, model);
}

}  // namespace kerlan
