#!/usr/bin/env bash
# Installs what is missing, builds the console and the simulator (not the tests) into build-run/,
# starts the simulator on a fixed path and then the console; the simulator stops when the console
# exits. SIM_ARGS holds more options for the simulator, such as "--log --chaos 0.05";
# SIM_LINK the path of its port (default /tmp/corvan-sim).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
TEST_PACKAGES=()
install_missing_packages
BUILD_DIR=${RUN_BUILD_DIR:-$ROOT/build-run}
configure_and_build -DTUNEWRIGHT_TESTS=OFF

SIM_LINK=${SIM_LINK:-/tmp/corvan-sim}
read -r -a sim_args <<<"${SIM_ARGS:-}"
sim_log=$BUILD_DIR/corvan-sim.log
"$BUILD_DIR/sim/corvan-sim" --link "$SIM_LINK" "${sim_args[@]}" > "$sim_log" 2>&1 &
sim_pid=$!
# The simulator ends by the SIGTERM, as a signal ends a process: that status is not the script's.
trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null || true' EXIT

# The simulator says where it answers once its port and link are ready, or why it could not.
for _ in $(seq 100); do
    grep -q "^Simulated controller on " "$sim_log" && break
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q "^Simulated controller on " "$sim_log"; then
    echo "The simulator did not start ($sim_log):" >&2
    sed 's/^/  /' "$sim_log" >&2
    exit 1
fi
echo "Simulated controller on $SIM_LINK (type it into \"COM Port\" and press Enter)"
echo "Simulator's output and log: $sim_log"

"$BUILD_DIR/tunewright" "$@"
