// Sand, static or cyclic: the model of soil code 4. The ultimate resistance is the lesser of
// the passive wedge and the flow around the element, scaled by A; the curve rises along
// k z y, bends on a parabola to B ps at b/60 and runs straight to A ps at 3b/80.
#include <cmath>

#include "pycurves/frame.h"
#include "pycurves/frictional.h"
#include "pycurves/generators.h"
#include "pycurves/lookups.h"
#include "pycurves/models.h"
#include "shared/constants.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr ModelForm kForm{R"(TR21,2F20.3)", R"(I5,TR1,1P,E10.3,TR1,1P,E10.3)"};

// The heading with the wedge and the flow resistance, and for closely spaced elements with
// the resistance of the continuous wall.
constexpr const char* kHeading =
    R"(//TR11,"DEPTH BELOW GS",TR2,"DIAM",TR3,"PHI",TR2,"GAMMA AVG",TR4,"A",TR5,"B",TR5,"PCT",TR7,"PCD"/TR17,A2,TR9,A2,TR9,A3,A1,A2,A2,A1/TR10,F10.2,TR4,2F7.2,1P,E9.2,TR2,0P,F5.2,TR1,F5.2,1P,2E9.2//TR38,"Y",TR19,"P"/TR38,A2,TR15,A3,A1,A2)";
constexpr const char* kHeadingWall =
    R"(//TR11,"DEPTH BELOW GS",TR2,"DIAM",TR3,"PHI",TR2,"GAMMA AVG",TR4,"A",TR5,"B",TR5,"PC "/TR17,A2,TR9,A2,TR9,A3,A1,A2,A2,A1/TR10,F10.2,TR4,2F7.2,1P,E9.2,TR2,0P,F5.2,TR1,F5.2,1P,E9.2//TR38,"Y",TR19,"P"/TR38,A2,TR15,A3,A1,A2)";

class Sand : public CurveModel {
 public:
  Sand() : CurveModel(kForm) {}

  void enter(Kerlan& k) override {
    k.runcom.PI = kPi;
    set_xbgrid(k);
  }

  // Average unit weight and friction angle at the excavation-side depth.
  void values(Kerlan& k, const Side& st) override {
    if (st.side != 1) return;
    const double x = k.soilpr.XSTA(st.s);
    gamma_ = GAVGAT(k, x);
    w_ = wedge_of(k, PHIAT(k, x));
    store_wedge(k, w_, gamma_, w_.Ka);
  }

  // The depth at which A times the wedge resistance of the layer alone, integrated from
  // the top in 100 steps, equals R; below xt the flow at the station's own depth.
  double equivalent_depth(Kerlan& k, i32, double R) override {
    const EQCUR& e = k.eqcur;
    const double b = e.BEQ, gamma = e.GAMEQ;
    const FrictionDepth d = friction_depth(k);
    auto amount = [&](double z, double h) {
      return (d.C1 * z / b + d.C2 * ((z / b) * (z / b))) * gamma * (b * b) * h *
             equivalent_depth_coefficient(k, z);
    };
    auto deep = [&] { return double(0.88f) * e.ZEQ * d.Cd * gamma * (b * b) / b; };
    return stepped_depth(R, d.xt, 100, amount, deep);
  }

  double offset(Kerlan& k, const Side& st) override {
    const double qt = QTABAT(k, st.ZW) / k.pymod.SOVB;
    const double q = qt > 0 ? qt : 0.0;
    return q < double(1e-5f) ? 0.0 : q;
  }

  void curve(Kerlan& k, const Side& st, Curve& pts) override {
    const double b = st.b, z = st.z;
    const double bs = scale_width(k, b);
    const double theta = std::fabs(slope_radians(k));
    const bool sloping = st.side == 1 && theta > 1e-15;
    const double pst = sloping ? sloping_wedge_resistance(w_, gamma_, z, b, w_.Ka, theta)
                               : wedge_resistance(w_, gamma_, z, b, w_.Ka);
    const double psd = flow_resistance(w_, gamma_, z, b);
    double ps = capped(pst, psd);
    const bool wall = closely_spaced(k);
    if (wall) {
      // A continuous wall: the passive wedge with wall friction phi/2, at the real depth.
      const double phi = w_.phi;
      const double Kp =
          passive_coefficient(phi, std::cos(phi / 2), std::sin(3 * phi / 2), sloping ? theta : 0.0);
      ps = st.side == 1 ? gamma_ * (st.X - k.soilpr.XSURF) * b * Kp : OVBAT(k, st.X) * b * Kp;
    }
    const bool statics = k.runcom.KLOAD == 1;
    const double A = ABCOEF(k, st.X, statics ? ASTAT : ACYCL);
    const double B = ABCOEF(k, st.X, statics ? BSTAT : BCYCL);
    const double pu = A * ps;
    if (st.side == 1) pu1_.next(pu);

    const ULABELS& u = k.runcom.ULABEL;
    const double deg = w_.phi * 180 / k.runcom.PI;
    const double depth = report_depth(k, st.X);
    if (wall)
      write_layout(k.files.out, kHeadingWall,
                   {u.ULENS, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW, u.UCUB, depth, b, deg,
                    gamma_, A, B, ps, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2});
    else
      write_layout(k.files.out, kHeading,
                   {u.ULENS, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW, u.UCUB, depth, b, deg,
                    gamma_, A, B, pst, psd, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2});

    PieceCurve c;
    c.pu = pu;
    c.pm = B * ps;
    c.yu = 3 * bs / 80;
    c.ym = bs / 60;
    c.kz = k.soilpr.KSUBPY(st.L) * z;
    if (z > 0) {
      c.form(false);
      c.fit_initial_slope();
    } else {
      c.yk = 2 * bs;
    }
    c.place(pts);
    for (CurvePoint& pt : pts) pt.p = z > 0 ? resistance(c, pt.y) : 0.0;
  }

  double layer_integral(Kerlan&, const Side& st) override { return pu1_.mean() * st.dX; }
  // The part of the layer below its last station, at the resistance of that station.
  double layer_tail(Kerlan& k, const Side& st) override {
    return (k.soilpr.ZBOTPY(st.L) - k.soilpr.XSTA(st.s)) * pu1_.now;
  }

 private:
  // p at y: the line k z y up to yk, the parabola up to ym, the straight line up to yu,
  // then pu; never above k z y.
  static double resistance(const PieceCurve& c, double y) {
    double p = 0.0;
    if (y >= c.yu)
      p = c.pu;
    else if (y >= c.ym)
      p = c.pm + c.m * (y - c.ym);
    else if (y > c.yk)
      p = c.C * std::pow(y, 1 / c.n);
    else
      p = c.kz * y;
    return capped(p, c.kz * y);
  }

  double gamma_ = 0;  // side 1 of the station
  Wedge w_;
  StationPair pu1_;  // pu of side 1 at this station and the one before
};

}  // namespace

std::unique_ptr<CurveModel> sand_model() {
  return std::make_unique<Sand>();
}

void SANDPY(Kerlan& k, i32 K, i32 L) {
  Sand model;
  generate(k, K, L, model);
}

}  // namespace kerlan
