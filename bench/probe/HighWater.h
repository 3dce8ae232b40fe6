#pragma once

#include <cstdio>
#include <cstring>

// The peak resident memory of a running process's own image, in KiB, from /proc/<pid>/status
// ("self" for this process); -1 when it cannot be read. Not ru_maxrss from wait4: a child that
// posix_spawn starts shares the benchmark's memory until exec, and the kernel keeps that high
// water in the child's ru_maxrss, so a child would read as large as the benchmark had grown.
inline long highWaterKib(const char* pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/status", pid);
    std::FILE* status = std::fopen(path, "r");
    if (!status) return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            std::sscanf(line + 6, "%ld", &kib);
            break;
        }
    }
    std::fclose(status);
    return kib;
}
