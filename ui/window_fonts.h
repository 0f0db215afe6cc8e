// The design's face and how its text height is measured on this platform.
#pragma once

#include <QFont>

namespace gearspan::ui {

// Makes the design's face "宋体" resolve to an installed face covering the
// GB2312 characters, so that the design keeps its face name.
void InstallFontSubstitutes();

// The font of the edit boxes: the window font drawn without antialiasing,
// so that the Song-style face draws its embedded bitmaps at these small
// sizes (crisp, dark strokes) instead of thin grey outlines. Same face and
// size, so every metric and every control's geometry stays the same.
QFont EditBoxFont(const QFont& windowFont);

// The text height of `font` in pixels: its character height as the font
// engine resolved it. The design's face has no internal leading, so its text
// height equals its character height; stand-in faces differ in leading and
// descent (AR PL UMing measures 20 pixels of line height at 18), which would
// scale a design that must stay unscaled at its own resolution. Measuring the
// character height keeps the design's relation: 14 at 106 pixels per inch.
int TextHeight(const QFont& font);

}  // namespace gearspan::ui
