#!/usr/bin/env bash
# Builds the console fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time from the committed seed corpus: console_fuzzer on a fake port,
# console_pty_fuzzer on the production port over a pseudo-terminal. A crash, a sanitizer report, a
# broken invariant or an input that hangs fails the run; the input is kept in build-fuzz/findings.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages clang libclang-rt-14-dev
BUILD_DIR=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
export CC=clang CXX=clang++
# The libraries get the fuzzer's coverage hooks; only the target links libFuzzer itself.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
flags+=" -fno-sanitize-recover=all"
BUILD_TARGET=console_fuzzer configure_and_build -DTUNEWRIGHT_TESTS=OFF -DTUNEWRIGHT_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS=$flags"

cmake --build "$BUILD_DIR" -j"$(nproc)" --target console_pty_fuzzer

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Freed memory waits in a quarantine of 16 MiB, not 256: more than the largest seed frees in one
# input (under 5 MiB), so that a use after free within an input is still caught, while memory
# stays low and the run goes about a fifth faster. An allocation keeps two frames of its stack:
# Qt's libraries keep no frame pointers, so the fast unwinder reads stack garbage from the third
# frame on, every stack differs and ASan's store of them grows by some 250,000 stacks a minute
# (under 2,000 in all with two frames). A finding replays with whole stacks in the test suite.
export ASAN_OPTIONS=quarantine_size_mb=16:malloc_context_size=2${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export LSAN_OPTIONS=suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0
mkdir -p "$BUILD_DIR/findings"

# fuzz TARGET SECONDS: runs one target from its own grown corpus and the committed seeds.
fuzz() {
    local target=$1 seconds=$2 log=$BUILD_DIR/$1.log status=0
    mkdir -p "$BUILD_DIR/corpus-$target"
    # The outer time-out only guards against the fuzzer itself hanging past its own limits.
    timeout --kill-after=10 $((seconds + 300)) \
        "$BUILD_DIR/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="$BUILD_DIR/findings/$target-" "$BUILD_DIR/corpus-$target" \
        "$ROOT/fuzz/corpus" > "$log" 2>&1 || status=$?
    grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::|^Minute ' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "Fuzzing $target found a fault (exit $status); see $BUILD_DIR/findings" >&2
        exit 1
    fi
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "Fuzzing $target: $runs inputs ran in ${seconds}s with no finding"
}

# check_port_closed LOG: fails the run if the console_pty_fuzzer whose output is LOG left the lock
# file of its pseudo-terminal behind, that is, ended with the port open.
check_port_closed() {
    local log=$1 port pid name folder lock
    read -r port pid <<<"$(sed -n 's/^Console port \(\S*\) in process \([0-9]*\)$/\1 \2/p' "$log")"
    if [ -z "${port:-}" ]; then
        echo "$log does not name the console's port" >&2
        exit 1
    fi
    name=${port#/dev/}
    name=LCK..${name//\//_}
    # Qt's folders for lock files, in its order. A lock's first line is its owner's process: by
    # now another process may hold a lock of the same number.
    for folder in /var/lock /etc/locks /var/spool/locks /var/spool/uucp /tmp /var/tmp \
        /var/lock/lockdev /run/lock; do
        lock=$folder/$name
        if [ -f "$lock" ] && [ "$(head -n 1 "$lock")" = "$pid" ]; then
            rm -f "$lock"
            echo "console_pty_fuzzer ended with its port open: it left $lock behind" >&2
            exit 1
        fi
    done
}

fuzz console_fuzzer "$FUZZ_SECONDS"
# The production port on a pseudo-terminal: slower per input, so a shorter run.
fuzz console_pty_fuzzer "${PTY_FUZZ_SECONDS:-30}"
check_port_closed "$BUILD_DIR/console_pty_fuzzer.log"
# The timed run may end on an input that closed the port; this seed connects and leaves it open.
replay_log=$BUILD_DIR/console_pty_fuzzer-replay.log
"$BUILD_DIR/fuzz/console_pty_fuzzer" "$ROOT/fuzz/corpus/identity" > "$replay_log" 2>&1 || {
    cat "$replay_log"
    echo "Replaying fuzz/corpus/identity on the pseudo-terminal failed" >&2
    exit 1
}
check_port_closed "$replay_log"
echo "console_pty_fuzzer closed its port at the end of both runs"
