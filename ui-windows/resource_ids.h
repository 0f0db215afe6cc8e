// Identifiers of the program's resources (gearspan.rc and the code).
#pragma once

// The photograph: a JPEG stream, RT_RCDATA.
#define IDR_PHOTOGRAPH 100
