// The longest text an edit box takes. A number that the calculation can
// use needs a few dozen characters at most; a limit far above that keeps
// pasting a huge text from stalling the window (laying out and undoing a
// multi-megabyte line) and keeps every error message that quotes a box short
// enough to show whole.
#pragma once

#include <QString>

class QLineEdit;

namespace gearspan::ui {

inline constexpr int MaxInputCharacters = 1000;

// The note shown at a box when typing or pasting would pass the limit.
QString InputTooLongText();

// Limits `box` to MaxInputCharacters. Typing or pasting beyond the limit
// keeps what fits, drops the rest and says so in a tool tip at the box.
void LimitInputLength(QLineEdit* box);

}  // namespace gearspan::ui
