// Working precision emulated in software: the 80-bit extended format held as
// its three fields, every operation computed exactly on integers and rounded
// as the x87 unit does under LoadedControlWord (64-bit significand, round to
// nearest with ties to even, gradual underflow, every trap masked). Results,
// NaNs included, are bit for bit those of the unit, on any processor and
// whatever the host's own floating-point mode.
#pragma once

#include "arithmetic_faults.h"

#include <bit>
#include <concepts>
#include <cstdint>

namespace gearspan {

class Extended {
public:
    constexpr Extended() noexcept = default;
    constexpr Extended(double d) noexcept { FromDouble(std::bit_cast<std::uint64_t>(d)); }
    template <std::integral I>
        requires(sizeof(I) <= 8)
    constexpr Extended(I i) noexcept
    {
        if constexpr (std::signed_integral<I>) {
            sign_ = i < 0;
            // Two's-complement magnitude: right for the most negative value too.
            const std::uint64_t magnitude = static_cast<std::uint64_t>(static_cast<std::int64_t>(i));
            FromMagnitude(sign_ ? ~magnitude + 1 : magnitude);
        } else {
            FromMagnitude(static_cast<std::uint64_t>(i));
        }
    }

    // Builds a value from its fields: sign, biased exponent (0 to 32767) and
    // the 64-bit significand with its explicit integer bit.
    static constexpr Extended FromParts(bool negative, std::uint16_t biasedExponent, std::uint64_t significand) noexcept
    {
        Extended x;
        x.sign_ = negative;
        x.exponent_ = static_cast<std::uint16_t>(biasedExponent & 0x7FFFu);
        x.significand_ = significand;
        return x;
    }
    constexpr bool SignBit() const noexcept { return sign_; }
    constexpr std::uint16_t BiasedExponent() const noexcept { return exponent_; }
    constexpr std::uint64_t Significand() const noexcept { return significand_; }

    // NaNs and the encodings that the unit refuses as operands (unnormals,
    // pseudo-infinities, pseudo-NaNs) compare unordered, as on the unit.
    constexpr bool IsNaN() const noexcept
    {
        if (exponent_ == MaxExponent)
            return significand_ != IntegerBit;
        return exponent_ != 0 && (significand_ & IntegerBit) == 0;
    }
    constexpr bool IsInfinite() const noexcept { return exponent_ == MaxExponent && significand_ == IntegerBit; }
    constexpr bool IsFinite() const noexcept { return !IsNaN() && !IsInfinite(); }
    constexpr bool IsZero() const noexcept { return exponent_ == 0 && significand_ == 0; }

    // True, with the double in `out`, when the value is exactly a double.
    bool ToDoubleExactly(double& out) const noexcept
    {
        out = RoundToDouble(*this);
        return Extended(out) == *this || IsNaN();
    }

    constexpr Extended operator-() const noexcept { return FromParts(!sign_, exponent_, significand_); }

    friend Extended operator+(Extended a, Extended b) { return Checked(Add(a, b)); }
    friend Extended operator-(Extended a, Extended b) { return Checked(Subtract(a, b)); }
    friend Extended operator*(Extended a, Extended b) { return Checked(Multiply(a, b)); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.IsZero())
            RaiseArithmeticFault(a.IsZero() || a.IsNaN() ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
        return Checked(Divide(a, b));
    }

    friend bool operator==(Extended a, Extended b) noexcept { return Compare(a, b) == Order::Equal; }
    friend bool operator<(Extended a, Extended b) noexcept { return Compare(a, b) == Order::Less; }
    friend bool operator<=(Extended a, Extended b) noexcept
    {
        const Order o = Compare(a, b);
        return o == Order::Less || o == Order::Equal;
    }
    friend bool operator>(Extended a, Extended b) noexcept { return Compare(a, b) == Order::Greater; }
    friend bool operator>=(Extended a, Extended b) noexcept
    {
        const Order o = Compare(a, b);
        return o == Order::Greater || o == Order::Equal;
    }

    static Extended MaskedAdd(Extended a, Extended b) noexcept { return Add(a, b); }
    static Extended MaskedMultiply(Extended a, Extended b) noexcept { return Multiply(a, b); }
    static Extended MaskedDivide(Extended a, Extended b) noexcept { return Divide(a, b); }

    friend Extended Sqrt(Extended x)
    {
        if (x < Extended())
            RaiseArithmeticFault(FaultKind::InvalidOperation);
        return Checked(SquareRoot(x));
    }

    // Truncation toward zero to a 64-bit signed integer.
    friend std::int64_t Trunc(Extended x)
    {
        // -(2^63 + 1) and 2^63, both exact in the 64-bit significand; NaN fails both.
        if (!(x > FromParts(true, Bias + 63, IntegerBit | 1) && x < FromParts(false, Bias + 63, IntegerBit)))
            RaiseArithmeticFault(FaultKind::InvalidOperation);
        return TruncateInRange(x);
    }

    // Rounding to a double, to nearest with ties to even.
    friend double Store(Extended x)
    {
        const double d = RoundToDouble(x);
        if (x.IsFinite() && (std::bit_cast<std::uint64_t>(d) << 1) == (std::uint64_t{0x7FF} << 53))
            RaiseArithmeticFault(FaultKind::Overflow);
        return d;
    }

private:
    static constexpr std::uint16_t MaxExponent = 0x7FFF;
    static constexpr std::uint16_t Bias = 16383;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

    enum class Order { Less, Equal, Greater, Unordered };

    // A double widens exactly; a signalling NaN arrives quieted, as the
    // unit's load makes it.
    constexpr void FromDouble(std::uint64_t bits) noexcept
    {
        sign_ = (bits >> 63) != 0;
        const int field = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (field == 0x7FF) {
            exponent_ = MaxExponent;
            significand_ = IntegerBit | (fraction << 11) | (fraction != 0 ? IntegerBit >> 1 : 0);
        } else if (field == 0) {
            FromMagnitude(fraction);
            if (fraction != 0)
                exponent_ = static_cast<std::uint16_t>(exponent_ - 1074);
        } else {
            exponent_ = static_cast<std::uint16_t>(field - 1023 + Bias);
            significand_ = IntegerBit | (fraction << 11);
        }
    }
    // A whole number of up to 64 bits, sign already set.
    constexpr void FromMagnitude(std::uint64_t m) noexcept
    {
        if (m == 0) {
            exponent_ = 0;
            significand_ = 0;
            return;
        }
        const int leading = std::countl_zero(m);
        exponent_ = static_cast<std::uint16_t>(Bias + 63 - leading);
        significand_ = m << leading;
    }

    static Extended Add(Extended a, Extended b) noexcept;
    static Extended Subtract(Extended a, Extended b) noexcept;
    static Extended Multiply(Extended a, Extended b) noexcept;
    static Extended Divide(Extended a, Extended b) noexcept;
    static Extended SquareRoot(Extended x) noexcept;
    static Order Compare(Extended a, Extended b) noexcept;
    static std::int64_t TruncateInRange(Extended x) noexcept;
    static double RoundToDouble(Extended x) noexcept;

    static Extended Checked(Extended r)
    {
        if (r.IsNaN())
            RaiseArithmeticFault(FaultKind::InvalidOperation);
        if (r.IsInfinite())
            RaiseArithmeticFault(FaultKind::Overflow);
        return r;
    }

    std::uint64_t significand_ = 0;
    std::uint16_t exponent_ = 0;
    bool sign_ = false;
};

// The unit's state, for ResetFloatingPointUnit and CurrentControlWord. The
// emulation has no state: it always computes as LoadedControlWord says.
void ResetWorkingPrecisionUnit(std::uint16_t controlWord) noexcept;
std::uint16_t ReadWorkingPrecisionControlWord() noexcept;
// The whole control word as the unit holds it, and loading one back: what
// CalculationModeGuard saves and restores.
std::uint16_t SaveWorkingPrecisionControlWord() noexcept;
void LoadWorkingPrecisionControlWord(std::uint16_t controlWord) noexcept;

}  // namespace gearspan
