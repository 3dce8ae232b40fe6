#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The paced line the command-line benchmarks run on: 9600 baud, ten bits a byte.
constexpr int LineRateBaud = 9600;
constexpr double LineSecondsPerByte = 10.0 / LineRateBaud;

// One controller's read, from the command line's report and its traffic file.
struct ControllerRead {
    double exchange = 0;              // first byte written to last reply taken, s
    double floor = 0;                 // the line's own time for every byte of the traffic, s
    std::vector<QByteArray> requests; // the request frames, in the order sent
};

// One run of tunewright-cli read, from exec to exit.
struct CliRead {
    double wall = 0;                         // s
    double cpu = 0;                          // user and system, s
    std::vector<ControllerRead> controllers; // in the order of the ports
};

// Runs tunewright-cli read on the ports with no gap, its profiles and traffic files into folder;
// nothing when it failed (and it says why on standard error).
std::optional<CliRead> runCliRead(const QStringList& ports, const QString& folder);
