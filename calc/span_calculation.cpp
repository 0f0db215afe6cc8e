// Every operator below is one rounded working-precision operation, in the
// order written; AsStored(...) marks each rounding to a double. Only stored
// values pass from one step to the next, except the two angle conversions.
#include "span_calculation.h"

#include "elementary_functions.h"
#include "extended.h"

#include <cstdint>

namespace gearspan {

namespace {

// Number of teeth to span from its unrounded value G: G rounded half up for
// 0 ≤ G < 2^31, truncated toward zero for negative G, and the wrapped low
// half of trunc(G) beyond the 32-bit range.
std::int32_t SpanTeethFrom(Extended G)
{
    const std::int64_t t = Trunc(G);
    std::int32_t k = static_cast<std::int32_t>(static_cast<std::uint32_t>(t));
    if (G - 0.5 >= Extended(k))
        k = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + 1u);
    return k;
}

}  // namespace

TSpanSteps CalculateSpanSteps(const TGearInputs& inputs)
{
    const Extended z = inputs.TeethCount;
    const Extended m_n = inputs.NormalModule;
    const Extended alpha_n = inputs.NormalPressureAngle;
    const Extended beta = inputs.HelixAngle;
    const Extended x_n = inputs.ProfileShift;

    // 1. Normal pressure angle in radians (not stored), its cosine and sine.
    const Extended a_n = (Pi * alpha_n) / 180;
    const CosSin an = CosAndSin(a_n);
    const Extended cos_an = AsStored(an.cos);
    const Extended sin_an = AsStored(an.sin);
    // 2. Tangent of the normal pressure angle.
    const Extended tan_an = AsStored(sin_an / cos_an);
    // 3. Helix angle in radians (not stored) and its cosine.
    const Extended b = (Pi * beta) / 180;
    const Extended cos_b = AsStored(Cos(b));
    // 4. Tangent of the transverse pressure angle: tan α_t = tan α_n / cos β.
    const Extended tan_at = AsStored(tan_an / cos_b);
    // 5. Transverse pressure angle α_t in radians.
    const Extended alpha_t = AsStored(ArcTan(tan_at));
    // 6. Involute function of α_t.
    const Extended inv_at = AsStored(tan_at - alpha_t);
    // 7. Cosine of α_t, from the stored angle.
    const Extended cos_at = AsStored(Cos(alpha_t));
    // 8. Cosine of the base helix angle β_b.
    const Extended cos_bb = AsStored((cos_b * cos_an) / cos_at);
    // 9. Cosine of the pressure angle α_x on the circle of diameter d + 2·x_n·m_n.
    const Extended c = AsStored((z * cos_at) / (((2 * x_n) * cos_b) + z));
    // 10. Sine of α_x.
    const Extended s = AsStored(Sqrt(1 - (c * c)));
    // 11. Tangent of α_x.
    const Extended tan_ax = AsStored(s / c);
    // 12. Unrounded number of teeth to span:
    //     G = (z/π)·(tan α_x / cos²β_b − inv α_t) − 2·x_n·tan α_n / π + 0.5
    const Extended G =
        AsStored((((((z * tan_ax) / (cos_bb * cos_bb)) - (z * inv_at)) - ((2 * x_n) * tan_an)) / Pi) + 0.5);
    // 13. Number of teeth to span.
    const std::int32_t k = SpanTeethFrom(G);
    // 14. Span measurement over k teeth:
    //     W = m_n·cos α_n·((k − 0.5)·π + z·inv α_t) + 2·x_n·m_n·sin α_n
    const Extended K = k;
    const double W = Store(((m_n * cos_an) * ((z * inv_at) + ((K - 0.5) * Pi))) + (((2 * m_n) * x_n) * sin_an));

    return TSpanSteps{Store(cos_an), Store(sin_an), Store(tan_an), Store(cos_b), Store(tan_at),
                      Store(alpha_t), Store(inv_at), Store(cos_at), Store(cos_bb), Store(c),
                      Store(s), Store(tan_ax), Store(G), k, W};
}

TSpanResults CalculateSpan(const TGearInputs& inputs)
{
    const TSpanSteps steps = CalculateSpanSteps(inputs);
    return TSpanResults{steps.span_teeth, steps.span_length, steps.cos_an, steps.sin_an};
}

double CalculateSpanDeviation(double thicknessDeviation, double radialRunout, const TSpanResults& span,
                              DeviationSide side)
{
    const Extended E = thicknessDeviation;
    const Extended F_r = radialRunout;
    const Extended cos_an = span.CosAlphaN;
    const Extended sin_an = span.SinAlphaN;
    const Extended runoutTerm = (RunoutFactor * F_r) * sin_an;
    return side == DeviationSide::Upper ? Store((E * cos_an) - runoutTerm) : Store((E * cos_an) + runoutTerm);
}

}  // namespace gearspan
