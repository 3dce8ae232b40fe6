#pragma once

#include <QString>
#include <sys/types.h>

// Reasons a file operation gives the user: the system's own, or a refusal naming what a path is.
namespace files {

// The system's text for an errno value, such as "No space left on device"; safe in any thread.
QString systemReason(int errorNumber);

// Empty for a regular file; otherwise "PATH is a FIFO, not a file" and the like, for the kind
// that mode (st_mode of stat) names.
QString notARegularFile(const QString& path, mode_t mode);

} // namespace files
