/*
 * Rounds finite values to four places before formatting; non-finite values, or ones whose rounding
 * throws an Exception, are formatted unrounded.
 */
#include <gearspan/errors.h>
#include <gearspan/number_text.h>

#include <cmath>

namespace gearspan {

std::string FormatShownNumber(double value, NumberFormat format)
{
    try {
        if (std::isfinite(value))
            return FormatNumberText(RoundToFourPlaces(value), format);
    } catch (const Exception&) {
    }
    return FormatNumberText(value, format);
}

}  // namespace gearspan
