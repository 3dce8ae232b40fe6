#include "sim/StopSignals.h"

#include <cerrno>
#include <cstdlib>

namespace CorvanSim {

namespace {

// Those that come from outside. SIGXCPU and SIGXFSZ come from the kernel over a resource limit,
// which the loop stops for as well; the real-time signals are added where they are caught.
constexpr int OutsideSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM,  SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU,
                                  SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};
// Those a fault in the simulator raises, or that are sent as if one had.
constexpr int FaultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

volatile std::sig_atomic_t stopSignal = 0;
void (*volatile faultCleanup)() = nullptr;

void onStop(int signal)
{
    if (stopSignal == 0) stopSignal = signal;
}

void onFaultSignal(int signal)
{
    const int saved = errno;
    if (faultCleanup) faultCleanup();
    errno = saved;
    // SA_RESETHAND has put the default action back, so the signal raised again ends the
    // process as soon as this handler returns, whether it came from a fault or from kill.
    raise(signal);
}

bool startedIgnored(int signal)
{
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

StopSignals::StopSignals(void (*onFault)())
{
    faultCleanup = onFault;
    signal(SIGPIPE, SIG_IGN); // a reader of standard output that has gone must not stop us

    struct sigaction stop {};
    stop.sa_handler = onStop;
    sigfillset(&stop.sa_mask);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    const auto catchStop = [&](int signal) {
        if (startedIgnored(signal)) return;
        sigaction(signal, &stop, nullptr);
        sigaddset(&stopSignals, signal);
    };
    for (const int signal : OutsideSignals)
        catchStop(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        catchStop(signal);

    struct sigaction fault {};
    fault.sa_handler = onFaultSignal;
    fault.sa_flags = SA_RESETHAND;
    sigfillset(&fault.sa_mask);
    for (const int signal : FaultSignals)
        if (!startedIgnored(signal)) sigaction(signal, &fault, nullptr);

    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask_);
    for (int signal = 1; signal <= SIGRTMAX; ++signal)
        if (sigismember(&stopSignals, signal) == 1) sigdelset(&waitMask_, signal);
}

bool StopSignals::requested()
{
    return stopSignal != 0;
}

void StopSignals::endAsSignalled()
{
    const int signal = stopSignal;
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    raise(signal); // held while blocked, and delivered as it is let through
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::_Exit(128 + signal); // not reached: the default action of each of them ends a process
}

} // namespace CorvanSim
