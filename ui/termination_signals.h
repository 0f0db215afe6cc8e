// SIGTERM, SIGHUP and SIGINT handed to the event loop: the signal handler
// only writes the signal's number into a pipe, and the loop reads it and
// calls back, where any clean-up is safe to run.
#pragma once

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace gearspan::ui {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Catches the signals from now on; `onSignal` runs on the event loop
    // with the signal's number. Without a pipe the signals keep their
    // default course.
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    // Gives the signals their earlier handling back.
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Deliver();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3]{};
    bool installed_ = false;
};

}  // namespace gearspan::ui
