#pragma once

// What became of a run, as the process's exit code. The codes a controller can end with rise
// with how serious the outcome is, so that a fleet exits with the highest of its controllers'.
namespace cli {

enum class ExitCode : int {
    Ok = 0,          // every controller did what was asked, and nothing differs
    Differs = 1,     // a setting read back or compared is not the profile's
    Usage = 2,       // the command line is wrong; nothing was sent
    FileRefused = 3, // the profile file was refused (nothing was sent), or a file not written
    PortFailed = 4,  // a port could not be opened, or went away
    NoAnswer = 5,    // a controller stopped answering, or answered what cannot be used
};

inline ExitCode mostSerious(ExitCode a, ExitCode b)
{
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

} // namespace cli
