// The window's decorative photograph: a pair of meshing involute gears
// (z = 30 and z = 18, driving a train of two further wheels) on a
// lit workbench, with the construction lines of the mesh drawn over them.
#pragma once

#include "jpeg_file.h"

namespace gearspan::resources {

inline constexpr int kPhotographWidth = 800;
inline constexpr int kPhotographHeight = 600;

RgbPicture RenderPhotograph();

}  // namespace gearspan::resources
