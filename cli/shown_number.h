// A number of the measurement checks as the command line shows it.
#pragma once

#include <gearspan/number_format.h>

#include <string>

namespace gearspan::cli {

// Rounded to four places like every result of the calculator, unrounded
// where that rounding cannot be taken (a value too large, or not finite).
std::string ShownNumber(double value, NumberFormat format);

}  // namespace gearspan::cli
