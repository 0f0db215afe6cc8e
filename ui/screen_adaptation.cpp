/*
 * Turns a stored design into pixel sizes in two steps: the caller gets the window font height,
 * measures that font, then passes the measurement back to place the children.
 */
#include "screen_adaptation.h"

#include "screen_adaptation_rules.h"

namespace gearspan::ui {

int AdaptedWindowCharacterHeight(const FormDesign& design, int screenResolution)
{
    return AdaptedCharacterHeight(design.windowCharacterHeight, design.designResolution, screenResolution);
}

AdaptedForm AdaptToScreen(const FormDesign& design, int screenResolution, int measuredTextHeight)
{
    const int h = measuredTextHeight;
    const int designH = design.designTextHeight;
    // Equal text heights leave rectangles and captions as designed, even when the resolution
    // differs.
    const bool scale = h != designH;

    AdaptedForm adapted{AdaptedWindowCharacterHeight(design, screenResolution), {}};
    adapted.controls.reserve(design.controls.size());
    for (const ControlDesign& control : design.controls) {
        const QRect& r = control.rect;
        QRect rect = r;
        int captionHeight = control.captionCharacterHeight;
        if (scale) {
            const TPixelRect scaled = ScaledRect({r.x(), r.y(), r.width(), r.height()}, h, designH);
            rect = QRect(scaled.left, scaled.top, scaled.width, scaled.height);
            if (captionHeight != 0)
                captionHeight = ScaledCaptionHeight(captionHeight, screenResolution, h, designH);
        }
        // Replaces the stored or scaled height, even when nothing was scaled: a measured height of
        // 16 gives 24.
        if (control.kind == ControlKind::Edit)
            rect.setHeight(h + EditBoxExtraHeight);
        // Keeps the design's order, because ApplyDesign matches results to widgets by index.
        adapted.controls.push_back({rect, captionHeight});
    }
    return adapted;
}

}  // namespace gearspan::ui
