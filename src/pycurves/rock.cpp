// Rock: a steep line up to ya, a flatter line that would reach b su at yu, and the residual
// resistance of the overburden beyond yu. Static and cyclic loading give the same curve.
// The model takes no equivalent depth, adds nothing to the layer integral, has no offset,
// slope factor or closely-spaced branch, and writes report lines of its own in place of the
// side title and of the multiplier line.
#include "pycurves/frame.h"
#include "pycurves/generators.h"
#include "pycurves/lookups.h"
#include "pycurves/multipliers.h"
#include "textio/layout.h"

namespace kerlan {

namespace {

constexpr ModelForm kForm{.row = R"(TR1,TR20,2D20.3)",
                          .record = R"(I5,TR1,1P,2E10.3)",
                          .multiplier_line = false,
                          .side_title = false,
                          .eqdep = EqDepth::None,
                          .zeroes_sumpu = false};

constexpr const char* kHeading[2] = {
    R"(//TR17,"DEPTH-EXCAVATION SIDE",TR5,"DIAM",TR8,"C",TR7/TR30,A2,TR12,A2,TR5,A3,A1,A2,A2,A1,TR1/TR24,F10.2,TR5,F10.3,1P,E10.1/TR38,"Y",TR19,"P"/TR38,A2,TR15,A3,A1,A2)",
    R"(//TR17,"DEPTH-BACKFILL SIDE  ",TR5,"DIAM",TR8,"C",TR7/TR30,A2,TR12,A2,TR5,A3,A1,A2,A2,A1,TR1/TR24,F10.2,TR5,F10.3,1P,E10.1/TR38,"Y",TR19,"P"/TR38,A2,TR15,A3,A1,A2)"};

constexpr double kInitialSlope = 2000;  // kir = 2000 su
constexpr double kSecondSlope = 100;    // slope of the second line: 100 su
constexpr double kKnee = double(0.0004f);
constexpr int kSteps = 15;  // equal steps from 0 up to yu
constexpr double kResidual = 0.5;

class Rock : public CurveModel {
 public:
  Rock() : CurveModel(kForm) {}

  void enter(Kerlan& k) override { k.runcom.YMIN = double(1e-14f); }

  // Half the strength and the average unit weight at the excavation-side depth.
  void values(Kerlan& k, const Side& st) override {
    if (st.side != 1) return;
    const double x = k.soilpr.XSTA(st.s);
    su_ = STRGAT(k, x) / 2;
    gamma_ = GAVGAT(k, x);
    k.eqcur.CEQ = su_;
    k.eqcur.GAMEQ = gamma_;
  }

  void curve(Kerlan& k, const Side& st, Curve& pts) override {
    const SOILPR& sp = k.soilpr;
    const double b = st.b, su = su_;
    // The depth below the ground surface of the side, in the length unit of the curves.
    double D = sp.XSTA(st.s) - sp.XSURF;
    if (st.side == 2) D = D + sp.HEXC;
    heading(k, st, D);

    const double kir = kInitialSlope * su;
    const double ya = kKnee * b;
    const double pa = kir * ya;
    const double yu = (b * su - pa) / (kSecondSlope * su) + ya;
    const double step = yu / kSteps;
    double y = 0.0;
    for (int j = 0; j < kCurvePoints; ++j) {
      double p = 0.0;
      if (y < ya)
        p = kir * y * PMULAT(k, st.ZW);
      else if (y < yu)
        p = (kSecondSlope * su * (y - ya) + pa) * PMULAT(k, st.ZW);
      else
        p = kResidual * gamma_ * b * D;
      pts[j] = {y, p};
      y = y + step;
    }
  }

  // The multiplier is in p already (the residual takes none); the deflection takes its own.
  CurvePoint written(Kerlan& k, const Side& st, const CurvePoint& raw, double) override {
    return {raw.y * YMULAT(k, st.ZW), raw.p};
  }

 private:
  void heading(Kerlan& k, const Side& st, double D) {
    const ULABELS& u = k.runcom.ULABEL;
    write_layout(k.files.out, kHeading[st.side - 1],
                 {u.ULEN2, u.ULEN2, u.UFOR3, u.USLSH, u.ULEN2, u.UPOW, u.USQ, D, st.b, su_, u.ULEN2,
                  u.UFOR3, u.USLSH, u.ULEN2});
  }

  double su_ = 0, gamma_ = 0;  // side 1 of the station
};

}  // namespace

void ROCKPY(Kerlan& k, i32 K, i32 L) {
  Rock model;
  generate(k, K, L, model);
}

}  // namespace kerlan
