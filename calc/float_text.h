// Reading and writing fractional numbers as texts, with DecimalMark as the
// decimal separator.
#pragma once

#include "extended.h"

#include <string>
#include <string_view>

namespace gearspan {

// Reads [spaces][sign]mantissa[exponent][spaces]. The digits are accumulated
// in working precision and scaled by powers of ten in at most three rounded
// steps, so that every text gives the same 80-bit value as the original
// program's reader (this is deliberately not a correctly rounded parser).
// Values beyond the double range are returned; beyond the 80-bit range the
// text is invalid. Raises EConvertError naming the text when it is invalid.
Extended ParseFloatText(std::string_view text);

// The value rounded to at most 15 significant digits, in fixed notation
// for magnitudes from 0.0001 to below 10^15 and in scientific notation
// otherwise; "0" for zeros and subnormals, "INF", "-INF", "NAN".
std::string FormatFloatText(Extended value);

}  // namespace gearspan
