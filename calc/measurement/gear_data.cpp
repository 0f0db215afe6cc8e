// The gear's data on which every check builds. Steps 1 to 8 of the span
// calculation are repeated here with the same operations, so that the span
// table's W for the request's k is the request's W to the last bit.
#include "measurement_sections.h"

#include "elementary_functions.h"

namespace gearspan {

namespace {

// h_aP0 and ρ_aP0 of the generating tool for the ISO 53 profiles, as
// multiples of m_n.
TToolRack BasicRackTool(BasicRackProfile profile)
{
    switch (profile) {
    case BasicRackProfile::A: return {1.25, 0.38};
    case BasicRackProfile::B: return {1.25, 0.30};
    case BasicRackProfile::C: return {1.25, 0.25};
    case BasicRackProfile::D: return {1.40, 0.39};
    }
    return {1.25, 0.38};
}

RootFormSource BasicRackSource(BasicRackProfile profile)
{
    switch (profile) {
    case BasicRackProfile::A: return RootFormSource::BasicRackA;
    case BasicRackProfile::B: return RootFormSource::BasicRackB;
    case BasicRackProfile::C: return RootFormSource::BasicRackC;
    case BasicRackProfile::D: return RootFormSource::BasicRackD;
    }
    return RootFormSource::BasicRackA;
}

}  // namespace

TGearData GearDataOf(const TGearInputs& inputs, const TMeasurementOptions& options, TGearGeometry& g)
{
    TGearData data;
    if (inputs.TeethCount < 1) {
        data.Status = CheckStatus::TeethCountBelowOne;
        return data;
    }
    if (!(inputs.NormalModule > 0)) {
        data.Status = CheckStatus::ModuleNotPositive;
        return data;
    }

    g.TeethCount = inputs.TeethCount;
    const Extended z = g.z = inputs.TeethCount;
    const Extended m_n = g.m_n = inputs.NormalModule;
    const Extended x_n = g.x_n = inputs.ProfileShift;

    // Cosine, sine and tangent of the normal pressure angle α_n.
    const Extended a_n = (Pi * Extended(inputs.NormalPressureAngle)) / 180;
    const CosSin an = CosAndSin(a_n);
    const Extended cos_an = g.cos_an = AsStored(an.cos);
    const Extended sin_an = g.sin_an = AsStored(an.sin);
    const Extended tan_an = g.tan_an = AsStored(sin_an / cos_an);
    // Cosine and sine of the helix angle β.
    const Extended b = (Pi * Extended(inputs.HelixAngle)) / 180;
    const CosSin beta = CosAndSin(b);
    const Extended cos_b = g.cos_b = AsStored(beta.cos);
    const Extended sin_b = g.sin_b = AsStored(beta.sin);
    g.Helical = !sin_b.IsZero();
    // Transverse pressure angle: tan α_t = tan α_n / cos β.
    const Extended tan_at = AsStored(tan_an / cos_b);
    const Extended alpha_t = g.alpha_t = AsStored(ArcTan(tan_at));
    // Involute function of α_t.
    g.inv_at = AsStored(tan_at - alpha_t);
    // Cosine and sine of α_t, from the stored angle.
    const CosSin at = CosAndSin(alpha_t);
    const Extended cos_at = AsStored(at.cos);
    const Extended sin_at = AsStored(at.sin);
    // Base helix angle β_b: cos β_b = cos β·cos α_n / cos α_t, sin β_b = sin β·cos α_n.
    const Extended cos_bb = g.cos_bb = AsStored((cos_b * cos_an) / cos_at);
    const Extended sin_bb = g.sin_bb = AsStored(sin_b * cos_an);

    // Reference diameter d = z·m_n / cos β.
    const Extended d = g.d = AsStored((z * m_n) / cos_b);
    // Base diameter d_b = d·cos α_t.
    const Extended d_b = g.d_b = AsStored(d * cos_at);
    // Diameter of the circle d + 2·x_n·m_n, where a span or a ball touches
    // the flank at the middle of the tooth depth.
    const Extended d_x = g.d_x = AsStored(d + ((2 * x_n) * m_n));
    // Tip diameter: given, or d + 2·m_n·(1 + x_n).
    const Extended d_a = g.d_a =
        options.TipDiameter ? Extended(*options.TipDiameter) : AsStored(d + ((2 * m_n) * (1 + x_n)));
    // Usable tip diameter, below the chamfer.
    const Extended d_Na = g.d_Na = AsStored(d_a - (2 * Extended(options.ChamferAllowance)));

    if (options.RootFormDiameter) {
        g.d_Ff = *options.RootFormDiameter;
        data.RootForm = RootFormSource::Given;
    } else {
        data.Rack = options.ToolRack ? *options.ToolRack : BasicRackTool(options.BasicRack);
        data.RootForm = options.ToolRack ? RootFormSource::ToolRackGiven : BasicRackSource(options.BasicRack);
        const Extended h_aP0 = data.Rack.AddendumCoefficient;
        const Extended rho_aP0 = data.Rack.TipRadiusCoefficient;
        // Height above the tool's reference line where its tip rounding
        // meets its straight flank: h_FfP0 = (h_aP0 − ρ_aP0·(1 − sin α_n))·m_n.
        const Extended h_FfP0 = AsStored((h_aP0 - (rho_aP0 * (1 - sin_an))) * m_n);
        // Transverse distance of that point's path of contact from the
        // base circle's tangent point: d·sin α_t − 2·(h_FfP0 − x_n·m_n) / sin α_t.
        const Extended rolled = AsStored((d * sin_at) - ((2 * (h_FfP0 - (x_n * m_n))) / sin_at));
        // Root form diameter d_Ff = √(d_b² + rolled²).
        g.d_Ff = AsStored(Sqrt((d_b * d_b) + (rolled * rolled)));
        if (rolled < 0)
            data.Generation = ToothGeneration::Undercut;
    }

    // Tooth-thickness allowances of the limits: in the runout-inclusive
    // system narrowed by 0.72·F_r·tan α_n, the tooth-thickness form of the
    // span deviations' runout term.
    const Extended E_ss = inputs.UpperThicknessDeviation;
    const Extended E_si = inputs.LowerThicknessDeviation;
    const Extended F_r = inputs.RadialRunout;
    if (options.Limits == LimitSystem::Nominal) {
        g.E_up = E_ss;
        g.E_lo = E_si;
    } else {
        g.E_up = AsStored(E_ss - ((RunoutFactor * F_r) * tan_an));
        g.E_lo = AsStored(E_si + ((RunoutFactor * F_r) * tan_an));
    }

    data.ReferenceDiameter = Store(d);
    data.TransversePressureAngle = Degrees(alpha_t);
    data.BaseDiameter = Store(d_b);
    data.BaseHelixAngle = Degrees(ArcTan(sin_bb / cos_bb));
    data.ShiftedReferenceDiameter = Store(d_x);
    data.TipDiameter = Store(d_a);
    data.UsableTipDiameter = Store(d_Na);
    data.RootFormDiameter = Store(g.d_Ff);
    data.UpperThicknessAllowance = Store(g.E_up);
    data.LowerThicknessAllowance = Store(g.E_lo);
    return data;
}

}  // namespace gearspan
