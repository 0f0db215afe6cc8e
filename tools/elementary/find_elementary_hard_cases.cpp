// Searches for the arguments whose cosine, sine or arctangent lies closest to
// a midpoint between two 64-bit significands, measured with MPFR at 256 bits,
// and prints the closest ones as the fixture tests/elementary/hard_cases.inc.
//   find_elementary_hard_cases > tests/elementary/hard_cases.inc
// Candidates:
//  - every angle of [0, 90] degrees with up to four decimals, converted as the
//    span calculation converts it, for cos and sin;
//  - the arctangent arguments tan α_t and the cosines of the stored α_t of a
//    grid of α_n and β with one decimal, formed as the calculation forms them;
//  - around the arguments where a short series puts the value almost exactly
//    on a midpoint: sin x ≈ x − x³/6 and arctan y ≈ y − y³/3 with the cubic
//    term near half a unit, cos x ≈ 1 − x²/2 with x²/2 near a midpoint below 1.
#include "arithmetic/extended.h"
#include "arithmetic/extended_mpfr.h"
#include "elementary/elementary_mpfr.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using gearspan::Extended;

enum class Function { Cos, Sin, ArcTan };
const char* Name(Function f) { return f == Function::Cos ? "Cos" : f == Function::Sin ? "Sin" : "ArcTan"; }

struct Candidate {
    Function function;
    Extended argument;
    double distance;  // from the nearest midpoint, in units in the last place
};

class Measure {
public:
    Measure() { mpfr_inits2(256, x_, v_, static_cast<mpfr_ptr>(nullptr)); }
    ~Measure() { mpfr_clears(x_, v_, static_cast<mpfr_ptr>(nullptr)); }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    double Distance(Function f, Extended argument)
    {
        gearspan::ExtendedToMpfr(argument, x_);
        if (f == Function::Cos)
            mpfr_cos(v_, x_, MPFR_RNDN);
        else if (f == Function::Sin)
            mpfr_sin(v_, x_, MPFR_RNDN);
        else
            mpfr_atan(v_, x_, MPFR_RNDN);
        if (!mpfr_regular_p(v_))
            return 1;
        mpfr_abs(v_, v_, MPFR_RNDN);
        mpfr_mul_2si(v_, v_, 64 - mpfr_get_exp(v_), MPFR_RNDN);  // significand in [2^63, 2^64)
        mpfr_frac(v_, v_, MPFR_RNDN);
        mpfr_sub_d(v_, v_, 0.5, MPFR_RNDN);
        return std::fabs(mpfr_get_d(v_, MPFR_RNDN));
    }

private:
    mpfr_t x_, v_;
};

class Keeper {
public:
    explicit Keeper(std::size_t keep) : keep_(keep) {}
    void Offer(Function f, Extended argument, Measure& measure)
    {
        const double d = measure.Distance(f, argument);
        if (best_.size() == keep_ && d >= best_.back().distance)
            return;
        best_.push_back({f, argument, d});
        std::sort(best_.begin(), best_.end(),
                  [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        if (best_.size() > keep_)
            best_.pop_back();
    }
    const std::vector<Candidate>& Best() const { return best_; }

private:
    std::size_t keep_;
    std::vector<Candidate> best_;
};

Extended Radians(double degrees) { return (gearspan::Pi * Extended(degrees)) / 180; }

// Significands m·2^e near the real m0 = root·2^-e with the root given by
// mpfr, for the exponents where m0 lies in [2^63, 2^64).
template <typename Root>
void Around(Function f, Root root, Keeper& keeper, Measure& measure)
{
    mpfr_t m0;
    mpfr_init2(m0, 128);
    for (int e = -120; e <= -70; ++e) {
        for (int k = 0; k < 6; ++k) {
            root(m0, e, k);
            if (mpfr_cmp_ui_2exp(m0, 1, 63) < 0 || mpfr_cmp_ui_2exp(m0, 1, 64) >= 0)
                continue;
            const std::uint64_t centre = mpfr_get_uj(m0, MPFR_RNDN);
            for (std::int64_t d = -200; d <= 200; ++d) {
                const std::uint64_t m = centre + static_cast<std::uint64_t>(d);
                if ((m >> 63) == 0)
                    continue;
                keeper.Offer(f, Extended::FromParts(false, static_cast<std::uint16_t>(16383 + 63 + e), m), measure);
            }
        }
    }
    mpfr_clear(m0);
}

void Print(const char* title, const std::vector<Candidate>& cases)
{
    std::printf("// %s\n", title);
    for (const Candidate& c : cases) {
        const Extended x = c.argument;
        const Extended r = c.function == Function::Cos   ? gearspan::MpfrCos(x)
                           : c.function == Function::Sin ? gearspan::MpfrSin(x)
                                                         : gearspan::MpfrArcTan(x);
        std::printf("{HardFunction::%s, %d, 0x%04X, 0x%016" PRIX64 "ULL, %d, 0x%04X, 0x%016" PRIX64 "ULL, %.1f},\n",
                    Name(c.function), x.SignBit() ? 1 : 0, x.BiasedExponent(), x.Significand(), r.SignBit() ? 1 : 0,
                    r.BiasedExponent(), r.Significand(), c.distance > 0 ? std::log2(c.distance) : -1000.0);
    }
}

}  // namespace

int main()
{
    Measure measure;
    Keeper degrees(12), request(12), series(24);

    for (int scale = 10000, n = 0; n <= 90 * scale; ++n) {
        const Extended x = Radians(static_cast<double>(n) / scale);
        degrees.Offer(Function::Cos, x, measure);
        degrees.Offer(Function::Sin, x, measure);
    }
    for (int a = 0; a <= 900; ++a) {
        const Extended a_n = Radians(a / 10.0);
        const Extended cos_an = gearspan::AsStored(gearspan::MpfrCos(a_n));
        const Extended tan_an = gearspan::AsStored(gearspan::AsStored(gearspan::MpfrSin(a_n)) / cos_an);
        for (int b = 0; b <= 900; b += 3) {
            const Extended cos_b = gearspan::AsStored(gearspan::MpfrCos(Radians(b / 10.0)));
            const Extended tan_at = gearspan::AsStored(tan_an / cos_b);
            request.Offer(Function::ArcTan, tan_at, measure);
            request.Offer(Function::Cos, gearspan::AsStored(gearspan::MpfrArcTan(tan_at)), measure);
        }
    }
    // sin: m0³·2^(3e)/6 = (k + 1/2)·2^e, so m0 = (6(k + 1/2)·2^(-2e))^(1/3); arctan with 3 for 6.
    const auto cubic = [](double factor) {
        return [factor](mpfr_ptr m0, int e, int k) {
            mpfr_set_d(m0, factor * (k + 0.5), MPFR_RNDN);
            mpfr_mul_2si(m0, m0, -2 * e, MPFR_RNDN);
            mpfr_cbrt(m0, m0, MPFR_RNDN);
        };
    };
    Around(Function::Sin, cubic(6), series, measure);
    Around(Function::ArcTan, cubic(3), series, measure);
    // cos: m0²·2^(2e)/2 = (k + 1/2)·2^-64, so m0 = ((2k + 1)·2^(-64-2e))^(1/2).
    Around(
        Function::Cos,
        [](mpfr_ptr m0, int e, int k) {
            mpfr_set_ui(m0, static_cast<unsigned long>(2 * k + 1), MPFR_RNDN);
            mpfr_mul_2si(m0, m0, -64 - 2 * e, MPFR_RNDN);
            mpfr_sqrt(m0, m0, MPFR_RNDN);
        },
        series, measure);

    std::printf("// Generated by tools/elementary/find_elementary_hard_cases.cpp; do not edit.\n"
                "// {function, argument sign, exponent, significand, result sign, exponent, significand,\n"
                "//  log2 of the distance of the exact value from the nearest midpoint, in units}\n");
    Print("Angles in degrees with up to four decimals, converted as the calculation converts them.", degrees.Best());
    Print("tan α_t and the stored α_t of a grid of α_n and β.", request.Best());
    Print("Where a short series puts the value next to a midpoint.", series.Best());
    mpfr_free_cache();
    return 0;
}
