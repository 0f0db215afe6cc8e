/*
 * Turns a caught signal into an ordinary callback by sending its number as one byte through a
 * process-wide pipe: the handler writes, the notifier sees that the read end has data, and Deliver
 * drains it. The object that opens the pipe owns it until its destruction; another one built
 * meanwhile installs nothing.
 */
#include "termination_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace gearspan::ui {

namespace {

constexpr int CaughtSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe is process-wide, as signal handlers are: [0] read, [1] write.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int signal)
{
    // The signal may land between a failed call and its check of errno, which write could
    // overwrite.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Non-blocking: when the pipe is full, a signal is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Deliver);
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(CaughtSignals); ++i)
        ::sigaction(CaughtSignals[i], &action, &previous_[i]);
    installed_ = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!installed_)
        return;
    // The earlier handlers return before the pipe closes, so that ours cannot write to a closed
    // descriptor; the notifier goes before its descriptor too.
    for (std::size_t i = 0; i < std::size(CaughtSignals); ++i)
        ::sigaction(CaughtSignals[i], &previous_[i], nullptr);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::Deliver()
{
    unsigned char number = 0;
    while (::read(signalPipe[0], &number, 1) == 1) {
        if (onSignal_)
            onSignal_(number);
    }
}

}  // namespace gearspan::ui
