/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the Qt event loop. The signal handler only
 * writes the signal's number as one byte into a socket pair. A socket notifier then runs drain,
 * which empties the socket and calls onSignal_ once. The ends are file-scope, so they are shared
 * by every instance. The destructor restores the default actions and closes both ends.
 */
#include "console/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};

// The socket pair's ends: the handler writes to [0], the event loop reads [1].
int ends[2] = {-1, -1};

void onTerminationSignal(int signal)
{
    // errno is saved and restored because write may change it under the code that the signal
    // interrupted.
    const int saved = errno;
    const char number = static_cast<char>(signal);
    // The socket is non-blocking, so a full buffer drops the byte. A byte already waiting still
    // triggers drain.
    [[maybe_unused]] const ssize_t n = ::write(ends[0], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    // If the pair cannot be made, no notifier or handler is installed and the signals keep their
    // default actions.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return;
    notifier_ = new QSocketNotifier(ends[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Caught)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Default actions are restored before the ends are closed, so the handler never writes to a
    // closed descriptor.
    for (const int signal : Caught)
        std::signal(signal, SIG_DFL);
    for (int& end : ends) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

void TerminationSignals::drain()
{
    char numbers[16];
    bool caught = false;
    // Reading continues until the non-blocking socket is empty, so several signals arriving
    // together lead to one callback.
    while (::read(ends[1], numbers, sizeof numbers) > 0)
        caught = true;
    if (caught && onSignal_) onSignal_();
}
