// Each inverse solves its forward formula for E in closed form; only the
// chord at a set height, a forward dimension, needs an iteration.
#include "inverse_measurement.h"

#include "elementary/elementary_functions.h"

namespace gearspan {

namespace {

// The involute function of the angle whose tangent is t ≥ 0.
Extended InvoluteOfTangent(Extended t) { return t - ArcTan(t); }

}  // namespace

// W_k = m_n·cos α_n·((k − 0.5)·π + z·inv α_t) + 2·x_n·m_n·sin α_n changes
// by 2·Δx·m_n·sin α_n when x_n does, while the tooth thickness
// s_n = m_n·(π/2 + 2·x_n·tan α_n) changes by 2·Δx·m_n·tan α_n: the span
// grows by cos α_n per unit of normal thickness, W = W_k + E·cos α_n.
// On the flank itself: a transverse thickness change Δs_t = E / cos β at d
// moves each flank's base-circle arc by Δs_t·(d_b/d)/2 = Δs_t·cos α_t / 2, so
// the transverse span along the base tangent grows by E·cos α_t / cos β, and
// the normal span, W_t·cos β_b, by E·cos α_t·cos β_b / cos β = E·cos α_n.
TAllowance SpanAllowance(Extended W, Extended W_k, const TGearGeometry& g)
{
    // E = (W − W_k) / cos α_n.
    return {InspectionStatus::Computed, AsStored((W - W_k) / g.cos_an)};
}

// The ball's centre lies on the surface D_M/2 off each flank along its
// normal, an involute helicoid on the same base cylinder whose transverse
// base arc is longer by D_M/(2·cos β_b); with d_b·cos β_b = z·m_n·cos α_n it
// adds D_M/(z·m_n·cos α_n) to the half angle of the tooth, whence the
// forward equation of the measurement over balls,
//   inv α_Mt = inv α_t + D_M/(m_n·z·cos α_n) − π/(2z) + (2·x_n·tan α_n + E/m_n)/z,
// multiplied by z·m_n and solved for E:
//   E = z·m_n·(inv α_Mt − inv α_t) − D_M/cos α_n + m_n·(π/2 − 2·x_n·tan α_n),
// with α_Mt from the ball centres' diameter, cos α_Mt = d_b / d_K.
TAllowance BallAllowance(MeasurementKind kind, Extended M, Extended D_M, const TGearGeometry& g)
{
    // Diameter of the ball centres: M_rK = (d_K + D_M)/2 from one ball;
    // over two, M_dK = d_K + D_M (even z) or d_K·cos(90°/z) + D_M (odd z).
    Extended d_K;
    if (kind == MeasurementKind::Radial)
        d_K = AsStored((2 * M) - D_M);
    else if (g.TeethCount % 2 == 0)
        d_K = AsStored(M - D_M);
    else
        d_K = AsStored((M - D_M) / Cos(Pi / (2 * g.z)));
    if (!(d_K > g.d_b))
        return {InspectionStatus::BallCannotSeat, {}};
    // Tangent of α_Mt: √(d_K² − d_b²) / d_b, the difference of squares factored.
    const Extended tan_aMt = AsStored(Sqrt((d_K - g.d_b) * (d_K + g.d_b)) / g.d_b);
    // Involute of α_Mt.
    const Extended inv_aMt = AsStored(InvoluteOfTangent(tan_aMt));
    // The allowance.
    const Extended E = AsStored((((g.z * g.m_n) * (inv_aMt - g.inv_at)) - (D_M / g.cos_an)) +
                                (g.m_n * ((Pi / 2) - ((2 * g.x_n) * g.tan_an))));
    return {InspectionStatus::Computed, E};
}

TVirtualGear VirtualGearOf(const TChordalChecks& chordal, const TGearGeometry& g)
{
    TVirtualGear v;
    // Reference diameter of the virtual spur gear, as the checks take it.
    v.d_v = AsStored(Extended(chordal.VirtualTeethCount) * g.m_n);
    // Addendum over the reference circle: h_a = (d_a − d) / 2.
    const Extended h_a = AsStored((g.d_a - g.d) / 2);
    // The radii stay at working precision: a chord a few modules long is
    // read on a line whose place is a small difference of large radii, and
    // a double's rounding of d_v/2 would move it by more than the chord's
    // last place.
    // Tip radius of the virtual gear.
    v.r_a = (v.d_v / 2) + h_a;
    // Base radius of the virtual gear, whose pressure angle on the
    // reference circle is α_n.
    const Extended r_v = v.d_v / 2;
    v.r_b = r_v * g.cos_an;
    // Involute of α_n, with tan α_n = √(r_v² − r_b²) / r_b taken from the
    // same base radius as every other point of the flank, so that the flank
    // passes through the reference circle at exactly the half angle s_n/d_v.
    v.inv_an = InvoluteOfTangent(Sqrt((r_v - v.r_b) * (r_v + v.r_b)) / v.r_b);
    v.s_n0 = chordal.Nominal.ArcThickness;
    return v;
}

// In the virtual gear, with the tooth's centre line as the y axis, the jaw
// at depth H below the tip puts the chord on the line y = c = r_a − H, and
// the reading S puts the right flank through the point (S/2, c). That point
// lies at radius r = √((S/2)² + c²) and at the angle φ = arctan((S/2)/c)
// from the centre line. On the flank of a tooth of arc thickness s_n on the
// reference circle d_v, the half angle at radius r is
//   φ(r) = s_n/d_v + inv α_n − inv α_r,   cos α_r = r_b / r,
// so s_n = d_v·(φ + inv α_r − inv α_n), and E = s_n − s_n0. No iteration:
// the reading fixes the flank point. At the checks' own height h̄(E) the
// point lies on the reference circle (r = d_v/2, α_r = α_n) and this is the
// checks' s̄ = d_v·sin(s_n/d_v) solved for s_n.
TAllowance ChordAllowance(Extended S, Extended H, const TVirtualGear& v)
{
    // Kept at working precision up to E, for the reason of VirtualGearOf.
    // Distance of the chord from the virtual gear's centre.
    const Extended c = v.r_a - H;
    // Half the chord.
    const Extended u = S / 2;
    // The flank point's radius squared less the base radius squared: u² + c² − r_b².
    const Extended rolledSquare = (u * u) + ((c - v.r_b) * (c + v.r_b));
    if (!(c > 0 && rolledSquare > 0))
        return {InspectionStatus::ChordOutsideInvolute, {}};
    // Tangent of the pressure angle at the flank point: √(r² − r_b²) / r_b.
    const Extended tan_ar = Sqrt(rolledSquare) / v.r_b;
    // Half angle of the flank point from the centre line.
    const Extended phi = ArcTan(u / c);
    // Half angle of the tooth on the reference circle.
    const Extended psi = (phi + InvoluteOfTangent(tan_ar)) - v.inv_an;
    // The allowance: the arc thickness d_v·ψ less the nominal one.
    return {InspectionStatus::Computed, AsStored((v.d_v * psi) - v.s_n0)};
}

// The half chord u solves  arctan(u/c) + inv α_r(u) = s_n/d_v + inv α_n,
// whose left side rises with u. The root lies between the base circle (or
// the centre line, when the chord line passes outside the base circle) and
// u = c·tan(s_n/d_v + inv α_n), where the left side exceeds the right by
// inv α_r ≥ 0; it is found by halving that interval a fixed number of times.
TChord ChordAtHeight(Extended E, Extended H, const TVirtualGear& v)
{
    const Extended c = v.r_a - H;
    if (!(c > 0))
        return {InspectionStatus::ChordOutsideInvolute, {}};
    // Arc thickness on the reference circle.
    const Extended s_n = v.s_n0 + E;
    // Half angle of the tooth at the base circle.
    const Extended phi_b = (s_n / v.d_v) + v.inv_an;
    // How far the flank point at half chord u lies beyond the flank, in angle.
    const auto beyond = [&](Extended u) {
        // On the base circle itself (u = lo) the rounded square may fall
        // just below zero: the pressure angle there is zero.
        const Extended rolledSquare = (u * u) + ((c - v.r_b) * (c + v.r_b));
        const Extended tan_ar = rolledSquare > 0 ? Sqrt(rolledSquare) / v.r_b : Extended(0);
        return (ArcTan(u / c) + InvoluteOfTangent(tan_ar)) - phi_b;
    };
    Extended lo = 0;
    if (c < v.r_b)
        lo = Sqrt((v.r_b - c) * (v.r_b + c));
    const CosSin b = CosAndSin(phi_b);
    Extended hi = (c * b.sin) / b.cos;
    if (!(phi_b > 0 && b.cos > 0 && lo < hi) || beyond(lo) > 0)
        return {InspectionStatus::ChordOutsideInvolute, {}};
    for (int step = 0; step < ChordBisectionSteps; ++step) {
        const Extended mid = (lo + hi) / 2;
        if (beyond(mid) < 0)
            lo = mid;
        else
            hi = mid;
    }
    return {InspectionStatus::Computed, AsStored(lo + hi)};
}

}  // namespace gearspan
