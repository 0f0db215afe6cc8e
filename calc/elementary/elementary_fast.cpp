// Every value is an unsigned 128-bit integer read as fixed point (Q1.127) or
// as a normalized m·2^e (elementary_fixed_point.h). Each function below keeps
// its relative error under 2^-110; elementary_error_bounds.md derives the
// bound of every step.
#include "elementary_fast.h"

#include "elementary_fixed_point.h"
#include "elementary_tables.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace gearspan {

namespace {

using fixed::CountLeadingZeros;
using fixed::High;
using fixed::Low;
using fixed::MultiplyFull;
using fixed::MultiplyHigh;
using fixed::MultiplyQ;
using fixed::One;
using fixed::U128;
using fixed::U256;
namespace tables = elementary_tables;

constexpr int Bias = 16383;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// A positive number m·2^exponent, m normalized: 2^127 ≤ m < 2^128.
struct Approx {
    U128 m;
    int exponent;
};

// v·2^exponent for nonzero v, truncated to 128 significant bits.
Approx Normalize(U256 v, int exponent)
{
    if (v.high == 0) {
        const int shift = CountLeadingZeros(v.low);
        return {v.low << shift, exponent - shift};
    }
    const int shift = CountLeadingZeros(v.high);
    const U128 m = shift == 0 ? v.high : (v.high << shift) | (v.low >> (128 - shift));
    return {m, exponent + 128 - shift};
}
Approx Normalize(U128 v, int exponent) { return Normalize(U256{0, v}, exponent); }

// A Q1.127 value as an Approx.
Approx FromQ(U128 v) { return Normalize(v, -127); }

// Every Approx that reaches the rounding carries a relative error below
// 2^-110, that is below 2^18 units of its last bit; 2^19 leaves a margin.
constexpr std::uint64_t ErrorUnits = std::uint64_t{1} << 19;

// The working-precision value nearest ±a, when every number within the error
// bound of a rounds to it: no midpoint between two 64-bit significands lies
// within ErrorUnits of a. Below the binade of a the significands lie twice as
// close, but their midpoints stay 2^62 units away, far beyond the bound.
std::optional<Extended> RoundCertainly(bool negative, Approx a)
{
    std::uint64_t significand = High(a.m);
    const std::uint64_t rest = Low(a.m);
    const std::uint64_t distance = rest >= IntegerBit ? rest - IntegerBit : IntegerBit - rest;
    if (distance <= ErrorUnits)
        return std::nullopt;
    int exponent = a.exponent + 64;  // value ≈ significand·2^exponent
    if (rest > IntegerBit && ++significand == 0) {
        significand = IntegerBit;
        ++exponent;
    }
    const int biased = exponent + Bias + 63;
    if (biased < 1 || biased > 0x7FFE)
        return std::nullopt;
    return Extended::FromParts(negative, static_cast<std::uint16_t>(biased), significand);
}

// round(2^scale / n).
constexpr U128 Inverse(std::uint64_t n, int scale) { return ((U128{1} << scale) + n / 2) / n; }

// A series Σ (−z)^k·c_k, k = 0…6, for 0 ≤ z < 2^-14. The tail from z^4 on,
// q = c4 − z·(c5 − z·c6), is summed in 64-bit fixed point scaled by
// 2^scale: its error reaches the sum multiplied by z^3 < 2^-42.
struct Series {
    U128 head[4];           // c0…c3 in Q1.127
    int scale;              // of the tail, so that c4·2^scale < 2^64
    std::uint64_t tail[3];  // c4, c5, c6
};
constexpr Series MakeSeries(const std::uint64_t (&inverses)[7], int scale)
{
    Series s{};
    for (int k = 0; k < 4; ++k)
        s.head[k] = Inverse(inverses[k], 127);
    s.scale = scale;
    for (int k = 0; k < 3; ++k)
        s.tail[k] = static_cast<std::uint64_t>(Inverse(inverses[4 + k], scale));
    return s;
}

// sin r / r = Σ (−r²)^k/(2k+1)!, cos r = Σ (−r²)^k/(2k)!, arctan t / t = Σ (−t²)^k/(2k+1).
constexpr Series SinSeries = MakeSeries({1, 6, 120, 5040, 362880, 39916800, 6227020800}, 82);
constexpr Series CosSeries = MakeSeries({1, 2, 24, 720, 40320, 3628800, 479001600}, 79);
constexpr Series ArcTanSeries = MakeSeries({1, 3, 5, 7, 9, 11, 13}, 67);

// ⌊a·b / 2^scale⌋ for 64 ≤ scale < 128, when the result fits in 128 bits.
U128 MultiplyShifted(U128 a, std::uint64_t b, int scale)
{
    const U128 low = fixed::MultiplyWide(Low(a), b);
    const U128 high = fixed::MultiplyWide(High(a), b);
    const U128 bottom = low + (U128{Low(high)} << 64);
    const std::uint64_t top = High(high) + (bottom < low ? 1 : 0);
    return (U128{top} << (128 - scale)) | (bottom >> scale);
}

// The series at z by Horner's rule. The terms fall, so every partial sum is
// positive and unsigned integers suffice. One instance per series, so that
// its scale is a constant and its shifts are fixed.
template <const Series& s>
U128 Evaluate(U128 z)
{
    const std::uint64_t zScaled = static_cast<std::uint64_t>(z >> 49);  // z·2^78 < 2^64
    const auto times = [zScaled](std::uint64_t v) { return High(fixed::MultiplyWide(zScaled, v)) >> 14; };  // z·v
    const std::uint64_t q = s.tail[0] - times(s.tail[1] - times(s.tail[2]));
    U128 sum = s.head[3] - MultiplyShifted(z, q, s.scale);
    sum = s.head[2] - MultiplyQ(z, sum);
    sum = s.head[1] - MultiplyQ(z, sum);
    return s.head[0] - MultiplyQ(z, sum);
}

// r² in Q1.127, for r < 2^-7.
U128 SquareQ(Approx r)
{
    const int shift = -(2 * r.exponent + 255);  // r² = ⌊m²/2^128⌋·2^-shift in Q1.127; shift ≥ 15
    return shift >= 128 ? 0 : MultiplyHigh(r.m, r.m) >> shift;
}

// 1/d in Q1.127, for d in Q1.127 in [1, 2): 62 bits from one integer
// division, then one Newton step r1 = r0·(2 − d·r0).
U128 Reciprocal(U128 d)
{
    const std::uint64_t estimate = static_cast<std::uint64_t>(((U128{1} << 127) - 1) / High(d));
    const U128 r0 = U128{estimate} << 63;
    const U128 product = MultiplyQ(d, r0);  // d·r0, close to 1
    return MultiplyQ(r0, U128{0} - product);
}

// ---- Cosine and sine ----

// r = a + b with a = i/128 from the tables and 0 ≤ b < 2^-7, for
// 2^-7 ≤ r ≤ π/4: the four values cos(a + b) and sin(a + b) are built from.
struct StepSum {
    U128 cosA, sinA, cosB, sinB;
};
inline std::optional<StepSum> SplitAtStep(Approx r)
{
    const U128 rQ = r.m >> -(r.exponent + 127);  // shift 1…7, as 2^-7 ≤ r < 1
    const std::size_t i = static_cast<std::size_t>(rQ >> 120);
    if (i >= std::size(tables::SinOfStep))
        return std::nullopt;
    const U128 b = rQ & ((U128{1} << 120) - 1);
    const U128 z = MultiplyQ(b, b);
    return StepSum{tables::CosOfStep[i], tables::SinOfStep[i], Evaluate<CosSeries>(z),
                   MultiplyQ(b, Evaluate<SinSeries>(z))};
}
Approx CosOfSum(const StepSum& s) { return FromQ(MultiplyQ(s.cosA, s.cosB) - MultiplyQ(s.sinA, s.sinB)); }
Approx SinOfSum(const StepSum& s) { return FromQ(MultiplyQ(s.sinA, s.cosB) + MultiplyQ(s.cosA, s.sinB)); }

// Below 2^-7 the series alone: cos r = C(r²), sin r = r·S(r²).
constexpr int SmallReducedExponent = -135;  // r.exponent ≤ this: r < 2^-7
Approx CosOfSmall(Approx r) { return FromQ(Evaluate<CosSeries>(SquareQ(r))); }
Approx SinOfSmall(Approx r) { return Normalize(MultiplyFull(r.m, Evaluate<SinSeries>(SquareQ(r))), r.exponent - 127); }

// cos r and sin r for 0 < r ≤ π/4.
struct CosSinApprox {
    Approx cos, sin;
};
std::optional<CosSinApprox> CosSinReduced(Approx r)
{
    if (r.exponent <= SmallReducedExponent) {
        const U128 z = SquareQ(r);
        return CosSinApprox{FromQ(Evaluate<CosSeries>(z)),
                            Normalize(MultiplyFull(r.m, Evaluate<SinSeries>(z)), r.exponent - 127)};
    }
    const std::optional<StepSum> sum = SplitAtStep(r);
    if (!sum)
        return std::nullopt;
    // CosOfSum and SinOfSum, written out so that both stay inline here.
    const auto [cosA, sinA, cosB, sinB] = *sum;
    return CosSinApprox{FromQ(MultiplyQ(cosA, cosB) - MultiplyQ(sinA, sinB)),
                        FromQ(MultiplyQ(sinA, cosB) + MultiplyQ(cosA, sinB))};
}

// Only one of cos r and sin r, 0 < r ≤ π/4: the other's products are saved.
enum class ReducedFunction { Cos, Sin };
std::optional<Approx> CosOrSinReduced(Approx r, ReducedFunction function)
{
    if (r.exponent <= SmallReducedExponent)
        return function == ReducedFunction::Cos ? CosOfSmall(r) : SinOfSmall(r);
    const std::optional<StepSum> sum = SplitAtStep(r);
    if (!sum)
        return std::nullopt;
    return function == ReducedFunction::Cos ? CosOfSum(*sum) : SinOfSum(*sum);
}

// |x| = r + quadrant·π/2 (modulo 2π), r ≥ 0 or (negative) r ≤ 0, |r| ≤ π/4.
struct Reduced {
    Approx r;
    unsigned quadrant;
    bool negative;
};

// |x| = m·2^(biased − Bias − 63) below 2^63.
inline std::optional<Reduced> Reduce(std::uint16_t biased, std::uint64_t m)
{
    const int exponent = biased - Bias - 63;
    if (biased < Bias - 1)  // |x| < 1/2: r = |x| exactly
        return Reduced{{U128{m} << 64, exponent - 64}, 0, false};

    // |x|·2/π = m·⌊2/π·2^320⌋·2^-(320+s) + (less than 2^-(256+s)), with
    // s = −exponent in 1…64: the whole 320-bit table is needed because
    // |x| < 2^63, and the integer part stays below 2^63.
    const int s = -exponent;
    std::uint64_t p[6];
    U128 carry = 0;
    for (int k = 0; k < 5; ++k) {
        const U128 product = fixed::MultiplyWide(m, tables::TwoOverPi[4 - k]) + carry;
        p[k] = Low(product);
        carry = product >> 64;
    }
    p[5] = Low(carry);
    const auto bitsAt = [&p](int position) {  // the 64 bits of p from `position` up
        const int word = position / 64;
        const int bit = position % 64;
        const std::uint64_t low = word < 6 ? p[word] : 0;
        const std::uint64_t high = word + 1 < 6 ? p[word + 1] : 0;
        return bit == 0 ? low : (low >> bit) | (high << (64 - bit));
    };
    unsigned quadrant = static_cast<unsigned>(bitsAt(320 + s)) & 3u;
    // The fraction F in [0, 1), 256 bits.
    U128 high = fixed::Make(bitsAt(256 + s), bitsAt(192 + s));
    U128 low = fixed::Make(bitsAt(128 + s), bitsAt(64 + s));
    bool negative = false;
    if ((High(high) >> 63) != 0) {  // F ≥ 1/2: r = (F − 1)·π/2 from the next quadrant
        low = ~low + 1;
        high = ~high + (low == 0 ? 1 : 0);
        ++quadrant;
        negative = true;
    }
    // |F| below 2^-120 would lose the relative accuracy: MPFR decides.
    if (high == 0 || CountLeadingZeros(high) > 120)
        return std::nullopt;
    const Approx f = Normalize(U256{high, low}, -256);
    return Reduced{Normalize(MultiplyFull(f.m, tables::HalfPi), f.exponent - 127), quadrant, negative};
}

// ---- Arctangent ----

// arctan t relative to t, for 0 < t < 2^-8.
Approx ArcTanSmall(Approx t)
{
    return Normalize(MultiplyFull(t.m, Evaluate<ArcTanSeries>(SquareQ(t))), t.exponent - 127);
}

// arctan(n/d) in Q1.127, for 0 ≤ n/d ≤ 2^-8 and 0 < d < 2^127.
U128 ArcTanOfQuotient(U128 n, U128 d)
{
    if (n == 0)
        return 0;
    const int shift = CountLeadingZeros(d);
    const U128 t = MultiplyQ(n << shift, Reciprocal(d << shift));
    return MultiplyQ(t, Evaluate<ArcTanSeries>(MultiplyQ(t, t)));
}

}  // namespace

namespace {

// cos x and sin x from C = cos |r| and S = sin |r|, |x| = r + q·π/2: which of
// the two each is, and its sign.
struct QuadrantRule {
    bool cosFromS;
    bool cosNegative;
    bool sinNegative;
};
QuadrantRule RuleFor(const Reduced& reduced, bool xNegative)
{
    const bool rNegative = reduced.negative;
    QuadrantRule rule{false, false, false};
    switch (reduced.quadrant & 3u) {
    case 0:  // cos r, sin r
        rule.sinNegative = rNegative;
        break;
    case 1:  // −sin r, cos r
        rule.cosFromS = true;
        rule.cosNegative = !rNegative;
        break;
    case 2:  // −cos r, −sin r
        rule.cosNegative = true;
        rule.sinNegative = !rNegative;
        break;
    default:  // sin r, −cos r
        rule.cosFromS = true;
        rule.cosNegative = rNegative;
        rule.sinNegative = true;
        break;
    }
    if (xNegative)  // sin(−x) = −sin x, cos(−x) = cos x
        rule.sinNegative = !rule.sinNegative;
    return rule;
}

// The reduced argument of a nonzero x, empty where x is subnormal, beyond
// 2^63, not a canonical encoding, or too close to a multiple of π/2.
inline std::optional<Reduced> ReducedArgument(Extended x)
{
    const std::uint16_t biased = x.BiasedExponent();
    const std::uint64_t m = x.Significand();
    if (biased == 0 || biased >= Bias + 63 || (m & IntegerBit) == 0)
        return std::nullopt;
    return Reduce(biased, m);
}

bool IsZero(Extended x) { return x.BiasedExponent() == 0 && x.Significand() == 0; }

}  // namespace

FastCosSin FastCosAndSin(Extended x)
{
    if (IsZero(x))
        return {Extended(1.0), x};
    const std::optional<Reduced> reduced = ReducedArgument(x);
    if (!reduced)
        return {};
    const std::optional<CosSinApprox> cs = CosSinReduced(reduced->r);
    if (!cs)
        return {};
    const QuadrantRule rule = RuleFor(*reduced, x.SignBit());
    return {RoundCertainly(rule.cosNegative, rule.cosFromS ? cs->sin : cs->cos),
            RoundCertainly(rule.sinNegative, rule.cosFromS ? cs->cos : cs->sin)};
}

namespace {

// cos x or sin x alone: the quadrant decides which of cos r and sin r it is.
std::optional<Extended> FastCosOrSin(Extended x, ReducedFunction function)
{
    const bool cos = function == ReducedFunction::Cos;
    if (IsZero(x))
        return cos ? Extended(1.0) : x;
    const std::optional<Reduced> reduced = ReducedArgument(x);
    if (!reduced)
        return std::nullopt;
    const QuadrantRule rule = RuleFor(*reduced, x.SignBit());
    const bool fromCosR = cos != rule.cosFromS;
    const std::optional<Approx> value =
        CosOrSinReduced(reduced->r, fromCosR ? ReducedFunction::Cos : ReducedFunction::Sin);
    if (!value)
        return std::nullopt;
    return RoundCertainly(cos ? rule.cosNegative : rule.sinNegative, *value);
}

}  // namespace

std::optional<Extended> FastCos(Extended x) { return FastCosOrSin(x, ReducedFunction::Cos); }
std::optional<Extended> FastSin(Extended x) { return FastCosOrSin(x, ReducedFunction::Sin); }

std::optional<Extended> FastArcTan(Extended y)
{
    const std::uint16_t biased = y.BiasedExponent();
    const std::uint64_t m = y.Significand();
    const bool negative = y.SignBit();  // arctan(−y) = −arctan y
    if (biased == 0 && m == 0)
        return y;
    if (biased == 0 || biased == 0x7FFF || (m & IntegerBit) == 0)
        return std::nullopt;
    const int exponent = biased - Bias - 63;  // |y| = m·2^exponent

    if (biased < Bias - 8)  // |y| < 2^-8: the series directly
        return RoundCertainly(negative, ArcTanSmall({U128{m} << 64, exponent - 64}));

    // With c = i/128 near |y| (or near 1/|y|) and t the quotient below,
    // |t| ≤ 2^-8, and numerator and denominator are exact integers scaled by
    // 2^K, K = 7 − exponent:
    //   |y| ≤ 1:  arctan |y| = arctan c + arctan t,        t = (|y| − c)/(1 + |y|·c)
    //   |y| > 1:  arctan |y| = π/2 − arctan c − arctan t,  t = (1 − |y|·c)/(|y| + c)
    const int K = 7 - exponent;
    U128 result;  // Q1.127
    if (biased < Bias || (biased == Bias && m == IntegerBit)) {
        const std::uint64_t i = ((m >> -(exponent + 8)) + 1) >> 1;  // round(128·|y|), 1…128
        const U128 y2K = U128{m} << 7;
        const U128 c2K = U128{i} << -exponent;
        const U128 denominator = (U128{1} << K) + fixed::MultiplyWide(m, i);
        const U128 atanT = ArcTanOfQuotient(y2K >= c2K ? y2K - c2K : c2K - y2K, denominator);
        result = y2K >= c2K ? tables::ArcTanOfStep[i] + atanT : tables::ArcTanOfStep[i] - atanT;
    } else {
        // i = round(128/|y|), from ⌊256/|y|⌋; zero for |y| > 256.
        const std::uint64_t i =
            biased <= Bias + 8 ? (static_cast<std::uint64_t>((U128{1} << (8 - exponent)) / m) + 1) >> 1 : 0;
        if (i != 0) {
            const U128 one2K = U128{1} << K;
            const U128 yc2K = fixed::MultiplyWide(m, i);
            const U128 denominator = (U128{m} << 7) + (U128{i} << -exponent);
            const U128 atanT = ArcTanOfQuotient(one2K >= yc2K ? one2K - yc2K : yc2K - one2K, denominator);
            const U128 rest = tables::HalfPi - tables::ArcTanOfStep[i];
            result = one2K >= yc2K ? rest - atanT : rest + atanT;
        } else {
            // arctan |y| = π/2 − arctan(1/|y|), 1/|y| = (2^63/m)·2^(−exponent−63) < 2^-8.
            const Approx t = Normalize(Reciprocal(U128{m} << 64), -127 - exponent - 63);
            const Approx atanT = ArcTanSmall(t);
            const int shift = -(atanT.exponent + 127);  // ≥ 9
            result = tables::HalfPi - (shift >= 128 ? 0 : atanT.m >> shift);
        }
    }
    return RoundCertainly(negative, FromQ(result));
}

}  // namespace gearspan
