// Every operator below is one rounded working-precision operation, in the
// order written; AsStored(...) marks each rounding to a double. Only stored
// values pass from one step to the next, except the two angle conversions.
#include "span_calculation.h"

#include "arithmetic/extended.h"
#include "elementary/elementary_functions.h"
#include "span_formula.h"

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

    // 1.–8. The angles of the transverse section (span_formula.h).
    const TTransverseAngles t = TransverseAnglesOf<Sines::Skipped>(alpha_n, beta);
    const Extended cos_an = t.cos_an;
    const Extended sin_an = t.sin_an;
    const Extended tan_an = t.tan_an;
    const Extended cos_b = t.cos_b;
    const Extended inv_at = t.inv_at;
    const Extended cos_at = t.cos_at;
    const Extended cos_bb = t.cos_bb;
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
    // 14. Span measurement over k teeth.
    const double W = Store(SpanLengthOver(k, z, m_n, x_n, cos_an, sin_an, inv_at));

    return TSpanSteps{Store(cos_an),
                      Store(sin_an),
                      Store(tan_an),
                      Store(cos_b),
                      Store(t.tan_at),
                      Store(t.alpha_t),
                      Store(inv_at),
                      Store(cos_at),
                      Store(cos_bb),
                      Store(c),
                      Store(s),
                      Store(tan_ax),
                      Store(G),
                      k,
                      W};
}

TSpanResults CalculateSpan(const TGearInputs& inputs)
{
    const TSpanSteps steps = CalculateSpanSteps(inputs);
    return TSpanResults{steps.span_teeth, steps.span_length, steps.cos_an, steps.sin_an};
}

double CalculateSpanDeviation(double thicknessDeviation, double radialRunout, const TSpanResults& span,
                              DeviationSide side)
{
    return Store(SpanDeviation(thicknessDeviation, radialRunout, span.CosAlphaN, span.SinAlphaN, side));
}

}  // namespace gearspan
