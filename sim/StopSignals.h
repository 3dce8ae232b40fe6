#pragma once

#include <csignal>

namespace CorvanSim {

// The signals that end the simulator: every catchable one whose default action ends a process,
// bar SIGPIPE, which stays ignored. One sent from outside (SIGTERM, SIGINT, SIGHUP, SIGQUIT,
// SIGUSR1, ...) only asks the answering loop to stop, so that the link and the port are put away
// as on any exit; the process then ends by that signal's own default action. A fault (SIGSEGV,
// SIGABRT, ...) cannot wait for the loop: its handler runs onFault and ends the process at once.
class StopSignals {
public:
    // Catches the signals and blocks the stop signals outside the waits, so that a stop cannot
    // slip in between a look at requested() and the wait after it. A signal the process was
    // started with ignored (nohup, a script's background job) stays ignored. onFault must be
    // safe in a signal handler.
    explicit StopSignals(void (*onFault)());
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The mask the waits use: the stop signals let through.
    const sigset_t& waitMask() const { return waitMask_; }

    // True once a stop signal came.
    static bool requested();

    // Ends the process by the stop signal that came, with the signal's default action; returns
    // when none came.
    static void endAsSignalled();

private:
    sigset_t waitMask_;
};

} // namespace CorvanSim
