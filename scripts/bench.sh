#!/usr/bin/env bash
# Builds the benchmarks (optimised, in build-bench/) and runs them on the offscreen platform;
# arguments go to the benchmark program (for example --benchmark_filter=Tick). Prints each
# measurement against its baseline at the end; exits with 2 when a target is missed. The run is
# under Xvfb, for the whole-process start benchmark, which times the console on a real X display.
BUILD_DIR=${BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-bench}
BUILD_TYPE=${BUILD_TYPE:-Release}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages xvfb xauth
configure_and_build -DTUNEWRIGHT_BENCH=ON -DTUNEWRIGHT_TESTS=OFF
export QT_QPA_PLATFORM=offscreen
xvfb-run -a -s "-screen 0 1600x1200x24" "$BUILD_DIR/bench/tunewright_bench" "$@"
