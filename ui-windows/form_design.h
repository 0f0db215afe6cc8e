// The main window's stored design as the Win32 window reads it: generated at
// build time from ui/form1.ui, the one design that the Qt window is built
// from too, so that both desktops show the same window.
#pragma once

#include "screen_adaptation_rules.h"

#include <array>
#include <cstddef>

namespace gearspan::win {

enum class TControlKind { Picture, Label, Edit, Button };

struct TControlDesign {
    const wchar_t* name;
    TControlKind kind;
    ui::TPixelRect rect;         // at the design resolution, in the client area
    const wchar_t* text;         // caption or initial text
    int captionCharacterHeight;  // pixels; 0 for controls in the window font
    int tabOrder;                // position in the tab order; -1 for none
};

struct TFormDesign {
    const wchar_t* caption;
    ui::TPixelRect outer;       // screen position and outer size, frame included
    const wchar_t* fontFace;    // of the window font and the caption fonts
    int windowCharacterHeight;  // pixels, at the design resolution
    int designResolution;       // pixels per inch
    int designTextHeight;       // height of "0" in the window font at the design resolution
};

inline constexpr std::size_t ControlCount = 30;
inline constexpr std::size_t TabStopCount = 15;

extern const TFormDesign Form1Design;
// In creation order, which is also the paint order (later over earlier).
extern const std::array<TControlDesign, ControlCount> Form1Controls;
extern const std::array<const wchar_t*, TabStopCount> Form1TabOrder;

}  // namespace gearspan::win
