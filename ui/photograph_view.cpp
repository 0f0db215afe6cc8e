#include "photograph_view.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <cstdio>

namespace gearspan::ui {

namespace {

// Qt's JPEG reader fills a stream that ends early with grey and reports
// success; a picture that is not whole is not shown, so a stream must end
// with its end-of-image marker.
bool EndsWithEndOfImage(QFile& file)
{
    const qint64 size = file.size();
    const bool ends = size >= 2 && file.seek(size - 2) && file.read(2) == QByteArrayLiteral("\xFF\xD9");
    return file.seek(0) && ends;
}

}  // namespace

PhotographView::PhotographView(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void PhotographView::DecodeOnce()
{
    if (decoded_)
        return;
    decoded_ = true;
    // The resource name is part of the stored design.
    const QString resource = property("pictureResource").toString();
    QFile file(resource);
    if (resource.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "gearspan: picture %s is missing\n", qPrintable(resource));
        return;
    }
    // A damaged picture is not retried on every repaint: the view keeps the
    // window colour, and the window works as before.
    if (!EndsWithEndOfImage(file)) {
        std::fprintf(stderr, "gearspan: picture %s: the JPEG stream is cut short\n", qPrintable(resource));
        return;
    }
    // Qt's JPEG reader (an image-format plugin of Qt GUI) decodes at full
    // size into the backing store's layout (RGB32), reading the resource in
    // place.
    QImageReader reader(&file, QByteArrayLiteral("jpeg"));
    // Only the JPEG plugin is loaded; detecting the format would load every
    // image-format plugin in turn until one claims it.
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "gearspan: picture %s: %s\n", qPrintable(resource), qPrintable(reader.errorString()));
        return;
    }
    picture_ = std::move(picture);
}

void PhotographView::paintEvent(QPaintEvent*)
{
    DecodeOnce();
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace gearspan::ui
