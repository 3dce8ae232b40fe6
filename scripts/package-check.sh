#!/usr/bin/env bash
# Builds the Debian package with Debian's build flags in its own folder, runs lintian on it,
# unpacks it into a fresh folder and checks what it installs: the files, the manual pages, the
# desktop entry and metainfo, the command line's completion, that every library the programs need
# resolves and comes from a package it depends on, and that the installed programs start.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
TEST_PACKAGES=() # the package holds no tests
install_missing_packages dpkg-dev file appstream desktop-file-utils xvfb xauth lintian man-db \
    bash-completion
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
completion=$share/bash-completion/completions/tunewright-cli
for f in "$bin/tunewright" "$bin/corvan-sim" "$bin/tunewright-cli" "$completion" \
         "$share/applications/$APP_ID.desktop" "$share/metainfo/$APP_ID.metainfo.xml" \
         "$share/icons/hicolor/scalable/apps/$APP_ID.svg" \
         "$share/doc/tunewright/copyright" "$share/doc/tunewright/changelog.gz" \
         "$share/man/man1/tunewright.1.gz" "$share/man/man1/corvan-sim.1.gz" \
         "$share/man/man1/tunewright-cli.1.gz"; do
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

# ---- The manual pages name everything --help lists
# The page of a program as plain text.
manual_text() {
    MANWIDTH=200 man -l "$share/man/man1/$1.1.gz" 2>/dev/null | col -b
}
# Fails unless the manual page of $1 holds each of the names that follow.
check_manual() {
    local program=$1 manual name
    shift
    manual=$(manual_text "$program")
    for name in "$@"; do
        grep -qF -- "$name" <<<"$manual" || fail "$program(1) does not describe $name"
    done
}
help=$("$bin/corvan-sim" --help)
# shellcheck disable=SC2046 # one name a word
check_manual corvan-sim $(grep -oE -- '--[a-z-]+' <<<"$help" | sort -u
    sed -n '/^Values for --set/,/^$/s/^  \([a-z0-9-]*=\).*/\1/p' <<<"$help")

# The command line's help, which must run with no display at all; it links no GUI library.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$("${no_display[@]}" "$bin/tunewright-cli" --version)" = "tunewright-cli $version" ] ||
    fail "tunewright-cli --version does not say $version"
help=$("${no_display[@]}" "$bin/tunewright-cli" --help) || fail "tunewright-cli --help"
if readelf -d "$bin/tunewright-cli" | grep -E 'NEEDED.*libQt6(Gui|Widgets)'; then
    fail "tunewright-cli links a GUI library"
fi
# Its commands, its options and their values, and the commands send knows.
cli_names=$(sed -n '/^Commands:/,/^$/s/^  \([a-z]\+\) .*/\1/p' <<<"$help"
    grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u
    grep -oE -- '--[a-z-]+ [a-z0-9]+(\|[a-z0-9]+)+' <<<"$help" | cut -d' ' -f2 | tr '|' '\n')
[ "$(wc -l <<<"$cli_names")" -gt 20 ] || fail "tunewright-cli --help lists too little"
# shellcheck disable=SC2086 # one name a word
check_manual tunewright-cli $cli_names
mapfile -t send_commands < <(sed -n '/^Commands send knows:/,$s/^  \([0-9A-F]\{2\} .*\)/\1/p' \
    <<<"$help")
[ "${#send_commands[@]}" -gt 0 ] || fail "tunewright-cli --help lists no commands for send"
check_manual tunewright-cli "${send_commands[@]}"
# Every exit code, under EXIT STATUS with its own paragraph.
exit_status=$(manual_text tunewright-cli | sed -n '/^EXIT STATUS/,/^[A-Z]/p')
for code in $(sed -n '/^Exit codes/,/^$/s/^  \([0-9]\+\) .*/\1/p' <<<"$help"); do
    grep -qE "^ +$code +[A-Z]" <<<"$exit_status" ||
        fail "tunewright-cli(1) does not describe exit code $code"
done
echo "Manual pages: $(ls "$share/man/man1" | tr '\n' ' ')"

# ---- The command line's completion: bash reads it, and it completes what a technician types
bash -n "$completion" || fail "the completion does not parse"
completion_cases=(
    # the words typed (the last one being completed)    the completions
    "tunewright-cli |ports info read write verify send --help --version"
    "tunewright-cli ve|verify"
    "tunewright-cli info --baud |9600 19200"
    "tunewright-cli read --pace t|tick"
    "tunewright-cli write --ne|--network"
    "tunewright-cli ports --p|--probe"
    "tunewright-cli send --port x a4|A4"
    "tunewright-cli read -o $root/completion/p|$root/completion/profile.json"
    "tunewright-cli write $root/completion/p|$root/completion/profile.json"
    "tunewright-cli info --port $root/completion/c|$root/completion/ctl-1"
)
mkdir "$root/completion"
touch "$root/completion/profile.json"
ln -s /dev/null "$root/completion/ctl-1"
for case in "${completion_cases[@]}"; do
    typed=${case%%|*} expected=${case#*|}
    got=$(PATH=$bin:$PATH bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        read -r -a COMP_WORDS <<<"$2"
        [[ $2 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$2 COMP_POINT=${#2}
        _tunewright_cli tunewright-cli "${COMP_WORDS[COMP_CWORD]}"
        echo "${COMPREPLY[*]}"' completion "$completion" "$typed")
    [ "$got" = "$expected" ] ||
        fail "completing \"$typed\" gives \"$got\", not \"$expected\""
done
echo "Completion: ${#completion_cases[@]} cases"

# ---- Dependencies: every library resolves and belongs to a package named in Depends
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for program in "$bin/tunewright" "$bin/corvan-sim" "$bin/tunewright-cli"; do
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
