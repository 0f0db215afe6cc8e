// The application around the main window: title and icon, the catch-all
// around event delivery, the re-reading of the decimal mark, and the run
// from the main window's creation to the end of the event loop.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace gearspan::ui {

class GearspanApplication : public QApplication {
    Q_OBJECT

public:
    // Takes the title from the executable's file name and sets the program's icon.
    GearspanApplication(int& argc, char** argv);

    // Delivers the event inside a catch-all: an error that escapes the
    // receiver's handling is shown by PresentError, and the event counts as
    // handled. A locale change re-reads the decimal mark.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Holds an error that escaped an event handler until the delivery of the
// current event has returned; notify then shows it. Exceptions must not
// unwind through Qt's own code, so handlers are run through
// CatchingEscapedErrors rather than letting errors propagate.
void HoldEscapedError(std::exception_ptr error);

// Wraps an event handler without arguments (a slot) so that an error
// escaping it is held for the catch-all around event delivery instead of
// crossing Qt's frames.
template <class Handler>
auto CatchingEscapedErrors(Handler handler)
{
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (...) {
            HoldEscapedError(std::current_exception());
        }
    };
}

// The title shown by the taskbar entry and every error box. Kept as the
// application name, which names the program's windows to the window system;
// not as the display name, which Qt would append to the main window's caption.
void SetApplicationTitle(const QString& title);

// Creates the main window, opens the automation channel, shows the window
// normally (the platform passes no start-up show state) and runs the event
// loop. Returns the loop's exit code: 0 once the window is closed. An error
// before the loop runs is reported by ReportStartupFailure, giving 1.
// `onCreated` runs after the window is created, before it is shown.
int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createWindow,
                   const std::function<void(QWidget&)>& onCreated = {});

}  // namespace gearspan::ui
