#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the window thread, so that a console stopped
// from outside can close its port (and Qt's lock file with it) before it ends. The handler only
// writes to a socket pair; the event loop reads it and runs onSignal.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    // Puts the default dispositions back.
    ~TerminationSignals() override;

private:
    void drain();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
