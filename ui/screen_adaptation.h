// Adapting the stored design, laid out at its design resolution, to the
// resolution of the screen: the window font follows the resolution, and the
// children and caption fonts follow the measured text height of that font.
// The rules themselves (ScaleRounded among them) are shared with the Win32
// window in ui-common/.
#pragma once

#include "screen_adaptation_rules.h"

#include <QRect>
#include <vector>

namespace gearspan::ui {

enum class ControlKind { Picture, Label, Edit, Button };

struct ControlDesign {
    ControlKind kind;
    QRect rect;                  // at the design resolution, in the client area
    int captionCharacterHeight;  // pixels; 0 for controls that use the window font
};

struct FormDesign {
    int designResolution;       // pixels per inch the design was laid out at
    int designTextHeight;       // text height of the window font at the design resolution
    int windowCharacterHeight;  // pixels
    std::vector<ControlDesign> controls;
};

struct AdaptedControl {
    QRect rect;
    int captionCharacterHeight;  // pixels; 0 for controls that use the window font
};

struct AdaptedForm {
    int windowCharacterHeight;
    std::vector<AdaptedControl> controls;
};

// The window font's character height on a screen of `screenResolution`
// pixels per inch: unchanged at the design resolution.
int AdaptedWindowCharacterHeight(const FormDesign& design, int screenResolution);

// The geometry and caption fonts of every child for a screen of
// `screenResolution` pixels per inch, where the window font of
// AdaptedWindowCharacterHeight measures `measuredTextHeight`. Children scale
// by measuredTextHeight / designTextHeight edge by edge; edit boxes are the
// measured text height plus 8 high; caption fonts scale in whole points.
// Label sizes are provisional: labels size themselves to their captions
// afterwards.
AdaptedForm AdaptToScreen(const FormDesign& design, int screenResolution, int measuredTextHeight);

}  // namespace gearspan::ui
