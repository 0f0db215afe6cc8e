// The root form diameter of an undercut gear: where the fillet that the
// generating rack's tip rounding cuts meets the involute.
//
// In the transverse section the rack translates by s along its rolling line
// (tangent to the reference circle, x_n·m_n inside its datum line) while the
// gear turns by ψ = s/r. A point of the rack's profile cuts the gear when
// the profile's normal there passes through the pitch point, the
// instantaneous centre of the relative motion; for a point (u, v) of the
// rack (u along the rolling line from the middle of the tool's tooth, v its
// height above the datum line towards the gear) with normal (n_u, n_v) that
// happens at s = −u + (v − x_n·m_n)·n_u / n_v. The point's position then,
// turned back by −ψ, is a point of the generated fillet.
//
// The tip rounding is a circle of radius ρ_aP0 in the normal section,
// tangent to the tip line and the straight flank: its centre lies
// h_aP0 − ρ_aP0 above the datum line, and its points are centre +
// ρ_aP0·(cos φ, sin φ) for φ from α_n (the form line point) to 90°. The
// transverse section stretches u by 1/cos β; the normal there is along
// (cos φ·cos β, sin φ).
//
// When the form line point generates beyond the base circle's tangent point
// the rounding's fillet cuts into the involute; d_Ff is the circle where the
// fillet crosses it. The crossing is bracketed on a grid of φ from α_n and
// found by bisection: fixed counts of steps, so every processor gives the
// same digits.
#include "measurement_sections.h"

#include "elementary/elementary_functions.h"

namespace gearspan {

namespace {

constexpr int GridSteps = 32;
constexpr int BisectionSteps = 64;

struct TFilletPoint {
    bool aboveBase = false;  // the point lies outside the base circle, where the involute is
    Extended radius;
    // The fillet point's angle from the tool tooth's middle minus the
    // involute's at the same radius: negative in the tooth space, positive
    // inside the tooth (the involute is cut).
    Extended offset;
};

class Fillet {
public:
    Fillet(const TGearGeometry& g, Extended h_aP0, Extended rho_aP0) : g_(g)
    {
        const Extended m_n = g.m_n;
        r_ = AsStored(g.d / 2);
        r_b_ = AsStored(g.d_b / 2);
        xm_ = AsStored(g.x_n * m_n);
        rho_ = AsStored(rho_aP0 * m_n);
        // Centre of the rounding in the normal section: height
        // (h_aP0 − ρ_aP0)·m_n, and ρ_aP0·m_n inside the straight flank
        // u = π·m_n/4 − v·tan α_n.
        v_c_ = AsStored((h_aP0 - rho_aP0) * m_n);
        u_c_ = AsStored((((Pi * m_n) / 4) - (v_c_ * g.tan_an)) - (rho_ / g.cos_an));
        // Tangent of α_t, and the involute's angle on the reference circle
        // from the tool tooth's middle: half the tool's transverse tooth
        // thickness on its rolling line, over r.
        const CosSin at = CosAndSin(g.alpha_t);
        const Extended tan_at = AsStored(at.sin / at.cos);
        const Extended u_p = AsStored((((Pi * m_n) / g.cos_b) / 4) - (xm_ * tan_at));
        theta_p_ = AsStored(u_p / r_);
    }

    TFilletPoint At(Extended phi) const
    {
        const CosSin p = CosAndSin(phi);
        // The rounding's point in the transverse section, and its normal's
        // components (n_u, n_v).
        const Extended P_u = AsStored((u_c_ + (rho_ * p.cos)) / g_.cos_b);
        const Extended P_v = AsStored(v_c_ + (rho_ * p.sin));
        const Extended n_u = AsStored(p.cos * g_.cos_b);
        const Extended n_v = p.sin;
        // The rack's shift when this point cuts, and the gear's turn.
        const Extended s = AsStored((-P_u) + (((P_v - xm_) * n_u) / n_v));
        const CosSin turn = CosAndSin(AsStored(s / r_));
        // The point in the fixed frame (gear centre at the origin, the
        // rolling line at y = −r), turned back with the gear.
        const Extended X = AsStored(P_u + s);
        const Extended Y = AsStored(P_v - (r_ + xm_));
        const Extended G_x = AsStored((X * turn.cos) + (Y * turn.sin));
        const Extended G_y = AsStored((Y * turn.cos) - (X * turn.sin));
        TFilletPoint f;
        f.radius = AsStored(Sqrt((G_x * G_x) + (G_y * G_y)));
        if (!(f.radius > r_b_) || !(G_y < 0))
            return f;
        f.aboveBase = true;
        // The point's angle from the tool tooth's middle (the −y axis).
        const Extended angle = ArcTan(G_x / (-G_y));
        // The involute's angle at that radius: θ_p + inv α_y − inv α_t.
        const Extended tan_ay = AsStored(Sqrt((f.radius * f.radius) - (r_b_ * r_b_)) / r_b_);
        const Extended inv_ay = AsStored(tan_ay - ArcTan(tan_ay));
        f.offset = AsStored(angle - ((theta_p_ + inv_ay) - g_.inv_at));
        return f;
    }

private:
    const TGearGeometry& g_;
    Extended r_, r_b_, xm_, rho_, v_c_, u_c_, theta_p_;
};

}  // namespace

TUndercutRootForm UndercutRootFormOf(const TGearGeometry& g, Extended h_aP0, Extended rho_aP0)
{
    const Fillet fillet(g, h_aP0, rho_aP0);
    // The normal pressure angle, from its sine and cosine.
    const Extended alpha_n = AsStored(ArcTan(g.sin_an / g.cos_an));
    const Extended step = AsStored(((Pi / 2) - alpha_n) / GridSteps);
    // From the form line point down the rounding, the fillet runs in the
    // tooth space, outside the base circle, until it crosses into the
    // tooth or into the base circle. The first grid point past that
    // brackets it; bisection finds it.
    const auto inSpace = [&](Extended phi) {
        const TFilletPoint f = fillet.At(phi);
        return f.aboveBase && f.offset < 0;
    };
    Extended low = alpha_n;
    for (int i = 1; i <= GridSteps; ++i) {
        Extended high = AsStored(alpha_n + (step * i));
        if (inSpace(high)) {
            low = high;
            continue;
        }
        for (int bisection = 0; bisection < BisectionSteps; ++bisection) {
            const Extended middle = AsStored((low + high) / 2);
            if (inSpace(middle))
                low = middle;
            else
                high = middle;
        }
        const TFilletPoint crossing = fillet.At(high);
        if (!crossing.aboveBase)
            break;
        return {TUndercutRootForm::Crossed, AsStored(2 * crossing.radius)};
    }
    return {TUndercutRootForm::InvoluteToBaseCircle, g.d_b};
}

}  // namespace gearspan
