// The window's decorative photograph: a pair of meshing involute gears
// (z = 30 and z = 18, with a third wheel filling the right-hand side) on a
// lit workbench, with the construction lines of the mesh drawn over them.
#pragma once

#include "jpeg_file.h"

namespace gearspan::resources {

inline constexpr int kPhotographWidth = 800;
inline constexpr int kPhotographHeight = 600;

RgbPicture RenderPhotograph();

} // namespace gearspan::resources
