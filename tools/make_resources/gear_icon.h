// The program's icon: a ten-tooth steel gear with a blue hub, drawn from
// one shape as a 16-colour 32 x 32 icon, as full-colour PNG sizes and as SVG.
#pragma once

#include <QImage>

#include <string>

#include "ico_file.h"

namespace gearspan::resources {

// Full-colour, antialiased rendering with alpha, size x size pixels.
QImage RenderIcon(int size);

// The 32 x 32 16-colour rendering with its transparency mask.
IndexedIcon RenderIcon16Colour();

// The same drawing as a scalable SVG document.
std::string IconSvg();

}  // namespace gearspan::resources
