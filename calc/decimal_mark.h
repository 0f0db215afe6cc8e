// The decimal separator used to read and write fractional numbers.
#pragma once

namespace gearspan {

// One ASCII character: the user's decimal separator when that is exactly one
// ASCII byte, otherwise ".". Read by ParseFloatText and FormatFloatText at
// each call; replaced only by ReadDecimalMark.
inline char DecimalMark = '.';

// Sets DecimalMark from the numeric locale that the environment names
// (LC_ALL, then LC_NUMERIC, then LANG), without touching the process's
// global locale. The locale is read once and kept; with `resetLocale` it is
// read afresh from the environment first. Cannot fail: falls back to ".".
void ReadDecimalMark(bool resetLocale);

}  // namespace gearspan
