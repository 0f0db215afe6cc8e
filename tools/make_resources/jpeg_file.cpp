#include "jpeg_file.h"

#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cmath>
#include <stdexcept>

namespace gearspan::resources {

void WriteBaselineJpeg(const RgbPicture& picture, int quality, int dotsPerInch, const std::string& path)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3) {
        throw std::runtime_error("picture buffer does not match its size");
    }
    // A view of the pixels, not a copy; it carries no colour space, so no
    // colour profile is written.
    QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
    // The JFIF header states the resolution in whole dots per inch, rounded
    // from the image's dots per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);

    // Qt's JPEG writer (an image-format plugin of Qt GUI) writes a JFIF
    // header and libjpeg's default sampling, 4:2:0. Sequential, not
    // progressive: a baseline SOF0 frame, which every reader takes; optimised
    // Huffman tables keep it baseline and make the file smaller.
    QImageWriter writer(QString::fromStdString(path), "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        throw std::runtime_error("cannot write " + path + ": " + writer.errorString().toStdString());
    }
}

}  // namespace gearspan::resources
