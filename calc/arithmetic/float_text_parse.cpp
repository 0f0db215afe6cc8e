#include "float_text.h"
#include "powers_of_ten.h"

#include <gearspan/errors.h>

#include <cstdint>

namespace gearspan {

namespace {

[[noreturn]] void RejectFloatText(std::string_view text)
{
    std::string message = "'";
    message.append(text);
    message.append("' is 不是一个有效的浮点值");
    throw EConvertError(std::move(message), text, 1);
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A, scaled by 10^n in up to three rounded steps with every fault masked:
// by 10^(|n| mod 32), by 10^(32·((|n| div 32) mod 16)), by 10^(512·(|n| div 512)).
Extended ScaleByPowerOfTen(Extended A, std::int64_t n)
{
    if (n == 0)
        return A;
    if (n <= -5120)
        return A.IsInfinite() ? A : Extended(0.0);  // digits beyond the range stay invalid
    const std::int64_t magnitude = n < 0 ? -n : n;
    const auto step = [n](Extended value, const Extended& power) {
        return n > 0 ? Extended::MaskedMultiply(value, power) : Extended::MaskedDivide(value, power);
    };
    A = step(A, PowersOfTenSmall()[static_cast<std::size_t>(magnitude % 32)]);
    if (const std::int64_t q = (magnitude / 32) % 16; q != 0)
        A = step(A, PowersOfTenMedium()[static_cast<std::size_t>(q)]);
    if (const std::int64_t r = magnitude / 512; r != 0)
        A = step(A, PowersOfTenLarge()[static_cast<std::size_t>(r)]);
    return A;
}

}  // namespace

Extended ParseFloatText(std::string_view text, NumberFormat format)
{
    const char mark = format.decimal_mark;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Mantissa: every digit, on either side of the mark, accumulated as
    // A = (A × 10) + digit, each operation rounded.
    Extended A = 0.0;
    bool mantissaSeen = false;
    std::int64_t fractionDigits = 0;
    const auto accumulate = [&A](char digit) { A = Extended::MaskedAdd(Extended::MaskedMultiply(A, 10), digit - '0'); };
    for (; i < n && IsDecimalDigit(text[i]); ++i) {
        accumulate(text[i]);
        mantissaSeen = true;
    }
    if (i < n && text[i] == mark) {
        mantissaSeen = true;
        for (++i; i < n && IsDecimalDigit(text[i]); ++i) {
            accumulate(text[i]);
            ++fractionDigits;
        }
    }
    if (!mantissaSeen)
        RejectFloatText(text);

    // Exponent: digits are read only while the value so far is below 500;
    // a digit left over after that makes the text invalid below.
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        for (; i < n && IsDecimalDigit(text[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }

    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        RejectFloatText(text);

    // Beyond the 80-bit range at any step: once infinite, A stays infinite.
    Extended value = ScaleByPowerOfTen(A, exponent - fractionDigits);
    if (value.IsInfinite())
        RejectFloatText(text);
    return negative ? -value : value;
}

}  // namespace gearspan
