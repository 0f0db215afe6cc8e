/*
 * Converts the stored design's measurements to screen pixels in plain integers. Font heights and
 * rectangle edges all pass through ScaleRounded, so one rounding rule holds throughout. The
 * functions keep no state and can be called in any order.
 */
#include "screen_adaptation_rules.h"

#include <cstdlib>

namespace gearspan::ui {

int ScaleRounded(int n, int numerator, int denominator)
{
    // Widened before multiplying, since the product of two ints can overflow an int.
    const long long product = static_cast<long long>(n) * numerator;
    const long long magnitude = (std::llabs(product) * 2 + denominator) / (2LL * denominator);
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

int AdaptedCharacterHeight(int designCharacterHeight, int designResolution, int screenResolution)
{
    if (screenResolution == designResolution)
        return designCharacterHeight;
    return ScaleRounded(designCharacterHeight, screenResolution, designResolution);
}

TPixelRect ScaledRect(const TPixelRect& rect, int h, int designH)
{
    const int left = ScaleRounded(rect.left, h, designH);
    const int top = ScaleRounded(rect.top, h, designH);
    // Scaling the far edge, not the width, keeps touching controls touching: both sides round the
    // same coordinate.
    const int right = ScaleRounded(rect.left + rect.width, h, designH);
    const int bottom = ScaleRounded(rect.top + rect.height, h, designH);
    return {left, top, right - left, bottom - top};
}

namespace {

constexpr int PointsPerInch = 72;

}  // namespace

int ScaledCaptionHeight(int characterHeight, int screenResolution, int h, int designH)
{
    // Caption fonts keep whole point sizes: the pixel height is turned into
    // points at the screen resolution, scaled, and turned back.
    const int points = ScaleRounded(characterHeight, PointsPerInch, screenResolution);
    // At 96 pixels per inch, 16 pixels are 12 points; 11/10 of that rounds to 13, which returns as
    // 17 pixels.
    const int scaledPoints = ScaleRounded(points, h, designH);
    return ScaleRounded(scaledPoints, screenResolution, PointsPerInch);
}

}  // namespace gearspan::ui
