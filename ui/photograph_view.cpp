#include "photograph_view.h"

#include "jpeg_picture.h"

#include <QFile>
#include <QPainter>
#include <cstdio>

namespace gearspan::ui {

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
    const JpegDecodeResult result = DecodeJpeg(file.readAll());
    // A damaged picture is not retried on every repaint: the view keeps the
    // window colour, and the window works as before.
    if (!result.error.empty())
        std::fprintf(stderr, "gearspan: picture %s: %s\n", qPrintable(resource), result.error.c_str());
    picture_ = result.image;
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
