/*
 * Turns an extended value into decimal text by way of a digit string and a power of ten. Special
 * values leave early; for the rest the magnitude becomes 18 digits, which are cut to 15, stripped
 * of trailing zeros and laid out around the decimal mark. The layout is chosen only after the cut,
 * because a carry can raise the exponent. The sign is set aside first and written back at the end.
 */
#include "decimal_mark.h"
#include "extended_mpfr.h"
#include "float_text.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace gearspan {

namespace {

constexpr int ExactDigits = 18;
constexpr int ShownDigits = 15;

// The magnitude rounded exactly to 18 significant digits (to nearest, ties to
// even) as 0.d1…d18 × 10^exponent.
struct DecimalDigits {
    // ASCII characters, not numeric values; the rounding carry compares and increments them as
    // such.
    std::array<char, ExactDigits> digits;
    int exponent;
};

DecimalDigits RoundToExactDigits(Extended magnitude)
{
    DecimalDigits out{};
    double d = 0;
    if (magnitude.ToDoubleExactly(d)) {
        // d.ddddddddddddddddde±x: exact decimal rounding of the double.
        char buffer[40];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific,
                                          ExactDigits - 1);
        out.digits[0] = buffer[0];
        // The offset of one skips the point at buffer[1].
        for (int i = 1; i < ExactDigits; ++i)
            out.digits[static_cast<std::size_t>(i)] = buffer[i + 1];
        int scientificExponent = 0;
        const char* e = buffer + ExactDigits + 2;  // after "d.ddd…e"
        // std::from_chars accepts a minus sign but no plus sign, so a plus has to be stepped over.
        const char* begin = *e == '+' ? e + 1 : e;
        std::from_chars(begin, result.ptr, scientificExponent);
        // Moves the point before the first digit: 32.2579 prints as 3.22579…e+01 and gets exponent
        // 2.
        out.exponent = scientificExponent + 1;
        return out;
    }
    // Values that are no double (only from direct callers): MPFR rounds the
    // 64-bit significand exactly as well.
    mpfr_t m;
    mpfr_init2(m, 64);
    ExtendedToMpfr(magnitude, m);
    mpfr_exp_t exponent = 0;
    // Two characters beyond the digits, as mpfr_get_str requires for a sign and the terminating
    // null.
    char buffer[ExactDigits + 2];
    mpfr_get_str(buffer, &exponent, 10, ExactDigits, m, MPFR_RNDN);
    mpfr_clear(m);
    for (int i = 0; i < ExactDigits; ++i)
        out.digits[static_cast<std::size_t>(i)] = buffer[i];
    // MPFR already places the point before the first digit, so no adjustment is needed here.
    out.exponent = static_cast<int>(exponent);
    return out;
}

}  // namespace

std::string FormatFloatText(Extended value)
{
    if (value.IsNaN())
        return "NAN";
    if (value.IsInfinite())
        return value.SignBit() ? "-INF" : "INF";
    // Returns before any sign is written, so negative zero also gives "0".
    if (value.IsZero() || value.BiasedExponent() == 0)
        return "0";

    const Extended magnitude = value.SignBit() ? -value : value;
    DecimalDigits exact = RoundToExactDigits(magnitude);

    // Cut to 15 digits, rounding up when the 16th is 5 or more.
    std::array<char, ShownDigits> digits{};
    for (int i = 0; i < ShownDigits; ++i)
        digits[static_cast<std::size_t>(i)] = exact.digits[static_cast<std::size_t>(i)];
    int exponent = exact.exponent;
    if (exact.digits[ShownDigits] >= '5') {
        int i = ShownDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // All 15 digits were nines and are now zeros: 999999999999999.9 becomes 0.1 × 10^16
            // and so prints as "1E15".
            digits[0] = '1';
            ++exponent;
        }
    }
    int count = ShownDigits;
    while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0')
        --count;

    const char mark = DecimalMark;
    std::string text;
    text.reserve(24);
    if (value.SignBit())
        text.push_back('-');
    const auto digit = [&digits](int i) { return digits[static_cast<std::size_t>(i)]; };
    if (exponent > 15 || exponent < -3) {
        text.push_back(digit(0));
        if (count > 1) {
            text.push_back(mark);
            for (int i = 1; i < count; ++i)
                text.push_back(digit(i));
        }
        text.push_back('E');
        char buffer[8];
        // One less than the stored exponent, since one digit stands before the mark; no plus sign
        // or padding is written, as in "2.5E-7".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, exponent - 1);
        text.append(buffer, result.ptr);
    } else if (exponent >= 1) {
        // Puts back zeros stripped from the integer part: 1500 has digits "15" and exponent 4.
        for (int i = 0; i < exponent; ++i)
            text.push_back(i < count ? digit(i) : '0');
        if (count > exponent) {
            text.push_back(mark);
            for (int i = exponent; i < count; ++i)
                text.push_back(digit(i));
        }
    } else {
        text.push_back('0');
        text.push_back(mark);
        // 0.0001 has exponent -3, giving three zeros before its digit.
        text.append(static_cast<std::size_t>(-exponent), '0');
        for (int i = 0; i < count; ++i)
            text.push_back(digit(i));
    }
    return text;
}

}  // namespace gearspan
