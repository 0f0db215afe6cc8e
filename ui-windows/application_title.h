// The application's title, derived from the executable's file name.
#pragma once

#include <string>

namespace gearspan::win {

// The full file name of the running executable (at most 255 characters, as
// the title takes it).
std::wstring ExecutablePath();

// The folder of the running executable, with its final "\".
std::wstring ExecutableFolder();

// From the executable's full file name (its first 255 characters count):
// drop the folder (up to the last "\" or "/"), cut at the first ".", and
// lower-case every character after the first, which keeps its case.
// "C:\Programs\GEARCALC.EXE" gives "Gearcalc", "Gear.Calc.exe" gives "Gear".
std::wstring ApplicationTitle(std::wstring_view executablePath);

}  // namespace gearspan::win
