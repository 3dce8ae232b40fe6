#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format 14 (Debian 12's, pinned
# so that every machine formats alike) makes of it with the root .clang-format; lists each such
# file. With --fix, formats them instead.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck disable=SC2034 # read by install_missing_packages: only the formatter is needed
PACKAGES=() TEST_PACKAGES=()
install_missing_packages clang-format-14
cd "$ROOT"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${sources[@]}"
    exit 0
fi
differing=()
for file in "${sources[@]}"; do
    clang-format-14 --dry-run --Werror "$file" 2>/dev/null || differing+=("$file")
done
if [ ${#differing[@]} -gt 0 ]; then
    printf 'Not formatted with clang-format-14 (scripts/format-check.sh --fix formats them):\n' >&2
    printf '  %s\n' "${differing[@]}" >&2
    exit 1
fi
echo "All ${#sources[@]} C++ files are formatted."
