#include "extended_mpfr.h"
#include "float_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace gearspan {

namespace {

constexpr int ExactDigits = 18;
constexpr int ShownDigits = 15;

// A magnitude as 0.d1…dcount × 10^exponent, d1 ≠ 0.
struct Digits {
    std::array<char, ExactDigits> digit{};
    int count = 0;
    int exponent = 0;
};

// Splits a text of the form "d.ddde±x" or "de±x" (std::to_chars, scientific).
Digits FromScientificText(const char* text, const char* end)
{
    Digits out;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            out.digit[static_cast<std::size_t>(out.count++)] = *p;
    int scientificExponent = 0;
    ++p;  // 'e'
    if (p != end && *p == '+')
        ++p;
    std::from_chars(p, end, scientificExponent);
    out.exponent = scientificExponent + 1;
    return out;
}

// The magnitude rounded exactly to 18 significant digits, to nearest with
// ties to even.
Digits RoundToExactDigits(Extended magnitude)
{
    double d = 0;
    if (magnitude.ToDoubleExactly(d)) {
        char buffer[40];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific, ExactDigits - 1);
        return FromScientificText(buffer, result.ptr);
    }
    // Values that are no double (only from direct callers): MPFR rounds the
    // 64-bit significand exactly as well.
    Digits out;
    mpfr_t m;
    mpfr_init2(m, 64);
    ExtendedToMpfr(magnitude, m);
    mpfr_exp_t exponent = 0;
    char buffer[ExactDigits + 2];
    mpfr_get_str(buffer, &exponent, 10, ExactDigits, m, MPFR_RNDN);
    mpfr_clear(m);
    for (int i = 0; i < ExactDigits; ++i)
        out.digit[static_cast<std::size_t>(i)] = buffer[i];
    out.count = ExactDigits;
    out.exponent = static_cast<int>(exponent);
    return out;
}

// Cut to 15 digits, rounding up when the 16th is 5 or more; a carry out of
// fifteen nines gives the single digit 1 one decade higher.
void CutToShownDigits(Digits& d)
{
    const bool roundUp = d.digit[ShownDigits] >= '5';
    d.count = ShownDigits;
    if (roundUp) {
        int i = ShownDigits - 1;
        while (i >= 0 && d.digit[static_cast<std::size_t>(i)] == '9')
            d.digit[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digit[static_cast<std::size_t>(i)];
        } else {
            d.digit[0] = '1';
            ++d.exponent;
        }
    }
}

// The integer N when a positive double d lies on the grid of four decimal
// places, as every rounded result does: d is the double nearest N/10^4 for an
// integer N below 10^15. Then the text of N/10^4 is the shortest text that
// identifies d (between 10^-4 and 10^11 two values of the grid never share a
// double, and fewer digits would need fewer decimals), so its digits are what
// the shortest conversion below would find, at a fraction of the cost. The
// test is exact integer arithmetic, independent of any rounding mode; values
// off the grid, ties and the lower edge of a binade take the general path.
std::optional<std::uint64_t> FourPlaceGridNumber(double d)
{
    if (!(d >= 1e-4 && d < 1e11))
        return std::nullopt;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    const std::uint64_t M = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int S = 1075 - static_cast<int>(bits >> 52);  // d = M·2^-S, 16 ≤ S ≤ 66 here
    if (M == (std::uint64_t{1} << 52))
        return std::nullopt;  // the ulp below d is half the ulp above it
    // With 10^4 = 625·2^4 everything fits in 64 bits: M·625 < 2^63 and the
    // shift T = S − 4 lies in 12…62.
    const int T = S - 4;
    const std::uint64_t scaled = M * 625;                                   // d·10^4·2^T, exact
    const std::uint64_t N = (scaled + (std::uint64_t{1} << (T - 1))) >> T;  // nearest integer to d·10^4
    const std::uint64_t onGrid = N << T;                                    // N·2^T, below 2^64
    const std::uint64_t distance = onGrid > scaled ? onGrid - scaled : scaled - onGrid;
    // |N/10^4 − d| < ulp(d)/2  ⟺  |N·2^S − M·10^4| < 10^4/2  ⟺  |N·2^T − M·625| < 625/2
    if (N == 0 || distance > 312)
        return std::nullopt;
    return N;
}

// The magnitude rounded to at most 15 significant digits, in two steps:
// exactly to 18 digits, then cut to 15.
Digits ShownDigitsOf(Extended magnitude)
{
    // Shortcut: when the shortest text that identifies a normal double has
    // at most 15 digits, the double lies within 1.1 units of the 16th digit
    // of it, so both roundings lead back to exactly those digits. That is
    // much cheaper than the exact 18-digit conversion. (Subnormal doubles
    // carry fewer bits and may lie further away.)
    double d = 0;
    if (magnitude.ToDoubleExactly(d) && d >= std::numeric_limits<double>::min()) {
        char buffer[40];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
        Digits shortest = FromScientificText(buffer, result.ptr);
        if (shortest.count <= ShownDigits)
            return shortest;
    }
    Digits exact = RoundToExactDigits(magnitude);
    CutToShownDigits(exact);
    return exact;
}

// The text of N/10^4 for 0 < N < 10^15: the integer part, then the mark and
// the four decimals without their trailing zeros, if any remain. This is the
// fixed layout below for the digits of N with the exponent count − 4.
std::size_t PutFourPlaceText(std::uint64_t N, char mark, char* text)
{
    char* end = std::to_chars(text, text + 24, N / 10000).ptr;
    const unsigned decimals = static_cast<unsigned>(N % 10000);
    if (decimals != 0) {
        *end++ = mark;
        end[0] = static_cast<char>('0' + decimals / 1000);
        end[1] = static_cast<char>('0' + decimals / 100 % 10);
        end[2] = static_cast<char>('0' + decimals / 10 % 10);
        end[3] = static_cast<char>('0' + decimals % 10);
        const int places = decimals % 1000 == 0 ? 1 : decimals % 100 == 0 ? 2 : decimals % 10 == 0 ? 3 : 4;
        end += places;
    }
    return static_cast<std::size_t>(end - text);
}

}  // namespace

void WriteFloatText(Extended value, NumberFormat format, ShownText& out)
{
    char* const text = out.chars.data();
    const char mark = format.decimal_mark;
    const bool negative = value.SignBit();
    std::size_t length = 0;

    // Results on the four-place grid first: they are what a request shows.
    double d = 0;
    if (value.ToDoubleExactly(d)) {
        if (const std::optional<std::uint64_t> N = FourPlaceGridNumber(std::fabs(d))) {
            if (negative)
                text[length++] = '-';
            out.length = length + PutFourPlaceText(*N, mark, text + length);
            return;
        }
    }

    const auto literal = [&out](std::string_view shown) {
        shown.copy(out.chars.data(), shown.size());
        out.length = shown.size();
    };
    if (value.IsNaN())
        return literal("NAN");
    if (value.IsInfinite())
        return literal(value.SignBit() ? "-INF" : "INF");
    if (value.IsZero() || value.BiasedExponent() == 0)
        return literal("0");

    const Extended magnitude = negative ? -value : value;
    if (negative)
        text[length++] = '-';

    Digits shown = ShownDigitsOf(magnitude);
    while (shown.count > 1 && shown.digit[static_cast<std::size_t>(shown.count - 1)] == '0')
        --shown.count;
    const int count = shown.count;
    const int exponent = shown.exponent;
    const auto digit = [&shown](int i) { return shown.digit[static_cast<std::size_t>(i)]; };
    const auto put = [text, &length](char c) { text[length++] = c; };
    if (exponent > 15 || exponent < -3) {
        // Scientific: d1[.d2…dk]E<power>
        put(digit(0));
        if (count > 1) {
            put(mark);
            for (int i = 1; i < count; ++i)
                put(digit(i));
        }
        put('E');
        const auto result = std::to_chars(text + length, text + out.chars.size(), exponent - 1);
        length = static_cast<std::size_t>(result.ptr - text);
    } else if (exponent >= 1) {
        // Fixed, with an integer part of `exponent` digits.
        for (int i = 0; i < exponent; ++i)
            put(i < count ? digit(i) : '0');
        if (count > exponent) {
            put(mark);
            for (int i = exponent; i < count; ++i)
                put(digit(i));
        }
    } else {
        // Fixed, below one: 0.<zeros>digits
        put('0');
        put(mark);
        for (int i = 0; i < -exponent; ++i)
            put('0');
        for (int i = 0; i < count; ++i)
            put(digit(i));
    }
    out.length = length;
}

std::string FormatFloatText(Extended value, NumberFormat format)
{
    ShownText text;
    WriteFloatText(value, format, text);
    return std::string(text.View());
}

}  // namespace gearspan
