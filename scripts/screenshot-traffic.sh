#!/usr/bin/env bash
# Makes the README's picture of the traffic window, docs/traffic-window.png, under Xvfb: a general
# read and a version read from the simulator, every second reply with a spoilt checksum.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages xvfb xauth imagemagick
BUILD_TARGET=traffic_shot configure_and_build
cmake --build "$BUILD_DIR" --target corvan-sim

work=$(mktemp -d)
"$BUILD_DIR/sim/corvan-sim" --link "$work/corvan" --bad-checksum-every 2 >/dev/null &
sim=$!
trap 'kill $sim; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -e "$work/corvan" ] && break; sleep 0.1; done

mkdir -p "$ROOT/docs"
out=$ROOT/docs/traffic-window.png
xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/traffic_shot" "$work/corvan" "$work/shot.png"
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$out"
echo "Wrote $out ($(identify -format '%wx%h' "$out"))"
