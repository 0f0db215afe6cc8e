// A real number in MPFR at 256 bits, every operation rounded to nearest:
// the arithmetic of the measurement checks' high-precision references.
#pragma once

#include <cstdint>  // before mpfr.h: enables its intmax_t functions
#include <mpfr.h>

namespace gearspan::reference {

inline constexpr mpfr_prec_t Precision = 256;

class Real {
public:
    Real()
    {
        mpfr_init2(v_, Precision);
        // mpfr_init2 leaves the number NaN; the 1 selects +0.
        mpfr_set_zero(v_, 1);
    }
    Real(double d)
    {
        mpfr_init2(v_, Precision);
        // Exact, as a double's 53 bits fit, but a decimal literal's binary error comes along:
        // Real(0.1) is the double nearest 0.1, Decimal("0.1") is 0.1 rounded to 256 bits.
        mpfr_set_d(v_, d, MPFR_RNDN);
    }
    Real(int i)
    {
        mpfr_init2(v_, Precision);
        mpfr_set_si(v_, i, MPFR_RNDN);
    }
    Real(const Real& o)
    {
        // Needs storage of its own: a memberwise copy would share the digits, and both destructors
        // would clear them.
        mpfr_init2(v_, Precision);
        mpfr_set(v_, o.v_, MPFR_RNDN);
    }
    Real& operator=(const Real& o)
    {
        // The target is already initialised, so a second mpfr_init2 here would leak; equal
        // precisions make the copy exact.
        mpfr_set(v_, o.v_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(v_); }

    static Real Decimal(const char* text)
    {
        Real r;
        mpfr_set_str(r.v_, text, 10, MPFR_RNDN);
        return r;
    }
    static Real Pi()
    {
        Real r;
        mpfr_const_pi(r.v_, MPFR_RNDN);
        return r;
    }

    double ToDouble() const { return mpfr_get_d(v_, MPFR_RNDN); }

    // Sine and cosine of this angle in one call.
    void SinCos(Real& sine, Real& cosine) const { mpfr_sin_cos(sine.v_, cosine.v_, v_, MPFR_RNDN); }

    using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    Real Apply(Unary f) const
    {
        Real r;
        f(r.v_, v_, MPFR_RNDN);
        return r;
    }

    friend Real operator+(const Real& a, const Real& b)
    {
        Real r;
        mpfr_add(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    friend Real operator-(const Real& a, const Real& b)
    {
        Real r;
        mpfr_sub(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    friend Real operator*(const Real& a, const Real& b)
    {
        Real r;
        mpfr_mul(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    friend Real operator/(const Real& a, const Real& b)
    {
        Real r;
        mpfr_div(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    friend Real operator-(const Real& a)
    {
        Real r;
        mpfr_neg(r.v_, a.v_, MPFR_RNDN);
        return r;
    }
    // With a NaN operand both comparisons are false.
    friend bool operator<(const Real& a, const Real& b) { return mpfr_less_p(a.v_, b.v_) != 0; }
    friend bool operator>(const Real& a, const Real& b) { return mpfr_greater_p(a.v_, b.v_) != 0; }

private:
    mpfr_t v_;
};

inline Real sin(const Real& x) { return x.Apply(mpfr_sin); }
inline Real cos(const Real& x) { return x.Apply(mpfr_cos); }
inline Real tan(const Real& x) { return x.Apply(mpfr_tan); }
inline Real atan(const Real& x) { return x.Apply(mpfr_atan); }
inline Real asin(const Real& x) { return x.Apply(mpfr_asin); }
inline Real acos(const Real& x) { return x.Apply(mpfr_acos); }
inline Real sqrt(const Real& x) { return x.Apply(mpfr_sqrt); }
inline Real abs(const Real& x) { return x.Apply(mpfr_abs); }

// The degrees enter as a double, so 17.5 is exact and 0.1 is not.
inline Real Radians(double degrees) { return Real(degrees) * Real::Pi() / Real(180); }

}  // namespace gearspan::reference
