// Reading and writing fractional numbers as texts at working precision, with
// the decimal separator of the given number format.
#pragma once

#include "extended.h"

#include <gearspan/number_format.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace gearspan {

// Reads [spaces][sign]mantissa[exponent][spaces]. Every digit, on either side
// of the mark, is accumulated as A = A·10 + digit in working precision, and A
// is then scaled by 10^n in at most three rounded steps (by 10^(|n| mod 32),
// 10^(32·((|n| div 32) mod 16)) and 10^(512·(|n| div 512))). This rule, not
// correct rounding, fixes the value of every text, so a text may differ from
// the nearest 80-bit value in its last bits.
// Values beyond the double range are returned; beyond the 80-bit range the
// text is invalid. Raises EConvertError naming the text when it is invalid.
Extended ParseFloatText(std::string_view text, NumberFormat format = {});

// The value rounded to at most 15 significant digits, in fixed notation
// for magnitudes from 0.0001 to below 10^15 and in scientific notation
// otherwise; "0" for zeros and subnormals, "INF", "-INF", "NAN".
std::string FormatFloatText(Extended value, NumberFormat format = {});

// A result's text held in place, so that a request can pass its results on
// without building strings. The longest is a sign, 15 digits, a mark and
// "E-4951", or "0." with three zeros before 15 digits.
struct ShownText {
    std::array<char, 40> chars;
    std::size_t length = 0;
    std::string_view View() const { return {chars.data(), length}; }
};

// Writes the text of FormatFloatText into `text`, in place: a text built in
// one buffer and then copied to another would be read back before its bytes
// have settled, which costs more than building it.
void WriteFloatText(Extended value, NumberFormat format, ShownText& text);

}  // namespace gearspan
