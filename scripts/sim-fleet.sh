#!/usr/bin/env bash
# Starts N simulated controllers, each with its own serial number and its port linked at
# FOLDER/ctl-1 ... FOLDER/ctl-N, and keeps them until Ctrl-C or TERM; then it stops them all and
# leaves no link behind. Options after FOLDER go to every simulator (--line-rate 9600, --log...).
# FOLDER/fleet.pids holds their process ids, one a line, and FOLDER/ctl-K.log each one's output.
# CORVAN_SIM names the simulator to run (default: the one scripts/run.sh builds, built here if
# missing); SERIAL_PREFIX begins the serial numbers (default CV-SIM-, giving CV-SIM-001...).
set -euo pipefail

usage() {
    echo "Usage: $0 N FOLDER [corvan-sim options...]   (N from 1 to $MaxFleet)" >&2
    exit 2
}
MaxFleet=64 # each one holds a pseudo-terminal and a process
ReadyWithinS=10
[ $# -ge 2 ] || usage
count=$1 folder=$2
shift 2
if ! [[ $count =~ ^[1-9][0-9]*$ ]] || [ "$count" -gt $MaxFleet ]; then usage; fi
[ -n "$folder" ] || usage

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ -z "${CORVAN_SIM:-}" ]; then
    # shellcheck source=scripts/common.sh
    source "$ROOT/scripts/common.sh"
    BUILD_DIR=${RUN_BUILD_DIR:-$ROOT/build-run}
    CORVAN_SIM=$BUILD_DIR/sim/corvan-sim
    if [ ! -x "$CORVAN_SIM" ]; then
        # shellcheck disable=SC2034 # read by install_missing_packages: no test packages
        TEST_PACKAGES=()
        install_missing_packages
        BUILD_TARGET=corvan-sim configure_and_build -DTUNEWRIGHT_TESTS=OFF
    fi
fi
prefix=${SERIAL_PREFIX:-CV-SIM-}

mkdir -p "$folder"
pidfile=$folder/fleet.pids
if [ -f "$pidfile" ]; then
    while read -r pid; do
        if [[ $pid =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null; then
            echo "A fleet already runs in $folder (process $pid); stop it first." >&2
            exit 1
        fi
    done <"$pidfile"
fi
: >"$pidfile"

pids=()
stopped=0
# A simulator removes its own link as it stops; one that was killed outright cannot, so what
# is left of the links is removed here.
stop() {
    [ "$stopped" -eq 0 ] || return 0
    stopped=1
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    for k in $(seq "$count"); do
        if [ -L "$folder/ctl-$k" ]; then rm -f "$folder/ctl-$k"; fi
    done
    rm -f "$pidfile"
}
# Stopped by a signal, the script ends by it too, so that its caller sees which one.
for signal in INT TERM HUP; do
    # shellcheck disable=SC2064 # the signal's name is meant to be set in now
    trap "stop; trap - $signal; kill -$signal \$\$" "$signal"
done
trap stop EXIT

for k in $(seq "$count"); do
    # The serial number comes after the options given, so that each one stays distinct.
    "$CORVAN_SIM" --link "$folder/ctl-$k" "$@" --set "serial-number=$(printf '%s%03d' "$prefix" "$k")" \
        >"$folder/ctl-$k.log" 2>&1 &
    pids+=("$!")
    echo "$!" >>"$pidfile"
done

# Each simulator says where it answers once its port and link are ready, or why it could not.
deadline=$((SECONDS + ReadyWithinS))
for k in $(seq "$count"); do
    log=$folder/ctl-$k.log
    until grep -qs "^Simulated controller on " "$log"; do
        if ! kill -0 "${pids[k - 1]}" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            echo "Simulator $k did not start ($log):" >&2
            sed 's/^/  /' "$log" >&2
            exit 1
        fi
        sleep 0.05
    done
    port=$(sed -n 's/^Simulated controller on //p' "$log")
    echo "$folder/ctl-$k -> $port: serial number $(printf '%s%03d' "$prefix" "$k"), process ${pids[k - 1]}"
done
echo "$count simulated controllers ready; Ctrl-C stops them (or: kill \$(cat $pidfile))."

wait || true
