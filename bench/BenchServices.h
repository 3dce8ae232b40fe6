#pragma once

#include "console/WindowServices.h"

#include <cstdio>

// A modal error box would stop a benchmark run: its message is printed instead.
inline void printErrorMessage(const QString& message)
{
    std::fprintf(stderr, "error box: %s\n", qPrintable(message));
}

// What the benchmarks' windows are given: the desktop's services, errors printed.
inline WindowServices benchServices()
{
    return {.reportError = printErrorMessage};
}
