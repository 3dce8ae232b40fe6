#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, a write that would take a regular file past the given size fails with EFBIG
// ("File too large"), as on a disk with that much room: RLIMIT_FSIZE, with SIGXFSZ ignored so
// that the write fails rather than the process. Root is held to it too. Keep it to the step
// under test: a test's own output to a file would meet the limit as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    struct sigaction oldAction_ {};
};
