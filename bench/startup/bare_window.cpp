// The baseline for the start-up benchmark: the least a Qt Widgets program
// does to show a window of the calculator's outer size at its place. It
// quits right after its first paint, as gearspan_first_paint does.
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (!quitting_) {
            quitting_ = true;
            // Queued, so that the painted frame is flushed before the quit.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }

private:
    bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    // Same setting as the calculator, so both start the same way.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle("bare_window");
    window.move(353, 128);
    window.resize(468, 404);
    window.show();
    return application.exec();
}
