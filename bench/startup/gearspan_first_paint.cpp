// The calculator as the start-up benchmark runs it: the program exactly as
// shipped, except that it quits with exit code 0 right after the window's
// first complete paint. Painting the client area paints all controls in the
// same pass; the quit is queued behind that pass.
#include "main_window.h"
#include "program.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

namespace {

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    return gearspan::ui::RunProgram(argc > 0 ? argv[0] : "gearspan", [](TForm1& window) {
        window.ClientArea()->installEventFilter(new QuitAfterFirstPaint(&window));
    });
}
