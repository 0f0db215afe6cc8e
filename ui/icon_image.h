// Reads the program's icon file (a Windows icon: one image of up to 8 bits
// per pixel with a 1-bit transparency mask) without Qt's image plugins.
// Finding the icon plugin makes Qt scan and open every image-format plugin
// at start-up, which costs more than the whole icon is worth.
#pragma once

#include <QByteArray>
#include <QImage>

namespace gearspan::ui {

// The first image of the icon file, with the mask as alpha; a null image
// when the data is no icon of that kind.
QImage ReadIconImage(const QByteArray& data);

}  // namespace gearspan::ui
