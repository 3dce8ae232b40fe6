#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// corvan-sim in a process of its own, its pseudo-terminal linked at a path in a fresh folder.
// Needs no widget: the session's own tests use it as the window's do.
class SimulatorProcess {
public:
    ~SimulatorProcess() { stop(); }

    // Starts the simulator with options and waits until it serves its port; false if it did not.
    bool start(const QStringList& options = {});
    void stop();
    const QString& linkPath() const { return linkPath_; }
    QProcess& process() { return process_; }

private:
    QTemporaryDir folder_;
    QString linkPath_;
    QProcess process_;
};
