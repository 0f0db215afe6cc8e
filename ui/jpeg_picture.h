// Decoding a JPEG stream at full size with libjpeg. A damaged stream is
// reported as an error; libjpeg's default handler would end the process.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

namespace gearspan::ui {

struct JpegDecodeResult {
    QImage image;        // RGB888 at the stream's full size; null on error
    std::string error;   // libjpeg's message; empty on success
};

JpegDecodeResult DecodeJpeg(const QByteArray& stream);

}  // namespace gearspan::ui
