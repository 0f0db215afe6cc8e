// The span measurement's formula, written once: the angles of the transverse
// section, W over k teeth and the deviations of W. The request
// (span_calculation.cpp) and the measurement checks (measurement/) both call
// these, so the checks' W for the request's k is the request's W to the last
// bit. Every operator is one rounded working-precision operation, in the
// order written; AsStored(...) marks each rounding to a double.
#pragma once

#include "arithmetic/extended.h"
#include "elementary/elementary_functions.h"

namespace gearspan {

// The stored angles shared by every formula of the gear. The sines of β and
// α_t are computed only when asked for (WithSines): the request needs none.
struct TTransverseAngles {
    Extended cos_an, sin_an, tan_an;   // normal pressure angle α_n
    Extended cos_b, sin_b;             // helix angle β (sin_b only WithSines)
    Extended tan_at, alpha_t, inv_at;  // transverse pressure angle α_t (radians) and its involute
    Extended cos_at, sin_at;           // α_t, from the stored angle (sin_at only WithSines)
    Extended cos_bb;                   // base helix angle β_b
};

enum class Sines { Skipped, WithSines };

// α_n and β in degrees.
template <Sines sines>
inline TTransverseAngles TransverseAnglesOf(Extended alpha_n, Extended beta)
{
    TTransverseAngles t;
    // Normal pressure angle in radians (not stored), its cosine and sine.
    const Extended a_n = (Pi * alpha_n) / 180;
    const CosSin an = CosAndSin(a_n);
    t.cos_an = AsStored(an.cos);
    t.sin_an = AsStored(an.sin);
    // Tangent of the normal pressure angle.
    t.tan_an = AsStored(t.sin_an / t.cos_an);
    // Helix angle in radians (not stored), its cosine (and sine).
    const Extended b = (Pi * beta) / 180;
    if constexpr (sines == Sines::WithSines) {
        const CosSin bs = CosAndSin(b);
        t.cos_b = AsStored(bs.cos);
        t.sin_b = AsStored(bs.sin);
    } else {
        t.cos_b = AsStored(Cos(b));
    }
    // Tangent of the transverse pressure angle: tan α_t = tan α_n / cos β.
    t.tan_at = AsStored(t.tan_an / t.cos_b);
    // Transverse pressure angle α_t in radians.
    t.alpha_t = AsStored(ArcTan(t.tan_at));
    // Involute function of α_t.
    t.inv_at = AsStored(t.tan_at - t.alpha_t);
    // Cosine (and sine) of α_t, from the stored angle.
    if constexpr (sines == Sines::WithSines) {
        const CosSin at = CosAndSin(t.alpha_t);
        t.cos_at = AsStored(at.cos);
        t.sin_at = AsStored(at.sin);
    } else {
        t.cos_at = AsStored(Cos(t.alpha_t));
    }
    // Cosine of the base helix angle: cos β_b = cos β·cos α_n / cos α_t.
    t.cos_bb = AsStored((t.cos_b * t.cos_an) / t.cos_at);
    return t;
}

// Span over k teeth, unrounded:
// W_k = m_n·cos α_n·((k − 0.5)·π + z·inv α_t) + 2·x_n·m_n·sin α_n.
inline Extended SpanLengthOver(Extended k, Extended z, Extended m_n, Extended x_n, Extended cos_an, Extended sin_an,
                               Extended inv_at)
{
    return ((m_n * cos_an) * ((z * inv_at) + ((k - 0.5) * Pi))) + (((2 * m_n) * x_n) * sin_an);
}

// Which deviation of W: the runout term narrows the tolerance from both
// sides, so it is subtracted from the upper and added to the lower one.
enum class DeviationSide { Upper, Lower };

// One deviation of W, unrounded:
// E_ws = E_ss·cos α_n − 0.72·F_r·sin α_n   (Upper, E = E_ss)
// E_wi = E_si·cos α_n + 0.72·F_r·sin α_n   (Lower, E = E_si)
inline Extended SpanDeviation(Extended E, Extended F_r, Extended cos_an, Extended sin_an, DeviationSide side)
{
    const Extended runoutTerm = (RunoutFactor * F_r) * sin_an;
    return side == DeviationSide::Upper ? (E * cos_an) - runoutTerm : (E * cos_an) + runoutTerm;
}

// Whether the deviations of W take the runout term: the request's limits
// do, nominal limits do not.
enum class RunoutTerm { Included, Left };

// Both deviations of W, unrounded.
struct TSpanDeviations {
    Extended upper, lower;  // E_ws and E_wi
};
inline TSpanDeviations SpanDeviations(Extended E_ss, Extended E_si, Extended F_r, RunoutTerm runout, Extended cos_an,
                                      Extended sin_an)
{
    if (runout == RunoutTerm::Left)
        return {E_ss * cos_an, E_si * cos_an};
    return {SpanDeviation(E_ss, F_r, cos_an, sin_an, DeviationSide::Upper),
            SpanDeviation(E_si, F_r, cos_an, sin_an, DeviationSide::Lower)};
}

}  // namespace gearspan
