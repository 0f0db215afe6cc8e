// Numbers as texts: reading an input field and writing a result box.
#pragma once

#include <gearspan/number_format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace gearspan {

// Leading spaces, then a signed decimal number, or a hexadecimal one after
// "$", "x", "X", "0x" or "0X" (at most eight significant digits, taken as
// two's complement); nothing may follow. Raises EConvertError naming the
// text otherwise.
// Example: " -12" gives -12, "$FF" 255, "0xFFFFFFFF" -1; "12a" raises
// EConvertError "'12a' 不是一个有效的整形值".
std::int32_t ParseIntegerText(std::string_view text);

// Decimal digits, "-" before a negative value: -12 gives "-12".
std::string FormatIntegerText(std::int32_t value);

// The double that an input field holds: the text read at working precision
// ([spaces][sign]mantissa[exponent][spaces], digits accumulated and scaled
// in at most three rounded steps) and rounded to a double. Raises
// EConvertError naming the text when it is not a number, EOverflow when its
// value lies beyond the double range.
// Example: "1,5" with the mark "," gives 1.5, "2.5e-3" with "." 0.0025;
// "1.5" with the mark "," raises EConvertError "'1.5' is 不是一个有效的浮点值",
// "1e309" raises EOverflow.
double ParseNumberText(std::string_view text, NumberFormat format);

// The value rounded to at most 15 significant digits, in fixed notation for
// magnitudes from 0.0001 to below 10^15 and in scientific notation
// otherwise; "0" for zeros, "INF", "-INF", "NAN". (A double's subnormals are
// normal numbers at working precision and are written like any other.)
// Example: 1.0/3 gives "0.333333333333333", 2.5 with the mark "," "2,5",
// 1e20 "1E20", 0.00001234 "1.234E-5", 4.9406564584124654e-324
// "4.94065645841247E-324".
std::string FormatNumberText(double value, NumberFormat format);

// The display rounding of every shown number: to four decimal places, the
// decision taken on the double nearest the scaled fraction, ties to even.
// Raises EInvalidOp when v truncated does not fit 64 bits.
// Example: 2.718281828 gives 2.7183, -1.23456 gives -1.2346, 0.00005 gives 0
// (its scaled fraction rounds to the tie 0.5, and ties go to even).
double RoundToFourPlaces(double v);

// A number of the measurement checks as every front end shows it: rounded
// to four places like the request's results, unrounded where that rounding
// cannot be taken (a value too large, or not finite). Never raises.
// Example: 12.34567 gives "12.3457", 1e19 gives "1E19", NaN gives "NAN".
std::string FormatShownNumber(double value, NumberFormat format);

}  // namespace gearspan
