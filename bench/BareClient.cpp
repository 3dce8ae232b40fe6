/*
 * Reads a controller over a serial port with plain POSIX calls and times the exchange. The
 * constructor opens the port non-blocking, sets it raw at 9600 baud and empties its queues.
 * exchange then sends each request with writeAll and takes one whole reply with readFrame before
 * the next request. Both of those wait with poll whenever the port cannot move bytes, and give up
 * once a single wait exceeds the time-out.
 */
#include "BareClient.h"

#include "link/Wire.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Applies to each single wait in poll, not to a whole frame or exchange, so a slow but steady
// reply never times out.
constexpr int ReplyTimeoutMs = 2000;

} // namespace

BareClient::BareClient(const QByteArray& port)
    : fd_(open(port.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
{
    termios raw{};
    if (fd_ < 0 || tcgetattr(fd_, &raw) != 0) return;
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    // Flushing drops bytes queued before the port was set up, so the first read sees only replies;
    // if either call fails the descriptor is closed and valid() turns false.
    if (tcsetattr(fd_, TCSANOW, &raw) != 0 || tcflush(fd_, TCIOFLUSH) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

BareClient::~BareClient()
{
    if (fd_ >= 0) close(fd_);
}

std::optional<double> BareClient::exchange(const std::vector<QByteArray>& requests)
{
    if (!valid() || requests.empty()) return std::nullopt;
    // The clock starts before the first write, so the figure includes every request's sending time
    // as well as every reply's.
    const auto start = std::chrono::steady_clock::now();
    for (const QByteArray& request : requests)
        if (!writeAll(request) || !readFrame()) return std::nullopt;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool BareClient::writeAll(const QByteArray& frame)
{
    for (qsizetype done = 0; done < frame.size();) {
        // On a non-blocking port write may take only part of the frame, or none with an error;
        // only a positive count advances done.
        const ssize_t n = write(fd_, frame.constData() + done, std::size_t(frame.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        pollfd out{fd_, POLLOUT, 0};
        // A poll error, or no room to write within the time-out, fails the whole write.
        if (poll(&out, 1, ReplyTimeoutMs) <= 0) return false;
    }
    return true;
}

// One whole reply frame, its length from its header, its end and checksum checked, as the
// console's intake checks them.
bool BareClient::readFrame()
{
    std::uint8_t frame[wire::BufferSize];
    std::size_t have = 0;
    std::size_t want = wire::HeaderLength;
    while (have < want) {
        pollfd in{fd_, POLLIN, 0};
        if (poll(&in, 1, ReplyTimeoutMs) <= 0) return false;
        // Byte by byte until the frame has begun: noise before its STX is dropped.
        const ssize_t n = read(fd_, frame + have, have == 0 ? 1 : want - have);
        if (n <= 0) return false;
        // A stray first byte is overwritten by the next read because have stays 0.
        if (have == 0 && frame[wire::StxOffset] != wire::Stx) continue;
        have += std::size_t(n);
        if (have < wire::HeaderLength) continue;
        // Refusing a length above the maximum keeps the whole frame inside the fixed buffer.
        if (frame[wire::LengthOffset] > wire::MaxPayloadLength) return false;
        want = wire::frameLength(frame[wire::LengthOffset]);
    }
    const std::size_t length = frame[wire::LengthOffset];
    std::uint8_t sum = 0;
    // The checksum is the XOR of every byte from the STX through the ETX, inclusive.
    for (std::size_t i = 0; i <= wire::etxOffset(length); ++i)
        sum ^= frame[i];
    return frame[wire::etxOffset(length)] == wire::Etx &&
           frame[wire::checksumOffset(length)] == sum;
}
