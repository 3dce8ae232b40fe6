#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test suite; then
# builds the traffic sources alone with ThreadSanitizer and runs the tests of saving in the
# background, where a thread writes the file while the record goes on changing.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages
BUILD_DIR=${SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}
# Guard bytes between the shared buffers let AddressSanitizer see an overrun from one into the next.
BUILD_TYPE=Debug configure_and_build -DTUNEWRIGHT_TESTS=ON -DTUNEWRIGHT_GUARD_BUFFERS=ON \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches for the life of the process; leaks are not what this run hunts.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"

# Qt is not instrumented: what the project's own code reads and writes is watched, and the
# suppressions file says what of Qt's is left out and why.
BUILD_DIR=${TSAN_BUILD_DIR:-$ROOT/build-tsan}
BUILD_TARGET=tunewright_traffic_tests configure_and_build -DTUNEWRIGHT_TESTS=ON \
    "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer"
TSAN_OPTIONS=halt_on_error=1:suppressions=$ROOT/tests/tsan-suppressions.txt \
    "$BUILD_DIR/tests/tunewright_traffic_tests"
