#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

// The least a program can do to read a controller: plain POSIX on the port, each request written
// as soon as the reply before it is complete, no session, no logging, no decoding.
class BareClient {
public:
    // Opens the port raw; valid() says whether it could.
    explicit BareClient(const QByteArray& port);
    ~BareClient();
    BareClient(const BareClient&) = delete;
    BareClient& operator=(const BareClient&) = delete;

    bool valid() const { return fd_ >= 0; }

    // Sends each request and takes its whole reply; the seconds from the first byte written to
    // the last reply complete, or nothing when a reply did not come whole within the time-out.
    std::optional<double> exchange(const std::vector<QByteArray>& requests);

private:
    bool writeAll(const QByteArray& frame);
    bool readFrame();

    int fd_ = -1;
};
