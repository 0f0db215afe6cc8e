// The rounded operations of the emulated 80-bit format. Each operation works
// on the exact value of its operands as (sign, exponent, 64-bit significand
// with its leading bit set), forms the exact result, or the result's leading
// bits plus a sticky record of the rest, with 128-bit integers, and rounds it
// once in Pack. No host floating-point operation decides a result bit.
#include "extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace gearspan {

namespace {

__extension__ typedef unsigned __int128 U128;  // a GCC and Clang type on 64-bit targets

constexpr std::uint16_t MaxExponent = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t Half = IntegerBit;  // of the bits below the significand

// A finite non-zero value with its significand normalised:
// value = significand × 2^(exponent − Bias − 63); exponent may be below 1
// for the unit's subnormals.
struct Unpacked {
    bool sign;
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(Extended x)
{
    std::uint64_t s = x.Significand();
    int e = x.BiasedExponent();
    if (e == 0) {
        // Subnormal (or pseudo-denormal): scaled as if the exponent were 1.
        const int shift = std::countl_zero(s);
        s <<= shift;
        e = 1 - shift;
    }
    return {x.SignBit(), e, s};
}

// Rounds significand + rest / 2^64 (rest: the next bits, the lowest of them
// sticky) at exponent to nearest with ties to even, denormalising first when
// the exponent lies below the normal range, and overflowing to infinity as
// the unit does with overflow masked.
Extended Pack(bool sign, int exponent, std::uint64_t significand, std::uint64_t rest)
{
    if (exponent < 1) {
        const int shift = 1 - exponent;
        U128 v = (U128{significand} << 64) | rest;
        if (shift >= 128) {
            v = v != 0 ? 1 : 0;
        } else {
            const bool sticky = (v << (128 - shift)) != 0;
            v = (v >> shift) | (sticky ? 1 : 0);
        }
        significand = static_cast<std::uint64_t>(v >> 64);
        rest = static_cast<std::uint64_t>(v);
        exponent = 0;
    }
    if (rest > Half || (rest == Half && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = IntegerBit;
            ++exponent;
        }
    }
    if (exponent == 0 && (significand & IntegerBit) != 0)
        exponent = 1;  // a subnormal that rounded up to the smallest normal
    if (exponent >= MaxExponent)
        return Extended::FromParts(sign, MaxExponent, IntegerBit);
    return Extended::FromParts(sign, static_cast<std::uint16_t>(exponent), significand);
}

Extended Pack(Unpacked u) { return Pack(u.sign, u.exponent, u.significand, 0); }

// The rest word for a remainder `r` of a division by `d` (0 ≤ r < d).
std::uint64_t RestOfRemainder(std::uint64_t r, std::uint64_t d)
{
    if (r == 0)
        return 0;
    const std::uint64_t other = d - r;
    if (r > other)
        return Half | 1;
    return r == other ? Half : 1;
}

Extended Infinity(bool sign) { return Extended::FromParts(sign, MaxExponent, IntegerBit); }
Extended Zero(bool sign) { return Extended::FromParts(sign, 0, 0); }

// The unit's answer to an invalid operation: the negative "indefinite" NaN.
Extended Indefinite() { return Extended::FromParts(true, MaxExponent, IntegerBit | QuietBit); }

// Encodings that the unit refuses as operands.
bool IsUnsupported(Extended x)
{
    const bool integerBit = (x.Significand() & IntegerBit) != 0;
    return x.BiasedExponent() != 0 && !integerBit;
}

bool IsTrueNaN(Extended x)
{
    return x.BiasedExponent() == MaxExponent && (x.Significand() & IntegerBit) != 0 && x.Significand() != IntegerBit;
}

Extended Quieted(Extended x) { return Extended::FromParts(x.SignBit(), MaxExponent, x.Significand() | QuietBit); }

// The NaN result of an operation with at least one NaN operand, by the
// unit's rules: a refused encoding gives the indefinite NaN; a quiet NaN
// beats a signalling one; between two of a kind the larger significand wins,
// and of two equal significands the positive one; the winner is quieted.
Extended NaNResult(Extended a, Extended b)
{
    if (IsUnsupported(a) || IsUnsupported(b))
        return Indefinite();
    const bool aNaN = IsTrueNaN(a);
    const bool bNaN = IsTrueNaN(b);
    if (aNaN && bNaN) {
        const bool aQuiet = (a.Significand() & QuietBit) != 0;
        const bool bQuiet = (b.Significand() & QuietBit) != 0;
        if (aQuiet != bQuiet)
            return aQuiet ? a : b;
        if (a.Significand() == b.Significand())
            return Quieted(Extended::FromParts(a.SignBit() && b.SignBit(), MaxExponent, a.Significand()));
        return Quieted(b.Significand() > a.Significand() ? b : a);
    }
    return Quieted(aNaN ? a : b);
}

// The 64-bit integer square root: the largest q with q × q ≤ v, for v in
// [2^126, 2^128).
std::uint64_t IntegerSquareRoot(U128 v)
{
    constexpr std::uint64_t Max = ~std::uint64_t{0};
    // A double estimate (good to about 2^11), then Newton and an exact fix-up
    // in integers, so the host's rounding cannot change the answer.
    const double estimate = std::sqrt(static_cast<double>(v));
    std::uint64_t q = estimate >= 18446744073709551615.0 ? Max : static_cast<std::uint64_t>(estimate);
    if (q < IntegerBit)
        q = IntegerBit;
    const U128 next = (U128{q} + v / q) >> 1;
    q = next > Max ? Max : static_cast<std::uint64_t>(next);
    while (U128{q} * q > v)
        --q;
    while (q != Max && U128{q + 1} * (q + 1) <= v)
        ++q;
    return q;
}

}  // namespace

Extended Extended::Add(Extended a, Extended b) noexcept
{
    if (a.IsNaN() || b.IsNaN())
        return NaNResult(a, b);
    if (a.IsInfinite()) {
        if (b.IsInfinite() && a.SignBit() != b.SignBit())
            return Indefinite();
        return Infinity(a.SignBit());
    }
    if (b.IsInfinite())
        return Infinity(b.SignBit());
    if (a.IsZero() && b.IsZero())
        return Zero(a.SignBit() && b.SignBit());
    if (a.IsZero())
        return Pack(Unpack(b));
    if (b.IsZero())
        return Pack(Unpack(a));

    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand))
        std::swap(x, y);
    // Both significands at bits 126..63, the smaller shifted right with a
    // sticky bit: 63 spare low bits keep every alignment up to 63 exact.
    const U128 large = U128{x.significand} << 63;
    U128 small = U128{y.significand} << 63;
    const int distance = x.exponent - y.exponent;
    if (distance >= 127) {
        small = 1;
    } else if (distance > 0) {
        const bool sticky = (small << (128 - distance)) != 0;
        small = (small >> distance) | (sticky ? 1 : 0);
    }
    U128 sum = x.sign == y.sign ? large + small : large - small;
    if (sum == 0)
        return Zero(false);  // exact cancellation is +0 when rounding to nearest
    const auto high = static_cast<std::uint64_t>(sum >> 64);
    const int leading = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(sum));
    // Only a cancellation with distance ≤ 1 shifts by more than 2, and then
    // no sticky bit was made; otherwise the sticky bit stays far below.
    sum <<= leading;
    return Pack(x.sign, x.exponent + 1 - leading, static_cast<std::uint64_t>(sum >> 64),
                static_cast<std::uint64_t>(sum));
}

Extended Extended::Subtract(Extended a, Extended b) noexcept
{
    // A NaN subtrahend keeps its sign: the unit does not negate it.
    if (a.IsNaN() || b.IsNaN())
        return NaNResult(a, b);
    return Add(a, -b);
}

Extended Extended::Multiply(Extended a, Extended b) noexcept
{
    if (a.IsNaN() || b.IsNaN())
        return NaNResult(a, b);
    const bool sign = a.SignBit() != b.SignBit();
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsZero() || b.IsZero())
            return Indefinite();
        return Infinity(sign);
    }
    if (a.IsZero() || b.IsZero())
        return Zero(sign);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    U128 product = U128{x.significand} * y.significand;
    int exponent = x.exponent + y.exponent - Bias + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return Pack(sign, exponent, static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product));
}

Extended Extended::Divide(Extended a, Extended b) noexcept
{
    if (a.IsNaN() || b.IsNaN())
        return NaNResult(a, b);
    const bool sign = a.SignBit() != b.SignBit();
    if (a.IsInfinite())
        return b.IsInfinite() ? Indefinite() : Infinity(sign);
    if (b.IsInfinite())
        return Zero(sign);
    if (b.IsZero())
        return a.IsZero() ? Indefinite() : Infinity(sign);
    if (a.IsZero())
        return Zero(sign);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // The dividend is placed so that the quotient has exactly 64 bits.
    const bool smaller = x.significand < y.significand;
    const U128 dividend = U128{x.significand} << (smaller ? 64 : 63);
    const int exponent = x.exponent - y.exponent + Bias - (smaller ? 1 : 0);
    const auto quotient = static_cast<std::uint64_t>(dividend / y.significand);
    const auto remainder = static_cast<std::uint64_t>(dividend % y.significand);
    return Pack(sign, exponent, quotient, RestOfRemainder(remainder, y.significand));
}

Extended Extended::SquareRoot(Extended x) noexcept
{
    if (x.IsNaN())
        return NaNResult(x, x);
    if (x.IsZero())
        return x;
    if (x.SignBit())
        return Indefinite();
    if (x.IsInfinite())
        return x;
    const Unpacked u = Unpack(x);
    // value = significand × 2^power; an even power halves exactly.
    const int power = u.exponent - Bias - 63;
    const bool odd = (power & 1) != 0;
    const U128 radicand = U128{u.significand} << (odd ? 63 : 64);
    const std::uint64_t root = IntegerSquareRoot(radicand);
    const U128 remainder = radicand - U128{root} * root;
    // The exact root is never a half-way case; above half iff remainder > root.
    const std::uint64_t rest = remainder == 0 ? 0 : (remainder > root ? Half | 1 : 1);
    const int exponent = (power - (odd ? 63 : 64)) / 2 + Bias + 63;
    return Pack(false, exponent, root, rest);
}

Extended::Order Extended::Compare(Extended a, Extended b) noexcept
{
    if (a.IsNaN() || b.IsNaN())
        return Order::Unordered;
    if (a.IsZero() && b.IsZero())
        return Order::Equal;
    if (a.SignBit() != b.SignBit())
        return a.SignBit() ? Order::Less : Order::Greater;
    // Same sign: order the magnitudes by (exponent, significand), with the
    // subnormal exponent field 0 read as 1.
    const auto key = [](Extended x) {
        const int e = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
        return std::pair<int, std::uint64_t>(e, x.Significand());
    };
    const auto ka = key(a);
    const auto kb = key(b);
    if (ka == kb)
        return Order::Equal;
    const bool magnitudeLess = ka < kb;
    return magnitudeLess != a.SignBit() ? Order::Less : Order::Greater;
}

std::int64_t Extended::TruncateInRange(Extended x) noexcept
{
    if (x.IsZero())
        return 0;
    const Unpacked u = Unpack(x);
    const int power = u.exponent - Bias;  // value = 1.f × 2^power
    if (power < 0)
        return 0;
    const std::uint64_t magnitude = u.significand >> (63 - power);
    return static_cast<std::int64_t>(u.sign ? ~magnitude + 1 : magnitude);
}

double Extended::RoundToDouble(Extended x) noexcept
{
    const std::uint64_t sign = x.SignBit() ? IntegerBit : 0;
    constexpr std::uint64_t ExponentField = std::uint64_t{0x7FF} << 52;
    constexpr std::uint64_t DoubleQuietBit = std::uint64_t{1} << 51;
    if (IsUnsupported(x))
        return std::bit_cast<double>(IntegerBit | ExponentField | DoubleQuietBit);
    if (x.IsNaN())
        return std::bit_cast<double>(sign | ExponentField | DoubleQuietBit | ((x.Significand() << 1) >> 12));
    if (x.IsInfinite())
        return std::bit_cast<double>(sign | ExponentField);
    if (x.IsZero())
        return std::bit_cast<double>(sign);

    const Unpacked u = Unpack(x);
    const int power = u.exponent - Bias;  // value = 1.f × 2^power
    // Bits to drop: 11 for a normal double, more below 2^-1022.
    const int drop = power >= -1022 ? 11 : std::min(11 + (-1022 - power), 127);
    const U128 s = u.significand;
    std::uint64_t kept = static_cast<std::uint64_t>(s >> drop);
    const U128 dropped = s & ((U128{1} << drop) - 1);
    const U128 half = U128{1} << (drop - 1);
    if (dropped > half || (dropped == half && (kept & 1) != 0))
        ++kept;
    if (power < -1022)
        return std::bit_cast<double>(sign | kept);  // 2^52 here is the smallest normal
    if (power > 1023)
        return std::bit_cast<double>(sign | ExponentField);
    // kept is in [2^52, 2^53]; adding it carries a rounded-up 2^53 into the exponent.
    const std::uint64_t bits = (static_cast<std::uint64_t>(power + 1022) << 52) + kept;
    if (bits >= ExponentField)
        return std::bit_cast<double>(sign | ExponentField);
    return std::bit_cast<double>(sign | bits);
}

void ResetWorkingPrecisionUnit(std::uint16_t) noexcept {}

std::uint16_t ReadWorkingPrecisionControlWord() noexcept { return LoadedControlWord; }

std::uint16_t SaveWorkingPrecisionControlWord() noexcept { return LoadedControlWord; }

void LoadWorkingPrecisionControlWord(std::uint16_t) noexcept {}

}  // namespace gearspan
