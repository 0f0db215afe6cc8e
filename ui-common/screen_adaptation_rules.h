// The rules that adapt the main window's stored design, laid out at its
// design resolution, to the screen's resolution. Plain integers only: the Qt
// window (ui/) and the Win32 window (ui-windows/) both apply them.
#pragma once

namespace gearspan::ui {

// A rectangle in pixels: left and top edges, width and height.
struct TPixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

// An edit box is as high as its font's text plus its border and margins.
inline constexpr int EditBoxExtraHeight = 8;

// n × numerator / denominator rounded to the nearest integer, halves away
// from zero (denominator > 0).
int ScaleRounded(int n, int numerator, int denominator);

// The window font's character height on a screen of `screenResolution`
// pixels per inch: unchanged at the design resolution.
int AdaptedCharacterHeight(int designCharacterHeight, int designResolution, int screenResolution);

// A child's rectangle scaled by h / designH edge by edge: each edge is
// rounded, and width and height are the differences of the rounded edges.
TPixelRect ScaledRect(const TPixelRect& rect, int h, int designH);

// A caption font's character height scaled by h / designH in whole points
// at the screen's resolution.
int ScaledCaptionHeight(int characterHeight, int screenResolution, int h, int designH);

}  // namespace gearspan::ui
