#!/usr/bin/env bash
# Builds the Debian package with Debian's build flags in its own folder, runs lintian on it,
# unpacks it into a fresh folder and checks what it installs: the files, the manual pages, the
# desktop entry and metainfo, that every library the programs need resolves and comes from a
# package it depends on, and that the installed console and simulator start.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
TEST_PACKAGES=() # the package holds no tests
install_missing_packages dpkg-dev file appstream desktop-file-utils xvfb xauth lintian man-db
BUILD_DIR=${PACKAGE_BUILD_DIR:-$ROOT/build-package}

# Debian's hardening (fortified functions, stack protector, full RELRO with -z now) and its
# reproducible-build flags; CMake reads no CPPFLAGS, so they go with the compiler's flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
configure_and_build -DTUNEWRIGHT_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"

APP_ID=org.tunewright.Tunewright
RUN_SECONDS=2 # how long the console runs before it is stopped

fail() {
    echo "package-check: FAILED: $*" >&2
    exit 1
}

pkg_dir=$BUILD_DIR/package
rm -rf "$pkg_dir"
(cd "$BUILD_DIR" && cpack -G DEB -B "$pkg_dir" > "$BUILD_DIR/cpack.log") ||
    fail "cpack: see $BUILD_DIR/cpack.log"
deb=$(echo "$pkg_dir"/*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"
echo "Package: $deb"

# ---- lintian: any error or warning fails, unless the package overrides it with a reason
echo "lintian --pedantic:"
lintian_status=0
lintian --pedantic --display-info --show-overrides --fail-on error,warning "$deb" \
    > "$BUILD_DIR/lintian.log" 2>&1 || lintian_status=$?
sed 's/^/  /' "$BUILD_DIR/lintian.log"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (above)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

overrides=$root/usr/share/lintian/overrides/tunewright
[ -f "$overrides" ] || fail "the lintian overrides are not installed"
# Every override says why in a comment right above it.
awk '/^#/ { reason = 1; next } /^[^[:space:]]/ && !reason { bad = 1; print } { reason = 0 }
     END { exit bad }' "$overrides" || fail "a lintian override above has no reason"

# ---- Files
bin=$root/usr/bin
share=$root/usr/share
for f in "$bin/tunewright" "$bin/corvan-sim" \
         "$share/applications/$APP_ID.desktop" "$share/metainfo/$APP_ID.metainfo.xml" \
         "$share/icons/hicolor/scalable/apps/$APP_ID.svg" \
         "$share/doc/tunewright/copyright" "$share/doc/tunewright/changelog.gz" \
         "$share/man/man1/tunewright.1.gz" "$share/man/man1/corvan-sim.1.gz"; do
    [ -f "$f" ] || fail "not installed: ${f#"$root"}"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
    [ -f "$png" ] || fail "not installed: ${png#"$root"}"
    file -b "$png" | grep -q "PNG image data, $size x $size," ||
        fail "${png#"$root"} is not a ${size}x${size} PNG"
done
desktop-file-validate "$share/applications/$APP_ID.desktop" || fail "desktop entry"
validation=$(appstreamcli validate --pedantic --no-net --explain \
                             "$share/metainfo/$APP_ID.metainfo.xml") || validation_failed=1
echo "$validation"
[ -z "${validation_failed:-}" ] || fail "metainfo"
# The component id is the desktop entry's name, which the window gives the desktop; its capitals
# are the one remark allowed.
if grep -E '^[EWIP]: ' <<<"$validation" | grep -v ' cid-contains-uppercase-letter '; then
    fail "metainfo: the remarks above"
fi
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$version\"" "$share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo has no release entry for version $version"
zcat "$share/doc/tunewright/changelog.gz" | head -1 | grep -qF "tunewright ($version)" ||
    fail "the changelog does not begin with version $version"

# ---- The simulator's manual page names every option and every value --set knows
help=$("$bin/corvan-sim" --help)
manual=$(MANWIDTH=200 man -l "$share/man/man1/corvan-sim.1.gz" 2>/dev/null | col -b)
names=$(grep -oE -- '--[a-z-]+' <<<"$help" | sort -u
        sed -n '/^Values for --set/,/^$/s/^  \([a-z0-9-]*=\).*/\1/p' <<<"$help")
for name in $names; do
    grep -qF -- "$name" <<<"$manual" || fail "corvan-sim(1) does not describe $name"
done
echo "Manual pages: $(ls "$share/man/man1" | tr '\n' ' ')"

# ---- Dependencies: every library resolves and belongs to a package named in Depends
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for program in "$bin/tunewright" "$bin/corvan-sim"; do
    libraries=$(ldd "$program")
    if grep -q "not found" <<<"$libraries"; then
        fail "$(basename "$program") misses libraries:$(grep 'not found' <<<"$libraries")"
    fi
    for needed in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(awk -v lib="$needed" '$1 == lib { print $3 }' <<<"$libraries")
        owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null ||
                dpkg -S "/usr$path" 2>/dev/null) || fail "no package owns $path"
        owner=${owner%%:*}
        grep -qxF "$owner" <<<"$depends_names" ||
            fail "$(basename "$program") needs $needed from $owner, which Depends lacks"
    done
done

# ---- The installed programs start
export XDG_RUNTIME_DIR
# Runs the console until it is stopped with SIGTERM; anything else (a crash, a missing
# plugin, an early exit) is a failure.
run_console() {
    local log=$root/console-$1.log status=0
    shift
    "$@" > "$log" 2>&1 || status=$?
    if [ "$status" -ne 124 ]; then
        cat "$log" >&2
        fail "the console ended by itself (status $status)"
    fi
    echo "  ran ${RUN_SECONDS} s and was stopped$([ -s "$log" ] && echo ", saying:")"
    sed 's/^/    /' "$log"
}
echo "Console on the offscreen platform:"
stopped_console=(timeout -s TERM "$RUN_SECONDS" "$bin/tunewright")
run_console offscreen env QT_QPA_PLATFORM=offscreen "${stopped_console[@]}"
echo "Console on X (Xvfb):"
xvfb=(xvfb-run -a -s "-screen 0 1024x768x24")
run_console xcb "${xvfb[@]}" env QT_QPA_PLATFORM=xcb "${stopped_console[@]}"

sim_log=$root/sim.log
timeout -s TERM 1 "$bin/corvan-sim" --link "$root/sim-port" > "$sim_log" 2>&1 || true
grep -q "^Simulated controller on " "$sim_log" || { cat "$sim_log" >&2; fail "corvan-sim"; }
echo "Simulator: $(cat "$sim_log")"

echo "package-check: OK ($(basename "$deb"))"
