// A p-y generation state for the tests of the soil models: soil-layer models built by hand
// layer by layer with their soil values (English units, no slope, a wall element of width
// 24 spaced at four widths, so that no spacing factor applies), and the curves of one
// station formed as the frame forms them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "pycurves/frame.h"
#include "pycurves/pystate.h"

namespace kerlan::test {

// Soil values at the top or the bottom of a layer; phi in degrees.
struct Soil {
  double c = 0, phi = 0, e50 = 0;
};

struct SoilModel : PyState {
  explicit SoilModel(i32 kload = 1) {
    RUNCOM& rc = k.runcom;
    rc.PI = double(3.14159f);
    rc.KLOAD = kload;
    rc.CYCLES = 1;
    k.epinp.WP = 24;
    k.epinp.WA = 96;
    k.epinp.DWTB = 1e6;
    k.pymod.SOVB = 4;
    k.pymod.KCONT = 1;
    k.pymod.BREF = 12;
  }

  // Closely spaced elements: a spacing equal to the width.
  void continuous(i32 kcont = 1) {
    k.epinp.WA = k.epinp.WP;
    k.pymod.SOVB = 1;
    k.pymod.KCONT = kcont;
  }

  // The next model layer, of soil code `code`, from top to bottom, with its stations and
  // its soil values at the top and at the bottom (straight lines between).
  void layer(i32 code, double top, double bottom, const std::vector<double>& stations, Soil t,
             Soil b, double ksub) {
    SOILPR& m = k.soilpr;
    const i32 L = m.NLPY + 1;
    PyState::layer(L, top, bottom, stations, code);
    m.KSUBPY(L) = ksub;
    const Soil v[2] = {t, b};
    for (int e = 0; e < 2; ++e) {
      const int j = ++m.NSTR;
      m.ZSTR(j) = e == 0 ? top : bottom;
      m.STRZ(j) = v[e].c;
      m.PHIZ(j) = v[e].phi * double(3.1416f) / 180;
      m.E50Z(j) = v[e].e50;
      m.KPYZ(j) = ksub;
    }
  }
  void layer(i32 code, double top, double bottom, const std::vector<double>& stations, Soil s,
             double ksub) {
    layer(code, top, bottom, stations, s, s, ksub);
  }

  // One effective unit weight from the surface to the bottom of the model, and one input
  // layer of clay of that weight for the overburden stress.
  void unit_weight(double gamma) {
    const double bottom = k.soilpr.ZBOTPY(k.soilpr.NLPY);
    PyState::unit_weight({{0, gamma}, {bottom, gamma}});
    input_layers({k.soilpr.HEXC + bottom}, {gamma});
  }

  // The unmultiplied curves of both sides of station s of model layer L, formed as the
  // frame forms them: the resistance depth z = X - XSURF in the first layer, below it (or
  // in every layer of a model that says so) z = X - ZTOPPY(L) + XEQ(L) - XSURF with the
  // XEQ(L) in place.
  std::array<Curve, 2> curves(CurveModel& model, i32 L, i32 s) {
    SOILPR& sp = k.soilpr;
    std::array<Curve, 2> c;
    model.enter(k);
    for (int side = 1; side <= 2; ++side) {
      Side st;
      st.L = L;
      st.s = s;
      st.side = side;
      st.first = s == sp.ISTA1(L);
      st.last = s == sp.ISTA2(L);
      st.dX = st.first ? 0.0 : sp.XSTA(s) - sp.XSTA(s - 1);
      st.X = side == 1 ? sp.XSTA(s) : sp.XSTA(s) + sp.HEXC;
      st.ZW = sp.XSTA(s) + sp.HEXC;
      const bool eq = L >= 2 || model.form.eqdep == EqDepth::Every;
      st.z = eq ? st.X - sp.ZTOPPY(L) + sp.XEQ(L) - sp.XSURF : st.X - sp.XSURF;
      st.b = k.epinp.WP;
      k.eqcur.BEQ = st.b;
      k.eqcur.ZEQ = st.X - sp.XSURF;
      model.values(k, st);
      model.curve(k, st, c[side - 1]);
    }
    return c;
  }
};

// A point j (from 1) of a curve and its expected deflection and resistance.
struct PointCase {
  int j;
  double y, p;
};

// Expects the points of c, each to a relative 1e-12.
inline void expect_points(const Curve& c, const std::vector<PointCase>& expected,
                          const std::string& what) {
  for (const PointCase& e : expected) {
    const CurvePoint& pt = c[e.j - 1];
    EXPECT_NEAR(pt.y, e.y, 1e-12 * std::fabs(e.y)) << what << ", point " << e.j;
    EXPECT_NEAR(pt.p, e.p, 1e-12 * std::fabs(e.p)) << what << ", point " << e.j;
  }
}

}  // namespace kerlan::test
