#include "mpfr_reference.h"

#include <cstdint>  // before mpfr.h: enables its intmax_t functions
#include <mpfr.h>

namespace gearspan::reference {

namespace {

// The 80-bit format in MPFR's terms (value = m × 2^e with 1/2 ≤ m < 1):
// the largest finite value lies just below 2^16384, the smallest subnormal
// is 2^-16445 = 1/2 × 2^-16444.
constexpr mpfr_exp_t ExtendedEmin = -16444;
constexpr mpfr_exp_t ExtendedEmax = 16384;
constexpr mpfr_prec_t ExtendedPrecision = 64;
// The double format likewise: largest below 2^1024, smallest 2^-1074.
constexpr mpfr_exp_t DoubleEmin = -1073;
constexpr mpfr_exp_t DoubleEmax = 1024;
constexpr mpfr_prec_t DoublePrecision = 53;

// Thrown by an operation that faults; caught where the request ends.
struct Faulted {
    Fault fault;
};

// Puts MPFR into the exponent range of the 80-bit format for the lifetime
// of the object and gives back the range it found (other code in the
// process relies on MPFR's default range).
class ExtendedExponentRange {
public:
    ExtendedExponentRange() : savedEmin_(mpfr_get_emin()), savedEmax_(mpfr_get_emax()) { Enter(); }
    ~ExtendedExponentRange()
    {
        mpfr_set_emin(savedEmin_);
        mpfr_set_emax(savedEmax_);
    }
    ExtendedExponentRange(const ExtendedExponentRange&) = delete;
    ExtendedExponentRange& operator=(const ExtendedExponentRange&) = delete;

    static void Enter()
    {
        mpfr_set_emin(ExtendedEmin);
        mpfr_set_emax(ExtendedEmax);
    }

private:
    mpfr_exp_t savedEmin_, savedEmax_;
};

// One value at working precision. Every operator is one rounded operation
// with the fault rules of the calculation's floating-point mode.
class Working {
public:
    Working()
    {
        mpfr_init2(v_, ExtendedPrecision);
        mpfr_set_zero(v_, 1);
    }
    explicit Working(double d)
    {
        mpfr_init2(v_, ExtendedPrecision);
        mpfr_set_d(v_, d, MPFR_RNDN);  // exact: a double fits 64 bits and the range
    }
    static Working Integer(std::int64_t i)
    {
        Working w;
        mpfr_set_sj(w.v_, i, MPFR_RNDN);  // exact
        return w;
    }
    // significand × 2^exponent, exact for any 64-bit significand.
    static Working Scaled(std::uint64_t significand, long exponent)
    {
        Working w;
        mpfr_set_uj_2exp(w.v_, significand, exponent, MPFR_RNDN);
        return w;
    }
    Working(const Working& other)
    {
        mpfr_init2(v_, ExtendedPrecision);
        mpfr_set(v_, other.v_, MPFR_RNDN);
    }
    Working& operator=(const Working& other)
    {
        mpfr_set(v_, other.v_, MPFR_RNDN);
        return *this;
    }
    ~Working() { mpfr_clear(v_); }

    mpfr_srcptr get() const { return v_; }
    mpfr_ptr get() { return v_; }

    friend Working operator+(const Working& a, const Working& b)
    {
        Working r;
        return Finished(r, mpfr_add(r.v_, a.v_, b.v_, MPFR_RNDN));
    }
    friend Working operator-(const Working& a, const Working& b)
    {
        Working r;
        return Finished(r, mpfr_sub(r.v_, a.v_, b.v_, MPFR_RNDN));
    }
    friend Working operator*(const Working& a, const Working& b)
    {
        Working r;
        return Finished(r, mpfr_mul(r.v_, a.v_, b.v_, MPFR_RNDN));
    }
    friend Working operator/(const Working& a, const Working& b)
    {
        if (mpfr_zero_p(b.v_))
            throw Faulted{mpfr_zero_p(a.v_) ? Fault::InvalidOperation : Fault::DivisionByZero};
        Working r;
        return Finished(r, mpfr_div(r.v_, a.v_, b.v_, MPFR_RNDN));
    }
    friend bool operator>=(const Working& a, const Working& b) { return mpfr_greaterequal_p(a.v_, b.v_) != 0; }

    // The 64-bit rounding of an exact result, then its rerounding where it
    // falls among the subnormals; a NaN or an infinity is a fault.
    static Working Finished(Working& r, int ternary)
    {
        mpfr_subnormalize(r.v_, ternary, MPFR_RNDN);
        if (mpfr_nan_p(r.v_))
            throw Faulted{Fault::InvalidOperation};
        if (mpfr_inf_p(r.v_))
            throw Faulted{Fault::Overflow};
        return r;
    }

private:
    mpfr_t v_;
};

Working Sqrt(const Working& x)
{
    if (mpfr_sgn(x.get()) < 0)
        throw Faulted{Fault::InvalidOperation};
    Working r;
    return Working::Finished(r, mpfr_sqrt(r.get(), x.get(), MPFR_RNDN));
}

// The unit leaves arguments of 2^63 and beyond unreduced; cosine and sine
// are taken as 0.0 there.
bool BeyondReduction(const Working& x) { return mpfr_cmpabs(x.get(), Working::Scaled(1, 63).get()) >= 0; }

Working Cos(const Working& x)
{
    if (BeyondReduction(x))
        return Working(0.0);
    Working r;
    return Working::Finished(r, mpfr_cos(r.get(), x.get(), MPFR_RNDN));
}

Working Sin(const Working& x)
{
    if (BeyondReduction(x))
        return Working(0.0);
    Working r;
    return Working::Finished(r, mpfr_sin(r.get(), x.get(), MPFR_RNDN));
}

Working ArcTan(const Working& y)
{
    Working r;
    return Working::Finished(r, mpfr_atan(r.get(), y.get(), MPFR_RNDN));
}

// Truncation toward zero to a 64-bit signed integer.
std::int64_t Trunc(const Working& x)
{
    Working t;
    mpfr_trunc(t.get(), x.get());  // exact: no more bits than x
    if (mpfr_cmp_si_2exp(t.get(), 1, 63) >= 0 || mpfr_cmp_si_2exp(t.get(), -1, 63) < 0)
        throw Faulted{Fault::InvalidOperation};
    return mpfr_get_sj(t.get(), MPFR_RNDZ);
}

// Rounding to the nearest 64-bit signed integer, ties to even.
std::int64_t RoundToInteger(const Working& x)
{
    Working t;
    mpfr_rint(t.get(), x.get(), MPFR_RNDN);
    if (mpfr_cmp_si_2exp(t.get(), 1, 63) >= 0 || mpfr_cmp_si_2exp(t.get(), -1, 63) < 0)
        throw Faulted{Fault::InvalidOperation};
    return mpfr_get_sj(t.get(), MPFR_RNDZ);
}

// The store: one rounding to a double, to nearest with ties to even,
// subnormals included; beyond the largest double it is an overflow.
double Store(const Working& x)
{
    mpfr_t d;
    mpfr_init2(d, DoublePrecision);
    int ternary = mpfr_set(d, x.get(), MPFR_RNDN);
    mpfr_set_emin(DoubleEmin);
    mpfr_set_emax(DoubleEmax);
    ternary = mpfr_check_range(d, ternary, MPFR_RNDN);
    mpfr_subnormalize(d, ternary, MPFR_RNDN);
    ExtendedExponentRange::Enter();
    const bool overflow = mpfr_inf_p(d) != 0;
    const double result = mpfr_get_d(d, MPFR_RNDN);  // exact: d is a double now
    mpfr_clear(d);
    if (overflow)
        throw Faulted{Fault::Overflow};
    return result;
}

Working AsStored(const Working& x) { return Working(Store(x)); }

// π and 0.72 at working precision, exactly as the calculation holds them.
Working Pi() { return Working::Scaled(0xC90FDAA22168C235ULL, -62); }
Working RunoutFactor() { return Working::Scaled(0xB851EB851EB851ECULL, -64); }

Working Exact(double d) { return Working(d); }
Working Exact(std::int64_t i) { return Working::Integer(i); }

// Stores x and keeps the stored double in `slot` for the record.
Working Kept(double& slot, const Working& x)
{
    slot = Store(x);
    return Working(slot);
}

struct Span {
    std::int32_t k;
    double W;
};

// The span calculation, one statement per step, in the operand order of
// the formulas. Each stored value is kept in `kept` as it is computed;
// `step` names the step in progress for the fault record.
Span EvaluateSpan(const TGearInputs& in, SpanSteps& kept, const char*& step)
{
    const Working z = Exact(std::int64_t{in.TeethCount});
    const Working m_n = Exact(in.NormalModule);
    const Working x_n = Exact(in.ProfileShift);
    const Working two = Exact(2.0), one = Exact(1.0), half = Exact(0.5), deg = Exact(180.0);
    const Working pi = Pi();

    step = "span step 1";
    const Working a_n = (pi * Exact(in.NormalPressureAngle)) / deg;
    const Working cos_an = Kept(kept.cos_an, Cos(a_n));
    const Working sin_an = Kept(kept.sin_an, Sin(a_n));
    step = "span step 2";
    const Working tan_an = Kept(kept.tan_an, sin_an / cos_an);
    step = "span step 3";
    const Working b = (pi * Exact(in.HelixAngle)) / deg;
    const Working cos_b = Kept(kept.cos_b, Cos(b));
    step = "span step 4";
    const Working tan_at = Kept(kept.tan_at, tan_an / cos_b);
    step = "span step 5";
    const Working alpha_t = Kept(kept.alpha_t, ArcTan(tan_at));
    step = "span step 6";
    const Working inv_at = Kept(kept.inv_at, tan_at - alpha_t);
    step = "span step 7";
    const Working cos_at = Kept(kept.cos_at, Cos(alpha_t));
    step = "span step 8";
    const Working cos_bb = Kept(kept.cos_bb, (cos_b * cos_an) / cos_at);
    step = "span step 9";
    const Working c = Kept(kept.c, (z * cos_at) / (((two * x_n) * cos_b) + z));
    step = "span step 10";
    const Working s = Kept(kept.s, Sqrt(one - (c * c)));
    step = "span step 11";
    const Working tan_ax = Kept(kept.tan_ax, s / c);
    step = "span step 12";
    const Working G =
        Kept(kept.G, (((((z * tan_ax) / (cos_bb * cos_bb)) - (z * inv_at)) - ((two * x_n) * tan_an)) / pi) + half);
    step = "span step 13";
    const std::int64_t t = Trunc(G);
    std::int32_t k = static_cast<std::int32_t>(static_cast<std::uint32_t>(t));  // low half, wrapped
    if ((G - half) >= Exact(std::int64_t{k}))
        k = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + 1u);
    step = "span step 14";
    const Working K = Exact(std::int64_t{k});
    const double W = Store(((m_n * cos_an) * ((z * inv_at) + ((K - half) * pi))) + (((two * m_n) * x_n) * sin_an));
    return Span{k, W};
}

double RoundToFourPlaces(double v)
{
    const Working V = Exact(v);
    const std::int64_t i = Trunc(V);
    const Working whole = AsStored(Exact(i));
    const Working f = V - Exact(i);  // exact
    const double scaled = Store(f * Exact(10000.0));
    const std::int64_t n = RoundToInteger(Exact(scaled));
    const Working part = AsStored(Exact(n) / Exact(10000.0));
    return Store(whole + part);
}

}  // namespace

const char* FaultName(Fault fault) noexcept
{
    switch (fault) {
    case Fault::None:
        return "none";
    case Fault::InvalidOperation:
        return "invalid operation";
    case Fault::DivisionByZero:
        return "division by zero";
    case Fault::Overflow:
        return "overflow";
    }
    return "?";
}

RequestEvaluation EvaluateRequest(const TGearInputs& in)
{
    const ExtendedExponentRange range;
    RequestEvaluation r;
    const char* point = "";
    try {
        const Span span = EvaluateSpan(in, r.steps, point);
        r.spanCompleted = true;
        r.k = span.k;
        r.W = span.W;
        r.cos_an = r.steps.cos_an;
        r.sin_an = r.steps.sin_an;

        point = "rounding of W";
        r.W_r = RoundToFourPlaces(r.W);
        r.delivered = 2;  // W_r and k

        const Working cos_an = Exact(r.cos_an), sin_an = Exact(r.sin_an), F_r = Exact(in.RadialRunout);
        point = "store of E_ws";
        r.E_ws = Store((Exact(in.UpperThicknessDeviation) * cos_an) - ((RunoutFactor() * F_r) * sin_an));
        point = "rounding of E_ws";
        r.E_ws_r = RoundToFourPlaces(r.E_ws);
        r.delivered = 3;

        point = "store of E_wi";
        r.E_wi = Store((Exact(in.LowerThicknessDeviation) * cos_an) + ((RunoutFactor() * F_r) * sin_an));
        point = "rounding of E_wi";
        r.E_wi_r = RoundToFourPlaces(r.E_wi);
        r.delivered = 4;

        point = "largest W";
        r.W_max = RoundToFourPlaces(Store(Exact(r.W) + Exact(r.E_ws_r)));
        r.delivered = 5;
        point = "smallest W";
        r.W_min = RoundToFourPlaces(Store(Exact(r.W) + Exact(r.E_wi_r)));
        r.delivered = 6;
    } catch (const Faulted& f) {
        r.fault = f.fault;
        r.faultPoint = point;
    }
    return r;
}

RoundingEvaluation EvaluateRoundToFourPlaces(double v)
{
    const ExtendedExponentRange range;
    try {
        return {Fault::None, RoundToFourPlaces(v)};
    } catch (const Faulted& f) {
        return {f.fault, 0.0};
    }
}

std::optional<double> EvaluateInputStore(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
{
    const ExtendedExponentRange range;
    // Biased exponent 0 holds the subnormals, with the exponent of 1.
    const long exponent = (biasedExponent == 0 ? 1L : long{biasedExponent}) - 16383L - 63L;
    Working value = Working::Scaled(significand, exponent);
    if (negative)
        mpfr_neg(value.get(), value.get(), MPFR_RNDN);
    try {
        return Store(value);
    } catch (const Faulted&) {
        return std::nullopt;
    }
}

}  // namespace gearspan::reference
