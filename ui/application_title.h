// The application's title, derived from the executable's file name.
#pragma once

#include <QString>

namespace gearspan::ui {

// The full file name of the running executable, as the system reports it.
QString ExecutablePath();

// From the executable's full file name (at most its first 255 characters
// count): drop the folder (up to the last "/" or "\"), cut at the first ".",
// and lower-case every character after the first, which keeps its case.
// "/opt/GEARCALC.EXE" gives "Gearcalc", "Gear.Calc.exe" gives "Gear".
QString ApplicationTitle(const QString& executablePath);

}  // namespace gearspan::ui
