#!/usr/bin/env bash
# Builds the benchmarks (optimised, in build-bench/) and runs them on the offscreen platform;
# arguments go to the benchmark program (for example --benchmark_filter=Tick). Prints each
# measurement against its baseline at the end; exits with 2 when a target is missed (the start-up
# targets judge the median of three batches' medians) or a benchmark could not measure, 0
# otherwise. The run is under Xvfb, for the whole-process start benchmarks, which time the console
# on a real X display against a plain Qt window and against PuTTY. The tunewright-cli benchmarks
# (--benchmark_filter=Cli) start their own paced simulators and need no display.
# docs/benchmarks.md tells more.
BUILD_DIR=${BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-bench}
BUILD_TYPE=${BUILD_TYPE:-Release}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages xvfb xauth dbus-daemon libxcb1-dev putty
configure_and_build -DTUNEWRIGHT_BENCH=ON -DTUNEWRIGHT_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
# In a session bus of its own, as on a desktop: without one, GTK keeps trying to start one.
xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- "$BUILD_DIR/bench/tunewright_bench" "$@"
