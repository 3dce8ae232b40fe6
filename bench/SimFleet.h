#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <vector>

// Simulated controllers paced like a real line, each on its own pseudo-terminal linked at
// folder/ctl-1 ... ctl-N, kept for the life of the object and stopped with it.
class SimFleet {
public:
    // Starts count simulators with these corvan-sim options; ready() says whether all answered.
    SimFleet(int count, const QString& folder, const QStringList& options);
    ~SimFleet();
    SimFleet(const SimFleet&) = delete;
    SimFleet& operator=(const SimFleet&) = delete;

    bool ready() const { return ready_; }
    // The links of the first count controllers, as --port takes them.
    QStringList ports(int count) const { return ports_.mid(0, count); }

private:
    std::vector<pid_t> pids_;
    QStringList ports_;
    bool ready_ = false;
};
