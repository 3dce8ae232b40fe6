#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>

namespace cli {

// Between a reply and the next request, by default. A controller that has sent its reply is
// listening again, and the simulator answers at once; but no real controller's turnaround
// could be measured, and the window never sent faster than one request a tick, so the command
// line leaves a real controller a little room: 14 requests of a read cost 0.14 s more.
constexpr std::chrono::milliseconds DefaultGap{10};
// How long a reply may take, by default: the window's read all waits four ticks.
constexpr std::chrono::milliseconds DefaultTimeout{2000};
// A reply that fails its checksum is asked for again this many times before its controller
// fails.
constexpr int ChecksumRetries = 2;

// What the command line asks for, checked: every field is usable as it stands.
struct Invocation {
    enum class Command { Ports, Info, Read, Write, Verify, Send, Help, Version };
    Command command = Command::Help;
    QStringList ports;      // --port, --ports-from, in order, each once
    QStringList probePorts; // ports --probe
    int baud = 19200;
    std::chrono::milliseconds timeout = DefaultTimeout;
    std::chrono::milliseconds gap = DefaultGap;
    bool tickPace = false; // --pace tick: one frame a tick, as the window
    QString traffic;       // --traffic FILE
    QString report;        // --report FILE
    QString output;        // read -o FILE
    QString profile;       // write FILE, verify FILE
    bool json = false;
    bool network = false;
    bool verify = true; // write without --no-verify
    bool yes = false;
    bool hex = false; // send: the payload is hex bytes
    std::uint8_t sendCommand = 0;
    QByteArray sendPayload;
};

// The arguments after the program's name as an invocation; on a mistake, none and *error says
// what is wrong.
std::optional<Invocation> parseArguments(const QStringList& arguments, QString* error);

// What --help prints.
QString helpText();

} // namespace cli
