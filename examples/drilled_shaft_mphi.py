#!/usr/bin/env python3
"""Moment-curvature table of the drilled shaft of examples/drilled_shaft_wall.dat.

The deck holds the records this script prints (the comments after some of them were added
by hand).

A fibre model of one section, written for that example, in SI units (kN, m):

  section    round, diameter 0.90 m, no axial load
  concrete   f'c = 30 MPa, Ec = 4700 sqrt(f'c) = 25 743 MPa;
             compression: a parabola fc = f'c (2 e/e0 - (e/e0)^2) up to e0 = 2 f'c/Ec
             (so that its initial slope is Ec), then a straight line down to 0.85 f'c at
             a strain of 0.0038; tension: linear (Ec) in the uncracked section, up to the
             modulus of rupture fr = 0.62 sqrt(f'c) = 3.40 MPa at cracking; none in the
             cracked section
  steel      12 bars of 25 mm (490.9 mm2 each), their centres on a circle of radius
             0.35 m (100 mm of cover to the bar centres), one bar every 30 degrees with
             two bars on the axis of bending; elastic-perfectly plastic, Es = 200 GPa,
             fy = 420 MPa; each bar displaces the concrete it replaces
  fibres     the concrete in 400 strips of equal height parallel to the axis of bending,
             each with its exact area; each bar on its own

For a curvature phi the strain is e(y) = ea + phi y (y from the centre, positive on the
compression side); ea is found by bisection so that the axial force is zero, and the
moment about the centre is summed over the fibres.

The table the example uses:
  - the origin, and a point at half the cracking curvature (uncracked: its secant is the
    rigidity that the program takes at small curvature);
  - the cracking point: the curvature at which the extreme tension fibre reaches fr, and
    the uncracked moment there, the cracking moment Mcr;
  - above Mcr, at moments growing by a constant ratio up to the moment of the ultimate
    curvature (a compression strain of 0.003 at the extreme fibre of the cracked section),
    with the moment of the first yield of the extreme bar among them: the curvature
    phi = z phi2 + (1 - z) phi1, z = 1 - (Mcr/M)^2, between the curvature phi2 of the
    cracked section (no concrete in tension) and phi1 of the uncracked section at the same
    moment (the usual interpolation for the stiffening of the concrete between cracks,
    taken for a single short-term loading). So the moment never falls and never stands
    still after cracking.
With --falling the script prints instead the table of the cracked section itself after the
cracking point: its moment falls from Mcr to the moment of the cracked section at the
cracking curvature, then rises again (docs/input.md shows what such a table does).

Usage:
  python3 examples/drilled_shaft_mphi.py            the point records of the table, one
                                                    "moment curvature" per line
  python3 examples/drilled_shaft_mphi.py --summary  the section's figures
  python3 examples/drilled_shaft_mphi.py --falling  the table with the falling moment
"""
import math
import sys

# Section and materials (kN, m).
D = 0.90
R = D / 2
FC = 30.0e3                          # f'c, kN/m2
EC = 4700.0 * math.sqrt(30.0) * 1e3  # kN/m2
FR = 0.62 * math.sqrt(30.0) * 1e3    # modulus of rupture, kN/m2
E0 = 2.0 * FC / EC                   # strain at the peak of the parabola
E85 = 0.0038                         # strain at 0.85 f'c on the falling line
ECU = 0.003                          # extreme compression strain of the last point
ET = FR / EC                         # cracking strain
ES = 200.0e6                         # kN/m2
FY = 420.0e3                         # kN/m2
NBAR = 12
ABAR = math.pi * 0.025 ** 2 / 4      # m2
RBAR = 0.35                          # radius of the bar centres, m
NSTRIP = 400


def circle_area_below(y):
    """Area of the circle of radius R below the chord at y (-R <= y <= R)."""
    y = max(-R, min(R, y))
    return y * math.sqrt(R * R - y * y) + R * R * math.asin(y / R) + math.pi * R * R / 2


STRIPS = []  # (y of the strip's centre, area)
for i in range(NSTRIP):
    y1 = -R + D * i / NSTRIP
    y2 = -R + D * (i + 1) / NSTRIP
    STRIPS.append(((y1 + y2) / 2, circle_area_below(y2) - circle_area_below(y1)))
BARS = [RBAR * math.cos(math.radians(30.0 * k)) for k in range(NBAR)]  # y of each bar


def concrete(e, tension):
    """Concrete stress at strain e (compression positive); tension: the uncracked section."""
    if e >= 0.0:
        if e <= E0:
            x = e / E0
            return FC * (2.0 * x - x * x)
        if e <= E85:
            return FC * (1.0 - 0.15 * (e - E0) / (E85 - E0))
        return 0.0
    return EC * e if tension else 0.0


def steel(e):
    return max(-FY, min(FY, ES * e))


def forces(ea, phi, tension):
    """Axial force and moment about the centre for the strain ea + phi y."""
    n = m = 0.0
    for y, a in STRIPS:
        f = concrete(ea + phi * y, tension) * a
        n += f
        m += f * y
    for y in BARS:
        e = ea + phi * y
        f = (steel(e) - concrete(e, tension)) * ABAR
        n += f
        m += f * y
    return n, m


def centre_strain(phi, tension):
    """The strain at the centre that gives zero axial force (bisection)."""
    lo, hi = -0.02, 0.02
    for _ in range(60):
        mid = (lo + hi) / 2
        if forces(mid, phi, tension)[0] > 0.0:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def moment(phi, tension):
    return forces(centre_strain(phi, tension), phi, tension)[1]


def curvature_where(strain_of, target, lo, hi):
    """The curvature at which strain_of(phi) reaches target (it grows with phi)."""
    for _ in range(60):
        mid = (lo + hi) / 2
        if strain_of(mid) < target:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def cracking_curvature():
    # the tension at the extreme fibre (y = -R) of the uncracked section reaches ET
    return curvature_where(lambda p: -(centre_strain(p, True) - p * R), ET, 0.0, 0.01)


def yield_curvature():
    # the extreme bar (y = -RBAR) of the cracked section reaches fy/Es in tension
    return curvature_where(lambda p: -(centre_strain(p, False) - p * RBAR), FY / ES, 0.0, 0.05)


def ultimate_curvature():
    # the extreme compression fibre (y = +R) of the cracked section reaches ECU
    return curvature_where(lambda p: centre_strain(p, False) + p * R, ECU, 0.0, 0.1)


def curvature_at(m, tension, hi):
    """The curvature at which the section carries the moment m (its moment grows)."""
    lo = 0.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if moment(mid, tension) < m:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def table(falling):
    pcr = cracking_curvature()
    mcr = moment(pcr, True)
    pts = [(0.0, 0.0), (moment(pcr / 2, True), pcr / 2), (mcr, pcr)]
    py, pu = yield_curvature(), ultimate_curvature()
    n = 16
    if falling:
        ratio = (pu / pcr) ** (1.0 / n)
        for phi in sorted([pcr * ratio ** k for k in range(1, n)] + [py, pu]):
            pts.append((moment(phi, False), phi))
        return pts
    mu = moment(pu, False)
    ratio = (mu / mcr) ** (1.0 / n)
    for m in sorted([mcr * ratio ** k for k in range(1, n)] + [moment(py, False), mu]):
        z = 1.0 - (mcr / m) ** 2
        phi = z * curvature_at(m, False, pu) + (1.0 - z) * curvature_at(m, True, pu)
        pts.append((m, phi))
    return pts


def summary():
    ig = math.pi * D ** 4 / 64
    itr = ig + (ES / EC - 1.0) * ABAR * sum(y * y for y in BARS)
    pcr = cracking_curvature()
    mcr = moment(pcr, True)
    py, pu = yield_curvature(), ultimate_curvature()
    half = moment(pcr / 2, True) / (pcr / 2)
    print(f"Ec = {EC:.0f} kN/m2, fr = {FR:.1f} kN/m2, e0 = {E0:.6f}")
    print(f"gross I = {ig:.6f} m4, Ec I = {EC * ig:.0f} kN m2")
    print(f"transformed I = {itr:.6f} m4, Ec I = {EC * itr:.0f} kN m2")
    print(f"secant EI at half the cracking curvature = {half:.0f} kN m2")
    print(f"cracking: phi = {pcr:.6e} 1/m, Mcr = {mcr:.2f} kN m")
    print(f"cracked section at the cracking curvature: M = {moment(pcr, False):.2f} kN m")
    print(f"first yield: phi = {py:.6e} 1/m, M = {moment(py, False):.2f} kN m")
    print(f"ultimate (0.003): phi = {pu:.6e} 1/m, M = {moment(pu, False):.2f} kN m")


def main(argv):
    if "--summary" in argv:
        summary()
        return
    for m, phi in table("--falling" in argv):
        print(f"{m:.3f} {phi:.6E}")


if __name__ == "__main__":
    main(sys.argv[1:])
