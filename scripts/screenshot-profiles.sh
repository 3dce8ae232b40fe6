#!/usr/bin/env bash
# Makes the README's picture of the profile window, docs/profiles-window.png, under Xvfb: the
# window after "Read all" and "Write all and verify" against the simulator.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing_packages xvfb xauth imagemagick
configure_and_build
cmake --build "$BUILD_DIR" --target profiles_shot

folder=$(mktemp -d)
"$BUILD_DIR/sim/corvan-sim" --link "$folder/corvan" > "$folder/sim.log" &
sim=$!
trap 'kill $sim 2>/dev/null; rm -rf "$folder"' EXIT
for _ in $(seq 50); do [ -e "$folder/corvan" ] && break; sleep 0.1; done

mkdir -p "$ROOT/docs"
out=$ROOT/docs/profiles-window.png
xvfb-run -a "$BUILD_DIR/profiles/profiles_shot" "$folder/corvan" "$folder/shot.png"
convert "$folder/shot.png" -strip -define png:exclude-chunks=date,time "$out"
echo "Wrote $out ($(identify -format '%wx%h' "$out"))"
