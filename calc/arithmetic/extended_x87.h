// Working precision on the processor's own 80-bit format. The unit must be
// in the calculation's mode (64-bit significand, round to nearest), which
// ResetFloatingPointUnit establishes.
#pragma once

#include "arithmetic_faults.h"

#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "extended_x87.h needs long double to be the x87 80-bit extended format; "
              "configure with -DGEARSPAN_SOFT_EXTENDED=ON on this processor");

namespace gearspan {

class Extended {
public:
    constexpr Extended() noexcept = default;
    constexpr Extended(double d) noexcept : v_(d) {}
    template <std::integral I>
        requires(sizeof(I) <= 8)
    constexpr Extended(I i) noexcept : v_(static_cast<long double>(i)) {}

    // Builds a value from its fields: sign, biased exponent (0 to 32767) and
    // the 64-bit significand with its explicit integer bit.
    static Extended FromParts(bool negative, std::uint16_t biasedExponent, std::uint64_t significand) noexcept
    {
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &significand, 8);
        const std::uint16_t top = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7FFFu));
        std::memcpy(bytes + 8, &top, 2);
        long double v;
        std::memcpy(&v, bytes, sizeof v);
        return Extended(Raw{}, v);
    }
    bool SignBit() const noexcept { return (Top() & 0x8000u) != 0; }
    std::uint16_t BiasedExponent() const noexcept { return static_cast<std::uint16_t>(Top() & 0x7FFFu); }
    std::uint64_t Significand() const noexcept
    {
        std::uint64_t s;
        std::memcpy(&s, &v_, 8);
        return s;
    }

    bool IsNaN() const noexcept { return v_ != v_; }
    bool IsInfinite() const noexcept { return __builtin_fabsl(v_) == Infinity(); }
    bool IsFinite() const noexcept { return !IsNaN() && !IsInfinite(); }
    bool IsZero() const noexcept { return v_ == 0.0L; }

    // True, with the double in `out`, when the value is exactly a double.
    bool ToDoubleExactly(double& out) const noexcept
    {
        out = static_cast<double>(v_);
        return static_cast<long double>(out) == v_ || IsNaN();
    }

    Extended operator-() const noexcept { return Extended(Raw{}, -v_); }

    friend Extended operator+(Extended a, Extended b) { return Checked(a.v_ + b.v_); }
    friend Extended operator-(Extended a, Extended b) { return Checked(a.v_ - b.v_); }
    friend Extended operator*(Extended a, Extended b) { return Checked(a.v_ * b.v_); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.v_ == 0.0L)
            RaiseArithmeticFault(a.v_ == 0.0L || a.IsNaN() ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
        return Checked(a.v_ / b.v_);
    }

    friend bool operator==(Extended a, Extended b) noexcept { return a.v_ == b.v_; }
    friend bool operator<(Extended a, Extended b) noexcept { return a.v_ < b.v_; }
    friend bool operator<=(Extended a, Extended b) noexcept { return a.v_ <= b.v_; }
    friend bool operator>(Extended a, Extended b) noexcept { return a.v_ > b.v_; }
    friend bool operator>=(Extended a, Extended b) noexcept { return a.v_ >= b.v_; }

    static Extended MaskedAdd(Extended a, Extended b) noexcept { return Extended(Raw{}, a.v_ + b.v_); }
    static Extended MaskedMultiply(Extended a, Extended b) noexcept { return Extended(Raw{}, a.v_ * b.v_); }
    static Extended MaskedDivide(Extended a, Extended b) noexcept { return Extended(Raw{}, a.v_ / b.v_); }

    friend Extended Sqrt(Extended x)
    {
        if (x.v_ < 0.0L)
            RaiseArithmeticFault(FaultKind::InvalidOperation);
        return Checked(__builtin_sqrtl(x.v_));
    }

    // Truncation toward zero to a 64-bit signed integer.
    friend std::int64_t Trunc(Extended x)
    {
        // Both bounds are exact in the 64-bit significand; NaN fails both.
        if (!(x.v_ > -9223372036854775809.0L && x.v_ < 9223372036854775808.0L))
            RaiseArithmeticFault(FaultKind::InvalidOperation);
        return static_cast<std::int64_t>(x.v_);
    }

    // Rounding to a double, to nearest with ties to even.
    friend double Store(Extended x)
    {
        const double d = static_cast<double>(x.v_);
        // One comparison passes every finite double; only an infinite one
        // from a finite value is an overflow.
        if (!(__builtin_fabs(d) <= std::numeric_limits<double>::max())) [[unlikely]] {
            if (d == d && x.IsFinite())
                RaiseArithmeticFault(FaultKind::Overflow);
        }
        return d;
    }

private:
    struct Raw {};
    constexpr Extended(Raw, long double v) noexcept : v_(v) {}
    static constexpr long double Infinity() noexcept { return std::numeric_limits<long double>::infinity(); }
    std::uint16_t Top() const noexcept
    {
        std::uint16_t t;
        std::memcpy(&t, reinterpret_cast<const unsigned char*>(&v_) + 8, 2);
        return t;
    }
    // One comparison passes every finite result; NaN and infinity fail it.
    static Extended Checked(long double r)
    {
        if (!(__builtin_fabsl(r) <= std::numeric_limits<long double>::max())) [[unlikely]]
            RaiseArithmeticFault(r != r ? FaultKind::InvalidOperation : FaultKind::Overflow);
        return Extended(Raw{}, r);
    }

    long double v_ = 0.0L;
};

// The unit's state, for ResetFloatingPointUnit and CurrentControlWord.
void ResetWorkingPrecisionUnit(std::uint16_t controlWord) noexcept;
std::uint16_t ReadWorkingPrecisionControlWord() noexcept;
// The whole control word as the unit holds it, and loading one back: what
// CalculationModeGuard saves and restores.
std::uint16_t SaveWorkingPrecisionControlWord() noexcept;
void LoadWorkingPrecisionControlWord(std::uint16_t controlWord) noexcept;

}  // namespace gearspan
