// The window's decorative picture: a JPEG resource decoded once, on the
// first paint, and then drawn at its natural size from the top-left corner,
// clipped to the view and never scaled. Uncovered parts show the window
// colour.
#pragma once

#include <QImage>
#include <QWidget>

namespace gearspan::ui {

class PhotographView : public QWidget {
    Q_OBJECT

public:
    explicit PhotographView(QWidget* parent = nullptr);

    // The decoded picture; null until the first paint, and after a failed
    // decoding.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DecodeOnce();

    QImage picture_;
    bool decoded_ = false;
};

}  // namespace gearspan::ui

using gearspan::ui::PhotographView;
