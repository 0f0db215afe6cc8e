// The root form diameter of undercut gears and the undercut limit x_min,
// against a simulation of the generating cut: the rack's tooth (straight
// flanks, tip rounding of radius ρ_aP0 in the normal section) is moved
// through its rolling positions and every point of the involute flank is
// tested against every position. A flank point is cut when some position
// of the tool holds it inside; d_Ff is the lowest circle above which no
// involute point is cut. Nothing of the fillet's closed geometry is used:
// only the tool's shape, the rolling motion and the involute flank that
// the gear's tooth thickness defines.
#include <gearspan/measurement_checks.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace gearspan {
namespace {

using Real = long double;
const Real Pi = 3.141592653589793238462643383279502884L;

struct Generation {
    Real m, alpha_n, cos_b, x, r, r_b, alpha_t, h_aP0, rho, theta_p;

    Generation(const TGearInputs& in, TToolRack rack)
    {
        m = in.NormalModule;
        alpha_n = in.NormalPressureAngle * Pi / 180;
        const Real beta = in.HelixAngle * Pi / 180;
        cos_b = std::cos(beta);
        x = in.ProfileShift;
        alpha_t = std::atan(std::tan(alpha_n) / cos_b);
        r = in.TeethCount * m / cos_b / 2;
        r_b = r * std::cos(alpha_t);
        h_aP0 = rack.AddendumCoefficient * m;
        rho = rack.TipRadiusCoefficient * m;
        // The flank crosses the reference circle half the tooth space from
        // the space's middle: the space is π·m_t/2 − 2·x·m·tan α_t wide there.
        theta_p = (Pi * m / cos_b / 4 - x * m * std::tan(alpha_t)) / r;
    }

    Real Involute(Real a) const { return std::tan(a) - a; }

    // How deep the point (u_t, v) of the rack's frame (u_t along the rolling
    // line from the tool tooth's middle in the transverse section, v above
    // the datum line towards the gear) lies inside the tool's tooth;
    // negative outside. The tooth in the normal section is a trapezoid
    // rounded by ρ: the trapezoid shrunk by ρ, widened again by ρ.
    Real Depth(Real u_t, Real v) const
    {
        const Real u = std::fabs(u_t * cos_b);
        const Real ca = std::cos(alpha_n), sa = std::sin(alpha_n);
        const Real tipLine = h_aP0 - rho;
        const Real flankLine = Pi * m / 4 * ca - rho;
        const Real outTip = v - tipLine;                    // beyond the shrunk tip line
        const Real outFlank = u * ca + v * sa - flankLine;  // beyond the shrunk flank
        Real outside;
        if (outTip > 0 && outFlank > 0) {
            // Nearest the shrunk corner.
            const Real cu = (flankLine - tipLine * sa) / ca;
            outside = std::hypot(u - cu, v - tipLine);
        } else {
            outside = std::max(outTip, outFlank);
        }
        return rho - outside;
    }

    // The deepest the tool reaches into the flank point at radius R.
    Real Cut(Real R) const
    {
        const Real tan_a = std::sqrt(R * R - r_b * r_b) / r_b;
        const Real delta = theta_p + Involute(std::atan(tan_a)) - Involute(alpha_t);
        const Real qx = R * std::sin(delta), qy = -R * std::cos(delta);
        const auto depthAt = [&](Real s) {
            const Real psi = s / r;
            const Real X = qx * std::cos(psi) - qy * std::sin(psi);
            const Real Y = qx * std::sin(psi) + qy * std::cos(psi);
            return Depth(X - s, Y + r + x * m);
        };
        // Three transverse pitches either way: a deeply undercut tooth is
        // still cut with the gear turned by 40°.
        const Real span = 3 * Pi * m / cos_b;
        const int samples = 2400;
        std::vector<Real> depth(samples + 1);
        for (int i = 0; i <= samples; ++i)
            depth[i] = depthAt(-span + 2 * span * i / samples);
        // Refine every local maximum of the samples by golden-section search:
        // the straight flank and the rounding each give one, and the
        // rounding's can be too narrow for the samples to show it highest.
        Real best = -1e300L;
        const Real g = (std::sqrt(5.0L) - 1) / 2;
        for (int i = 1; i < samples; ++i) {
            if (depth[i] < depth[i - 1] || depth[i] < depth[i + 1])
                continue;
            Real a = -span + 2 * span * (i - 1) / samples, b = -span + 2 * span * (i + 1) / samples;
            for (int k = 0; k < 100; ++k) {
                const Real c = b - g * (b - a), d = a + g * (b - a);
                if (depthAt(c) > depthAt(d))
                    b = d;
                else
                    a = c;
            }
            best = std::max({best, depth[i], depthAt((a + b) / 2)});
        }
        return best;
    }

    bool IsCut(Real R) const { return Cut(R) > 1e-13L * m; }

    // The lowest circle above which no involute point is cut, by bisection
    // between the base circle and the tip.
    Real RootFormDiameter(Real r_a) const
    {
        Real low = r_b * (1 + 1e-12L), high = r_a;
        if (!IsCut(low))
            return 2 * r_b;
        for (int i = 0; i < 80; ++i) {
            const Real middle = (low + high) / 2;
            if (IsCut(middle))
                low = middle;
            else
                high = middle;
        }
        return 2 * high;
    }
};

TEST(MeasurementUndercutTest, RootFormDiameterAgreesWithTheGeneratingCut)
{
    const struct {
        TGearInputs gear;
        TToolRack rack;
        BasicRackProfile profile;
        bool given;
    } cases[] = {
        {{8, 1, 20, 0, 0, 0, 0, 0}, {1.25, 0.38}, BasicRackProfile::A, false},
        {{10, 2, 20, 0, 0, -0.2, 0, 0}, {1.25, 0.38}, BasicRackProfile::A, false},
        {{10, 2, 20, 0, 0, -1, 0, 0}, {1.25, 0.38}, BasicRackProfile::A, false},
        {{12, 1, 20, 0, 0, -0.3, 0, 0}, {1.40, 0.39}, BasicRackProfile::D, false},
        {{9, 2, 20, 20, 0, 0.1, 0, 0}, {1.25, 0.30}, BasicRackProfile::B, false},
        {{14, 3, 20, -30, 0, -0.5, 0, 0}, {1.25, 0.25}, BasicRackProfile::C, false},
        {{7, 1.5, 25, 10, 0, 0.0, 0, 0}, {1.3, 0.2}, BasicRackProfile::A, true},
    };
    double worst = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "z=" << c.gear.TeethCount << " β=" << c.gear.HelixAngle << " x=" << c.gear.ProfileShift);
        TMeasurementOptions options;
        options.BasicRack = c.profile;
        if (c.given)
            options.ToolRack = c.rack;
        const TGearData gear = CheckMeasurement(c.gear, options).Gear;
        ASSERT_EQ(gear.Generation, ToothGeneration::Undercut);
        const Generation cut(c.gear, c.rack);
        const Real simulated = cut.RootFormDiameter(gear.TipDiameter / 2);
        const double deviation = std::fabs(double(simulated) - gear.RootFormDiameter) / c.gear.NormalModule;
        worst = std::max(worst, deviation);
        EXPECT_LT(deviation, 1e-9) << "simulated " << double(simulated) << ", CheckMeasurement "
                                   << gear.RootFormDiameter;
        // Above the base circle and below the reference circle: the old
        // estimate lay above d for the first case.
        EXPECT_GT(gear.RootFormDiameter, gear.BaseDiameter);
        EXPECT_LT(gear.RootFormDiameter, gear.ReferenceDiameter);
    }
    std::printf("largest deviation of d_Ff from the generating cut: %.2e·m_n\n", worst);
}

// x_min: a little above it the tool cuts no involute point above the base
// circle, a little below it it does.
TEST(MeasurementUndercutTest, UndercutLimitAgreesWithTheGeneratingCut)
{
    const struct {
        TGearInputs gear;
        TToolRack rack;
    } cases[] = {
        {{10, 1, 20, 0, 0, 0, 0, 0}, {1.25, 0.38}},
        {{9, 2, 20, 20, 0, 0, 0, 0}, {1.25, 0.38}},
        {{12, 1, 17.5, -15, 0, 0, 0, 0}, {1.40, 0.39}},
    };
    for (const auto& c : cases) {
        TMeasurementOptions options;
        options.ToolRack = c.rack;
        const double x_min = CheckMeasurement(c.gear, options).Gear.Warnings.UndercutLimitShift;
        SCOPED_TRACE(::testing::Message() << "z=" << c.gear.TeethCount << " x_min=" << x_min);
        for (const double dx : {-0.02, 0.02}) {
            TGearInputs shifted = c.gear;
            shifted.ProfileShift = x_min + dx;
            const Generation cut(shifted, c.rack);
            // Just outside the base circle: cut only below the limit.
            EXPECT_EQ(cut.IsCut(cut.r_b * (1 + 1e-9L)), dx < 0) << "x_n = x_min + " << dx;
            EXPECT_EQ(CheckMeasurement(shifted, options).Gear.Warnings.Undercut,
                      dx < 0 ? UndercutWarning::BelowLimit : UndercutWarning::None);
        }
    }
}

}  // namespace
}  // namespace gearspan
