#include "screen_adaptation.h"

#include <cstdlib>

namespace gearspan::ui {

int ScaleRounded(int n, int numerator, int denominator)
{
    const long long product = static_cast<long long>(n) * numerator;
    const long long magnitude = (std::llabs(product) * 2 + denominator) / (2LL * denominator);
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

int AdaptedWindowCharacterHeight(const FormDesign& design, int screenResolution)
{
    if (screenResolution == design.designResolution)
        return design.windowCharacterHeight;
    return ScaleRounded(design.windowCharacterHeight, screenResolution, design.designResolution);
}

namespace {

constexpr int PointsPerInch = 72;
// An edit box is as high as its font's text plus its border and margins.
constexpr int EditBoxExtraHeight = 8;

// Caption fonts keep whole point sizes: the pixel height is turned into
// points at the screen resolution, scaled, and turned back.
int ScaledCaptionHeight(int characterHeight, int screenResolution, int h, int designH)
{
    const int points = ScaleRounded(characterHeight, PointsPerInch, screenResolution);
    const int scaledPoints = ScaleRounded(points, h, designH);
    return ScaleRounded(scaledPoints, screenResolution, PointsPerInch);
}

}  // namespace

AdaptedForm AdaptToScreen(const FormDesign& design, int screenResolution, int measuredTextHeight)
{
    const int h = measuredTextHeight;
    const int designH = design.designTextHeight;
    const bool scale = h != designH;

    AdaptedForm adapted{AdaptedWindowCharacterHeight(design, screenResolution), {}};
    adapted.controls.reserve(design.controls.size());
    for (const ControlDesign& control : design.controls) {
        const QRect& r = control.rect;
        QRect rect = r;
        int captionHeight = control.captionCharacterHeight;
        if (scale) {
            const int left = ScaleRounded(r.x(), h, designH);
            const int top = ScaleRounded(r.y(), h, designH);
            const int right = ScaleRounded(r.x() + r.width(), h, designH);
            const int bottom = ScaleRounded(r.y() + r.height(), h, designH);
            rect = QRect(left, top, right - left, bottom - top);
            if (captionHeight != 0)
                captionHeight = ScaledCaptionHeight(captionHeight, screenResolution, h, designH);
        }
        if (control.kind == ControlKind::Edit)
            rect.setHeight(h + EditBoxExtraHeight);
        adapted.controls.push_back({rect, captionHeight});
    }
    return adapted;
}

}  // namespace gearspan::ui
