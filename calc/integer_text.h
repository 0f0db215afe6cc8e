// Reading and writing 32-bit integers as texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gearspan {

// Leading spaces, then a signed decimal number, or a hexadecimal one after
// "$", "x", "X", "0x" or "0X" (at most eight significant digits, taken as
// two's complement); nothing may follow. Raises EConvertError naming the
// text otherwise.
std::int32_t ParseIntegerText(std::string_view text);

// Decimal digits, "-" before a negative value.
std::string FormatIntegerText(std::int32_t value);

}  // namespace gearspan
