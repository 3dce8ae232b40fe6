#include "sim/Controller.h"
#include "sim/DeadlineTimer.h"
#include "sim/LinePace.h"
#include "sim/Options.h"
#include "sim/Port.h"
#include "sim/PortLink.h"
#include "sim/ReplyFaults.h"
#include "sim/RequestIntake.h"
#include "sim/StopSignals.h"
#include "sim/TrafficLog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <poll.h>
#include <random>
#include <span>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using namespace CorvanSim;

constexpr int QuietLineMs = 250;     // a frame begun and then left this long is given up
constexpr int HangUpBackoffMs = 200; // between looks at a line that reports a hang-up
constexpr int WriteTimeoutMs = 1000; // a reply nobody takes within this is dropped
constexpr std::size_t ReadChunk = 256;
constexpr unsigned DefaultSplitGapMs = 200; // for --split without --split-gap

// Runs the request/reply loop on one port until a stop is requested.
class Simulator {
public:
    Simulator(const Options& options, std::uint32_t seed, int fd, const sigset_t& waitMask)
        : options_(options), fd_(fd), waitMask_(waitMask), log_(options.log ? &std::cerr : nullptr),
          controller_(options.state), faults_(options, seed),
          pace_(options.lineRate, options.turnaround), timer_(waitMask)
    {
    }

    void run()
    {
        std::uint8_t buffer[ReadChunk];
        while (!StopSignals::requested()) {
            pollfd port{fd_, POLLIN, 0};
            const int ready = wait(&port, QuietLineMs);
            if (ready < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "cannot wait for input");
            if (ready == 0) answerAll(intake_.lineWentQuiet());
            if (ready <= 0) continue;
            const ssize_t count = (port.revents & POLLIN) ? read(fd_, buffer, sizeof buffer) : 0;
            if (count > 0) {
                answerAll(intake_.feed({buffer, std::size_t(count)}, Clock::now()));
                continue;
            }
            if (count < 0 && errno == EAGAIN) continue;
            // Ready yet nothing to read: nobody holds the line open (EIO, hang-up), so look
            // again a little later instead of spinning.
            intake_.lineWentQuiet(); // what a departed client began is not answered
            wait(nullptr, HangUpBackoffMs);
        }
    }

private:
    using Clock = LinePace::Clock;
    using Time = LinePace::Time;

    // ppoll with the stop signals let through; 0 on a time-out, -1 on a signal or error.
    int wait(pollfd* port, int milliseconds)
    {
        const timespec timeout{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
        return ppoll(port, port ? 1 : 0, &timeout, &waitMask_);
    }

    void answerAll(const std::vector<TimedRequest>& requests)
    {
        for (const TimedRequest& request : requests)
            answer(request);
    }

    void answer(const TimedRequest& timed)
    {
        const Bytes& request = timed.frame;
        const Time answerFrom = pace_.requestArrived(timed.firstByte, request.size());
        const std::uint8_t command = request[CommandOffset];
        log_.line("->", command, toHex(request));
        const ReplyPlan plan = faults_.plan(command);
        if (!plan.chaos.empty()) log_.line("--", command, "chaos: " + std::string(plan.chaos));
        if (!plan.answer) {
            log_.line("--", command, "not answered");
            return;
        }
        const std::optional<Bytes> reply =
            plan.refuse ? buildFrame(request[AddressOffset], Nak, {}) : controller_.answer(request);
        if (!reply) return;
        const Bytes bytes = ReplyFaults::apply(*reply, plan);
        const std::span<const std::uint8_t> all(bytes);
        const std::size_t first = plan.split ? bytes.size() / 2 : bytes.size();
        const auto gap = std::chrono::milliseconds(options_.splitGapMs.value_or(DefaultSplitGapMs));
        Time start =
            std::max(answerFrom, Clock::now()) + std::chrono::milliseconds(options_.delayMs);
        std::optional<Time> sent = send(command, all.first(first), start);
        if (sent && first < bytes.size()) {
            start = std::max(*sent, Clock::now()) + gap;
            sent = send(command, all.subspan(first), start);
        }
        if (sent) pace_.replyEnded(*sent);
        log_.line("<-", command, toHex(bytes));
    }

    // Writes bytes from start on: all at once, or on a paced line each byte once its stop bit
    // would be done. Returns when the last byte was done, or nothing when the line took it not.
    std::optional<Time> send(std::uint8_t command, std::span<const std::uint8_t> bytes, Time start)
    {
        if (bytes.empty()) return start;
        if (!pace_.paced()) {
            if (!timer_.waitUntil(start) || !writeAll(command, bytes.data(), bytes.size()))
                return std::nullopt;
            return Clock::now();
        }
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (!timer_.waitUntil(pace_.byteDone(start, i)) || !writeAll(command, &bytes[i], 1))
                return std::nullopt;
        return std::max(Clock::now(), pace_.byteDone(start, bytes.size() - 1));
    }

    bool writeAll(std::uint8_t command, const std::uint8_t* data, std::size_t count)
    {
        while (count > 0 && !StopSignals::requested()) {
            const ssize_t written = write(fd_, data, count);
            if (written > 0) {
                data += written;
                count -= static_cast<std::size_t>(written);
                continue;
            }
            if (written < 0 && errno != EAGAIN) break;
            pollfd port{fd_, POLLOUT, 0};
            if (wait(&port, WriteTimeoutMs) == 0) break;
        }
        if (count > 0) log_.line("--", command, "reply not fully written");
        return count == 0;
    }

    const Options& options_;
    int fd_;
    sigset_t waitMask_;
    TrafficLog log_;
    Controller controller_;
    RequestIntake intake_;
    ReplyFaults faults_;
    LinePace pace_;
    DeadlineTimer timer_;
};

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "corvan-sim: " << parsed.error << "\nTry corvan-sim --help.\n";
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "corvan-sim " CORVAN_SIM_VERSION "\n";
        return 0;
    }
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());

    const StopSignals signals(&PortLink::removeOnFault);
    try {
        const auto port = options.device.empty()
                              ? std::make_unique<Port>()
                              : std::make_unique<Port>(options.device, options.baud);
        std::optional<PortLink> link;
        if (!options.link.empty()) link.emplace(options.link, port->name());
        std::cout << "Simulated controller on " << port->name() << std::endl;
        if (link) std::cout << "Link " << options.link << " -> " << port->name() << std::endl;
        if (options.chaosRate > 0)
            std::cout << "Random faults at " << options.chaosRate << ", seed " << seed << std::endl;
        if (options.lineRate > 0)
            std::cout << "Line paced at " << options.lineRate << " baud, turnaround "
                      << std::chrono::duration<double, std::milli>(options.turnaround).count()
                      << " ms" << std::endl;

        Simulator(options, seed, port->fd(), signals.waitMask()).run();
    } catch (const std::system_error& error) {
        std::cerr << "corvan-sim: " << error.what() << '\n';
        return 1;
    }
    // The link and the port are gone: now end as the signal that stopped us would have.
    StopSignals::endAsSignalled();
    return 0;
}
