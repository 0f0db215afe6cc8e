// The application around the main window: title and icon, the catch-all
// around event delivery, the user's number format, and the run from the
// main window's creation to the end of the event loop.
#pragma once

#include <gearspan/number_format.h>

#include <QApplication>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace gearspan::ui {

// The argument vector the toolkit sees: the program name only. The program
// takes no command line, so the toolkit's own options (-qwindowtitle,
// -platform, -style …) have no effect either. The application keeps
// references to it for its whole life.
struct ProgramArguments {
    explicit ProgramArguments(const char* programName);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int argc = 1;
    std::string name;
    char* argv[2] = {nullptr, nullptr};
};

class GearspanApplication : public QApplication {
    Q_OBJECT

public:
    // Takes the title from the executable's file name, sets the program's
    // icon and reads the user's number format. `programName` is the only
    // argument passed on to the toolkit.
    explicit GearspanApplication(const char* programName);

    // The decimal mark in use: read at start-up and again whenever the
    // regional settings change.
    gearspan::NumberFormat NumberFormat() const { return numberFormat_; }

    // Delivers the event inside a catch-all: an error that escapes the
    // receiver's handling is shown by PresentError, and the event counts as
    // handled. A locale change re-reads the number format.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    explicit GearspanApplication(std::unique_ptr<ProgramArguments> arguments);

    std::unique_ptr<ProgramArguments> arguments_;
    gearspan::NumberFormat numberFormat_;
};

// The number format of the running GearspanApplication; the environment's
// when there is none.
gearspan::NumberFormat CurrentNumberFormat();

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
// SIGTERM, SIGHUP and SIGINT end the run with the socket file removed.
// `onCreated` runs after the window is created, before it is shown.
int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createWindow,
                   const std::function<void(QWidget&)>& onCreated = {});

}  // namespace gearspan::ui
