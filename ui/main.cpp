// The program: set the floating-point mode and the decimal mark, create the
// application and its main window, run until the window is closed.
#include "application.h"
#include "error_presentation.h"
#include "main_window.h"

#include <gearspan_calc.h>

#include <QCoreApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// For the start-up benchmark: quits with exit code 0 right after the
// window's first complete paint. Painting the client area paints all
// controls in the same pass; the quit is queued behind that pass.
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

bool ExitAfterFirstPaintRequested()
{
    const char* value = std::getenv("GEARSPAN_EXIT_AFTER_FIRST_PAINT");
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace

int main(int argc, char** argv)
{
    gearspan::ResetFloatingPointUnit();
    gearspan::ReadDecimalMark(false);
    // The window adapts its design to the screen resolution itself; Qt's own
    // scaling would scale it a second time.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    std::unique_ptr<gearspan::ui::GearspanApplication> application;
    try {
        application = std::make_unique<gearspan::ui::GearspanApplication>(argc, argv);
    } catch (const std::exception& error) {
        return gearspan::ui::ReportStartupFailure(error, false);
    }

    const bool exitAfterFirstPaint = ExitAfterFirstPaintRequested();
    return gearspan::ui::RunApplication([] { return std::make_unique<TForm1>(); },
                                        [exitAfterFirstPaint](QWidget& window) {
                                            if (!exitAfterFirstPaint)
                                                return;
                                            auto* form = static_cast<TForm1*>(&window);
                                            form->ClientArea->installEventFilter(new QuitAfterFirstPaint(form));
                                        });
}
