#include "application.h"

#include "application_title.h"
#include "automation_channel.h"
#include "error_presentation.h"
#include "icon_image.h"

#include <decimal_mark.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

namespace gearspan::ui {

GearspanApplication::GearspanApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    SetApplicationTitle(ApplicationTitle(ExecutablePath()));
    QFile icon(QStringLiteral(":/gearspan.ico"));
    if (icon.open(QIODevice::ReadOnly)) {
        const QImage image = ReadIconImage(icon.readAll());
        if (!image.isNull())
            setWindowIcon(QIcon(QPixmap::fromImage(image)));
    }
}

void SetApplicationTitle(const QString& title)
{
    QCoreApplication::setApplicationName(title);
}

namespace {
// At most one error is in flight: the handler that raised it has ended, and
// the error is shown before any further event is delivered.
std::exception_ptr heldError;

void PresentHeldError()
{
    if (!heldError)
        return;
    const std::exception_ptr error = std::exchange(heldError, nullptr);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        PresentError(e);
    }
}
}  // namespace

void HoldEscapedError(std::exception_ptr error)
{
    if (!heldError)
        heldError = std::move(error);
}

bool GearspanApplication::notify(QObject* receiver, QEvent* event)
{
    // The regional settings changed: later conversions use the new mark.
    // Qt passes the change on to every widget; the application and the
    // windows are enough to hear it.
    if (event->type() == QEvent::LocaleChange &&
        (receiver == this || (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())))
        gearspan::ReadDecimalMark(true);
    bool handled = true;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // An error thrown by an event handler of our own widgets.
        PresentError(error);
        return true;
    }
    PresentHeldError();
    return handled;
}

int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createWindow,
                   const std::function<void(QWidget&)>& onCreated)
{
    try {
        std::unique_ptr<QWidget> window = createWindow();
        if (onCreated)
            onCreated(*window);

        AutomationChannel automation(QCoreApplication::applicationDirPath());
        const QString socketPath = AutomationChannel::DefaultSocketPath();
        if (socketPath.isEmpty() || !automation.Listen(socketPath))
            std::fprintf(stderr, "gearspan: automation channel not available\n");

        window->show();
        window->activateWindow();
        return QApplication::exec();
    } catch (const std::exception& error) {
        return ReportStartupFailure(error, CanShowBoxes());
    }
}

}  // namespace gearspan::ui
