#pragma once

// Memory measured in a fresh process of the benchmark program, so that nothing else the run did
// counts.

// The process's peak resident memory so far, KiB (VmHWM), or -1.
long peakResidentKib();

// Runs this program with option and count (a probe that prints its peak in KiB); the peak, or -1.
long probePeakKib(const char* option, int count);
